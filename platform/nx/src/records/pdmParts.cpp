// Parts from templates, in the vault or at a file name.
#include "records/pdmParts.h"

#include "partfile/partFileC.h"
#include "session/nxErrorC.h"
#include "session/sessionC.h"
#include "session/uuidText.h"

#include <cstdio>
#include <filesystem>

namespace nxstandin {

namespace {

namespace fs = std::filesystem;

// A fresh identity for a copy, derived from where it is made and its predecessor's.
std::string copyUuid(const std::string& seed, const std::string& path) {
    const uint64_t high = fnv1a(seed + "|" + path);
    return uuidText(high, fnv1a(path, high));
}

} // namespace

std::string partFileOfName(sessionC& session, const std::string& name) {
    if (tag_t loaded = session.findPart(name)) {
        return session.part(loaded).fullPath;
    }
    if (std::optional<std::string> vault = pdmFileOfName(session, name)) {
        return *vault;
    }
    return name;
}

tag_t copyTemplatePart(sessionC& session, const std::string& templateName, const std::string& path,
                       int units) {
    if (templateName.empty()) {
        fail(NX_ERR_INVALID_ARGUMENT, "no template part");
    }
    std::string target = fs::absolute(path).lexically_normal().string();
    if (session.findPart(target)) {
        fail(NX_ERR_PART_ALREADY_LOADED, target);
    }
    std::error_code error;
    if (fs::exists(target, error)) {
        fail(NX_ERR_FILE_EXISTS, target);
    }
    partStateC copy;
    if (tag_t loaded = session.findPart(templateName)) {
        copy = *session.part(loaded).state;
        if (session.extension) {
            session.extension->partSaving(session, loaded, target, copy);
        }
    } else {
        copy = *readPartFile(partFileOfName(session, templateName));
    }
    copy.uuid = copyUuid(copy.uuid, target);
    if (units != 0) {
        copy.units = units;
    }
    copy.history.clear();
    copy.history.push_back({"create", session.now(), session.user, 1});
    copy.modified = false;
    writePartFile(target, copy);
    session.partFilesWritten.push_back(target);
    std::vector<loadProblemC> problems;
    return session.openPart(target, problems);
}

tag_t newVaultPart(sessionC& session, const encodedNameC& target, const std::string& itemType,
                   const std::string& templateName,
                   const std::map<std::string, std::string>& attributes, int units) {
    pdmDatabaseC& pdm = activePdm(session);
    encodeName(target); // refuses parts that make no name
    pdmLocationC location = pdm.locate(target);
    bool master = target.type.empty();
    if (location.dataset) {
        fail(NX_ERR_PDM_ITEM_EXISTS, encodeName(target));
    }
    if (!master && !location.revision) {
        fail(NX_ERR_PDM_NOT_FOUND, "item revision " + target.number + "/" + target.revision);
    }
    // Made in a scratch dataset first: nothing is recorded when the copy fails.
    pdmDatasetC scratch{master ? "master" : target.type, master ? "" : target.name, ""};
    std::string path = pdm.vaultPathOf(scratch);
    tag_t part = copyTemplatePart(session, templateName, path, units);
    if (!location.item) {
        location.item = &pdm.createItem(target.number, target.revision, itemType);
        location.item->revisions.back().datasets.back() = scratch;
    } else if (master) {
        pdm.addRevision(*location.item, target.revision).datasets.back() = scratch;
    } else {
        location.revision->datasets.push_back(scratch);
    }
    for (const auto& [title, value] : attributes) {
        location.item->attributes[title] = value;
    }
    pdm.persist();
    return part;
}

} // namespace nxstandin
