// Child files of assemblies: their form in the part file and loading them with the assembly.
#include "assembly/assemblyFiles.h"

#include "assembly/assemblyPayloads.h"
#include "assembly/assemblyTree.h"
#include "session/nxErrorC.h"

#include <filesystem>
#include <memory>

namespace nxstandin {

namespace {

namespace fs = std::filesystem;

// The instance records of a content with their file replaced by change(file).
template <class F> void rewriteFiles(partStateC& state, F&& change) {
    for (auto& record : state.objects) {
        const auto* instance = record->as<instanceDataC>();
        if (!instance) {
            continue;
        }
        std::string file = change(instance->file);
        if (file == instance->file) {
            continue;
        }
        auto changed = std::make_shared<instanceDataC>(*instance);
        changed->file = file;
        objectRecordC* edited = state.edit(record->localId);
        edited->payload = std::move(changed);
    }
}

// Notes a child that cannot be loaded; a child used twice is reported once.
void noteProblem(std::vector<loadProblemC>& problems, const std::string& file, int code,
                 const std::string& description = {}) {
    for (const loadProblemC& problem : problems) {
        if (problem.partName == file) {
            return;
        }
    }
    problems.push_back({file, code, description.empty() ? failMessageText(code) : description});
}

} // namespace

void resolveInstanceFiles(sessionC& session, tag_t part) {
    partSlotC& slot = session.part(part);
    fs::path folder = fs::path(slot.fullPath).parent_path();
    // Only just read: no undo mark shares this content, and it stays unmodified.
    rewriteFiles(*slot.state, [&](const std::string& file) {
        fs::path path(file);
        return (path.is_absolute() ? path : folder / path).lexically_normal().string();
    });
}

void relativeInstanceFiles(const std::string& path, partStateC& written) {
    fs::path folder = fs::path(path).parent_path();
    rewriteFiles(written, [&](const std::string& file) {
        fs::path relative = fs::path(file).lexically_relative(folder);
        return relative.empty() ? file : relative.string();
    });
}

tag_t loadChild(sessionC& session, tag_t instance, std::vector<loadProblemC>& problems) {
    if (tag_t loaded = childPartOf(session, instance)) {
        return loaded;
    }
    const std::string file = instanceData(session, instance).file;
    if (assemblyIndex(session).isRefusedChild(instance, file)) {
        noteProblem(problems, file, NX_ERR_ASSEMBLY_CYCLE);
        return NULL_TAG;
    }
    std::error_code error;
    if (!fs::exists(file, error)) {
        noteProblem(problems, file, NX_ERR_FILE_NOT_FOUND);
        return NULL_TAG;
    }
    try {
        return session.openPart(file, problems);
    } catch (const nxErrorC& failure) {
        noteProblem(problems, file, failure.code(), failure.what());
        return NULL_TAG;
    }
}

void loadChildren(sessionC& session, tag_t part, std::vector<loadProblemC>& problems) {
    for (tag_t instance : instancesOf(session, part)) {
        tag_t child = loadChild(session, instance, problems);
        if (child != NULL_TAG && treeContainsPart(session, child, part)) {
            // A file that names itself, directly or through its children: the component
            // stays unloaded, so every walk down the tree ends.
            const std::string& file = instanceData(session, instance).file;
            assemblyIndex(session).refuseChild(instance, file);
            noteProblem(problems, file, NX_ERR_ASSEMBLY_CYCLE);
        }
    }
}

} // namespace nxstandin
