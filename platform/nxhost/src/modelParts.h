// nxhost convert's questions to the NX session about a model's part: the part files its tree is
// made of and whether it holds a solid body to export.
#pragma once

#include <string>
#include <vector>

/// The part file the conversion named as its model's part in the trace log (lines of the
/// request, in order): the text of the last "File conversion: part file '<file>'" line; empty
/// when there is none (a native check-in names none).
std::string modelPartFileNamed(const std::vector<std::string>& traceLines);

/// The part files of the part's tree: the part file first, then the part file of each component
/// of the tree (an assembly's members, theirs below them), each once. Asked of the NX session:
/// the part as it is loaded, else opened for the question and closed again with what its opening
/// loaded. Only the part file when it does not open.
std::vector<std::string> partFilesOfTree(const std::string& partFile);

/// Whether the NX session holds a part loaded from a file below the folder.
bool partsLoadedBelow(const std::string& folder);

/// Whether the part or a part of its tree holds a solid body (asked as partFilesOfTree asks).
bool treeHoldsSolidBody(const std::string& partFile);

/// A document of the model and the part file it came to, as the conversion traced it
/// ("Document part file 'FILE': KEYWORD line N, text DIGEST, built" or ", found").
struct documentPartS {
    std::string file;    // the part file, as the trace names it
    std::string keyword; // PART or ASSEMBLY
    std::string line;    // the document's line in the model file
    std::string digest;  // equal for documents of equal text
    bool built = false;  // built now (else found there and not read)
};

/// Each document's line of the trace lines, in order.
std::vector<documentPartS> documentPartFiles(const std::vector<std::string>& traceLines);
