// The NX session's answers about a model's part (see modelParts.h).
#include "modelParts.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestQueries.h"
#include "uf_modl_topo.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

namespace {

namespace fs = std::filesystem;

// The product's line naming its part file (written by the host's conversion steps).
constexpr const char* kPartFileLine = "File conversion: part file '";

// The collection belongs to the session, so callers use the pointer and do not delete it.
NXOpen::PartCollection* parts() {
    return NXOpen::Session::GetSession()->Parts();
}

// Both paths are normalised before they are compared, so "/t/./a.prt" finds a part loaded from
// "/t/a.prt". This works on the text alone: links are not followed and a relative path does not
// match an absolute one. Null when no loaded part has the path.
NXOpen::BasePart* loadedPartAt(const std::string& file) {
    const std::string wanted = fs::path(file).lexically_normal().string();
    for (NXOpen::BasePart* part : *parts()) {
        if (fs::path(part->FullPath().GetUTF8Text()).lexically_normal().string() == wanted) {
            return part;
        }
    }
    return nullptr;
}

// Keeps tags and not pointers, so withLoadedPart can compare the parts of before and after an
// opening without touching a part object.
std::set<tag_t> loadedParts() {
    std::set<tag_t> tags;
    for (NXOpen::BasePart* part : *parts()) {
        tags.insert(part->Tag());
    }
    return tags;
}

// Runs ask with the loaded part of the file, opening it (and afterwards closing what the opening
// loaded) when it is not loaded; ask is not run when the part does not open.
void withLoadedPart(const std::string& partFile, const std::function<void(tag_t)>& ask) {
    // A part that was loaded already is only asked and stays loaded, as others may be using it.
    if (NXOpen::BasePart* loaded = loadedPartAt(partFile)) {
        ask(loaded->Tag());
        return;
    }
    // Opening an assembly can load its components as well. What is loaded now is noted so that
    // only the parts added by the opening are closed at the end.
    const std::set<tag_t> before = loadedParts();
    NXOpen::BasePart* opened = nullptr;
    try {
        NXOpen::PartLoadStatus* status = nullptr;
        opened = parts()->OpenBase(partFile, &status);
        // The caller owns the load status that OpenBase hands out. Deleting it is also right when
        // none was set, as the pointer starts as null.
        delete status;
    } catch (const NXOpen::NXException&) {
        // A failed opening only skips the question; the closing below still runs, for parts that
        // may have been loaded before the failure.
        opened = nullptr;
    }
    if (opened != nullptr) {
        ask(opened->Tag());
    }
    // The parts are gathered first and closed in a second loop, because closing changes the
    // collection that this loop walks.
    std::vector<NXOpen::BasePart*> made;
    for (NXOpen::BasePart* part : *parts()) {
        if (before.count(part->Tag()) == 0) {
            made.push_back(part);
        }
    }
    for (NXOpen::BasePart* part : made) {
        part->Close(false, true);
    }
}

bool holdsSolid(tag_t part) {
    for (const nxstandin::inspect::bodyInfoC& body : nxstandin::inspect::bodies(part)) {
        int type = 0;
        // A body whose type cannot be asked (a result other than 0) counts as not solid, as does a
        // sheet body.
        if (UF_MODL_ask_body_type(body.tag, &type) == 0 && type == UF_MODL_SOLID_BODY) {
            return true;
        }
    }
    return false;
}

} // namespace

// Does not stop at the first match, so a later line replaces an earlier one.
std::string modelPartFileNamed(const std::vector<std::string>& traceLines) {
    const std::string start = kPartFileLine;
    std::string file;
    for (const std::string& line : traceLines) {
        // The prefix itself ends in a quote, so a line that is just the prefix would pass the test
        // of the last character. The size test keeps it out; otherwise the length computed below
        // would wrap around.
        if (line.rfind(start, 0) == 0 && line.size() > start.size() && line.back() == '\'') {
            file = line.substr(start.size(), line.size() - start.size() - 1);
        }
    }
    return file;
}

// The list starts with the part file itself, which is why that one is the answer even if the part
// does not open and the question is never run.
std::vector<std::string> partFilesOfTree(const std::string& partFile) {
    std::vector<std::string> files{fs::path(partFile).lexically_normal().string()};
    withLoadedPart(partFile, [&](tag_t part) {
        for (const nxstandin::inspect::componentInfoC& component :
             nxstandin::inspect::components(part)) {
            const std::string file = fs::path(component.file).lexically_normal().string();
            // A component used three times in the assembly enters once. The plain search keeps the
            // order of the tree, which a set would lose.
            if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end()) {
                files.push_back(file);
            }
        }
    });
    return files;
}

bool partsLoadedBelow(const std::string& folder) {
    const fs::path below = fs::path(folder).lexically_normal();
    for (NXOpen::BasePart* part : *parts()) {
        const fs::path relative =
            fs::path(part->FullPath().GetUTF8Text()).lexically_normal().lexically_relative(below);
        // Below "/t/out" the file "/t/out/a.prt" gives "a.prt" and counts. "/t/out2/b.prt" gives
        // "../out2/b.prt" and does not, since whole path elements are compared and not characters.
        // The result is empty when the two have no relation, such as an absolute and a relative
        // path.
        if (!relative.empty() && *relative.begin() != "..") {
            return true;
        }
    }
    return false;
}

// The answer stays false when the part does not open, since the question is then not run.
bool treeHoldsSolidBody(const std::string& partFile) {
    bool solid = false;
    withLoadedPart(partFile, [&](tag_t root) {
        solid = holdsSolid(root);
        for (const nxstandin::inspect::componentInfoC& component :
             nxstandin::inspect::components(root)) {
            // Once a solid body is found the remaining components are passed over. A component
            // that is not loaded is not opened for this question and adds nothing to the answer.
            if (!solid && component.loaded) {
                if (NXOpen::BasePart* part = loadedPartAt(component.file)) {
                    solid = holdsSolid(part->Tag());
                }
            }
        }
    });
    return solid;
}

std::vector<documentPartS> documentPartFiles(const std::vector<std::string>& traceLines) {
    const std::string start = "Document part file '";
    std::vector<documentPartS> documents;
    for (const std::string& line : traceLines) {
        // Searched from the end, so a file name that itself holds a quote, a colon and a space is
        // not cut short.
        const size_t fileEnd = line.rfind("': ");
        // The last test keeps out a line whose only match is the opening quote of the prefix,
        // where the length of the file name would wrap around.
        if (line.rfind(start, 0) != 0 || fileEnd == std::string::npos || fileEnd < start.size()) {
            continue;
        }
        documentPartS document;
        document.file =
            fs::path(line.substr(start.size(), fileEnd - start.size())).lexically_normal().string();
        // "KEYWORD line N, text DIGEST, built"
        const std::string rest = line.substr(fileEnd + 3);
        const size_t lineAt = rest.find(" line ");
        const size_t textAt = rest.find(", text ");
        const size_t lastComma = rest.rfind(", ");
        // The text mark begins with a comma and a space itself, so without a closing word the last
        // comma is found at textAt. Only a later one proves that the word is there; other lines
        // are skipped.
        if (lineAt == std::string::npos || textAt == std::string::npos || lastComma <= textAt) {
            continue;
        }
        document.keyword = rest.substr(0, lineAt);
        document.line = rest.substr(lineAt + 6, textAt - lineAt - 6);
        document.digest = rest.substr(textAt + 7, lastComma - textAt - 7);
        document.built = rest.substr(lastComma + 2) == "built";
        documents.push_back(document);
    }
    return documents;
}
