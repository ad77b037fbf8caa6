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
    auto note = [&](int code, const std::string& description) {
        for (const loadProblemC& problem : problems) {
            if (problem.partName == file) {
                return; // a child used twice is reported once
            }
        }
        problems.push_back({file, code, description});
    };
    std::error_code error;
    if (!fs::exists(file, error)) {
        note(NX_ERR_FILE_NOT_FOUND, failMessageText(NX_ERR_FILE_NOT_FOUND));
        return NULL_TAG;
    }
    try {
        return session.openPart(file, problems);
    } catch (const nxErrorC& failure) {
        note(failure.code(), failure.what());
        return NULL_TAG;
    }
}

void loadChildren(sessionC& session, tag_t part, std::vector<loadProblemC>& problems) {
    for (tag_t instance : instancesOf(session, part)) {
        loadChild(session, instance, problems);
    }
}

} // namespace nxstandin
