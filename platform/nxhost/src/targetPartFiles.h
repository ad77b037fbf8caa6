// nxhost convert's account of the part files below the target: which ones a conversion wrote,
// which ones it found built before and kept, and the folder in which a model is built again
// (--overwrite) before its parts replace those built before.
#pragma once

#include <string>
#include <vector>

/// The part files (".prt", any case) below folder that NX wrote (of the NX session's list of part
/// files written) and that are on disk, each once, in path order. Only the files NX wrote are
/// looked at, so that a long batch into one folder costs each model what it cost the first.
std::vector<std::string> writtenPartFiles(const std::vector<std::string>& written,
                                          const std::string& folder);

/// The part files below folder that NX read from disk (opened, of the NX session's list of part
/// files read) and that are not among written and are on disk, each once, in the order read.
std::vector<std::string> keptPartFiles(const std::vector<std::string>& read,
                                       const std::string& folder,
                                       const std::vector<std::string>& written);

/// The folder in which --overwrite builds a model again, made inside the target: the model's parts
/// are written there, and each then replaces its part file of the target by rename, so that the
/// target always holds a whole part file of every name, the one built before until the new one
/// takes its place. The destructor removes the folder with whatever is left in it (a run killed
/// before leaves it for the next run to remove, see targetFolder.h).
class rebuildFolderC {
public:
    explicit rebuildFolderC(const std::string& target);
    ~rebuildFolderC();
    rebuildFolderC(const rebuildFolderC&) = delete;
    rebuildFolderC& operator=(const rebuildFolderC&) = delete;

    /// The folder; empty when it could not be made (error() says why).
    const std::string& path() const { return m_path; }
    const std::string& error() const { return m_error; }
    /// The place in the target of a file below the folder (itself for any other file).
    std::string inTarget(const std::string& file) const;
    /// The place in the folder of a file below the target.
    std::string inFolder(const std::string& targetFile) const;
    /// Puts each of the files (below the target) at its place in the folder, as a second link to
    /// the same file (a copy where no link can be made), so that a conversion in the folder
    /// finds them there as it would in the target. "" when all are placed, else the reason.
    std::string placeFiles(const std::vector<std::string>& targetFiles) const;
    /// Moves each of the files (below the folder) over its file in the target, last the one named
    /// last (the model's part, whose components are then in place); false, with *error naming the
    /// file and the system's reason, at the first that cannot be moved (those moved stay moved).
    bool replaceTargetFiles(const std::vector<std::string>& files, const std::string& last,
                            std::string* error) const;

private:
    std::string m_target;
    std::string m_path;
    std::string m_error;
};
