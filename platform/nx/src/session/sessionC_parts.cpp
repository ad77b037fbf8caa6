// Parts of the session: new, open, save, close, find, and the display and work part.
#include "session/sessionC.h"

#include "partfile/partFileC.h"
#include "records/pdmDatabase.h"
#include "session/nxErrorC.h"
#include "session/uuidText.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace nxstandin {

namespace {

namespace fs = std::filesystem;

// Turns a file name into the one spelling used as index key. The clean-up is purely textual:
// /work/./a/../bolt.prt becomes /work/bolt.prt, but links are not resolved, so two links to one
// file count as different paths.
std::string absolutePath(const std::string& fileName) {
    if (fileName.empty()) {
        fail(NX_ERR_INVALID_PART_NAME, "empty file name");
    }
    std::error_code error;
    fs::path path = fs::absolute(fs::path(partFileSystemName(fileName)), error);
    if (error) {
        fail(NX_ERR_INVALID_PART_NAME, fileName);
    }
    return path.lexically_normal().string();
}

// A part's identity: derived from where and in which order it was made, so that the same
// steps give the same file from run to run.
std::string makeUuid(const std::string& seed) {
    const uint64_t high = fnv1a(seed);
    // The first hash is fed into the second, so both halves come from the same seed text.
    return uuidText(high, fnv1a(seed, high));
}

// The first loaded part (the lowest tag: load order) the index holds under the key.
tag_t lowestTag(const std::map<std::string, std::set<tag_t>>& index, const std::string& key) {
    auto found = index.find(key);
    // The set is ordered, so its first element is the lowest tag.
    return found == index.end() || found->second.empty() ? NULL_TAG : *found->second.begin();
}

void indexTag(std::map<std::string, std::set<tag_t>>& index, const std::string& key, tag_t tag,
              bool add) {
    if (add) {
        index[key].insert(tag);
        return;
    }
    auto found = index.find(key);
    if (found != index.end()) {
        found->second.erase(tag);
        // A key without tags is removed, so renaming and closing parts does not leave empty sets
        // behind in the index.
        if (found->second.empty()) {
            index.erase(found);
        }
    }
}

} // namespace

partSlotC& sessionC::part(tag_t tag) {
    // The cast only takes back the const added for the shared lookup; this object itself is not
    // const.
    return const_cast<partSlotC&>(static_cast<const sessionC*>(this)->part(tag));
}

const partSlotC& sessionC::part(tag_t tag) const {
    auto it = parts.find(tag);
    if (it != parts.end()) {
        return it->second;
    }
    // Chooses the error for a tag that is not a loaded part. A closed part is dead, a live list
    // has the wrong type, and both a deleted object and a tag never given are invalid.
    const tagEntryC* entry = tagEntry(tag);
    if (entry && entry->kind == tagEntryC::kindE::Part) {
        fail(NX_ERR_OBJECT_DEAD, "part " + std::to_string(tag) + " is closed");
    }
    if (entry && status(tag) == UF_OBJ_ALIVE) {
        fail(NX_ERR_WRONG_OBJECT_TYPE, "tag " + std::to_string(tag) + " is not a part");
    }
    fail(NX_ERR_INVALID_TAG, "tag " + std::to_string(tag) + " is not a part");
}

bool sessionC::isLoadedPart(tag_t tag) const {
    return parts.count(tag) != 0;
}

// Every change of a part's content should start here. The reference is to the present content
// object; a later edit, save or undo may put another in its place, so fetch it again and do not
// store it.
partStateC& sessionC::editPart(tag_t tag) {
    partSlotC& slot = part(tag);
    journalPart(tag); // the mark holds the content now: it is copied, not changed in place
    // Other holders of the old content keep it untouched. Once this part has its own copy, further
    // edits work in place and cost no copying until it is shared again.
    if (slot.state.use_count() > 1) {
        slot.state = std::make_shared<partStateC>(*slot.state);
    }
    slot.state->modified = true;
    return *slot.state;
}

tag_t sessionC::workPartOrFail() const {
    if (workPart == NULL_TAG) {
        fail(NX_ERR_NO_WORK_PART);
    }
    return workPart;
}

tag_t sessionC::findPart(const std::string& name) const {
    if (name.empty()) {
        return NULL_TAG;
    }
    if (std::optional<std::string> vault = pdmExistingFileOfName(*this, name)) {
        return findPart(*vault); // a Teamcenter name of a part in the vault
    }
    // A name with backslashes is converted to its file system form and looked up again from the
    // start.
    if (name.find('\\') != std::string::npos) {
        return findPart(partFileSystemName(name));
    }
    // The first loaded part whose full path or file name is the name.
    const tag_t byPath = lowestTag(m_partsByPath, name);
    const tag_t byFileName = lowestTag(m_partsByFileName, name);
    // A missing result must be sorted out before the comparison, because NULL_TAG is lower than
    // any real tag and min() would choose it. With 100021 by path and 100030 by file name, the
    // part loaded first, 100021, is returned.
    if (byPath == NULL_TAG || byFileName == NULL_TAG) {
        return byPath == NULL_TAG ? byFileName : byPath;
    }
    return std::min(byPath, byFileName);
}

tag_t sessionC::partAtPath(const std::string& path) const {
    return lowestTag(m_partsByPath, path);
}

// Adds or removes a part in all three indexes at once. For /work/bolt.prt the keys are that path,
// bolt.prt and bolt. A removal must pass the same path the part was added with, or its old keys
// stay behind.
void sessionC::indexPath(tag_t tag, const std::string& path, bool add) {
    const fs::path file(path);
    for (auto [index, key] :
         {std::pair{&m_partsByPath, path}, std::pair{&m_partsByFileName, file.filename().string()},
          std::pair{&m_partsByLeaf, file.stem().string()}}) {
        indexTag(*index, key, tag, add);
    }
}

tag_t sessionC::findPartByLeaf(const std::string& leaf) const {
    return lowestTag(m_partsByLeaf, leaf);
}

int sessionC::defaultPartUnits() const {
    auto it = customerDefaults.find("UG_initialUnits");
    // The comparison is exact, so a value in other letter case counts as metric.
    return it != customerDefaults.end() && it->second == "English" ? UF_PART_ENGLISH
                                                                   : UF_PART_METRIC;
}

// Creates the part in memory only; no file exists until savePart() writes it. Both checks, for a
// loaded part and for a file on disk, come before the tag is given, so a refusal leaves the
// session unchanged.
tag_t sessionC::newPart(const std::string& fileName, int unitsCode) {
    std::string path = absolutePath(fileName);
    if (findPart(path) != NULL_TAG) {
        fail(NX_ERR_PART_ALREADY_LOADED, path);
    }
    std::error_code error;
    if (fs::exists(path, error)) {
        fail(NX_ERR_FILE_EXISTS, path);
    }
    partSlotC slot;
    slot.tag = newTag({tagEntryC::kindE::Part, NULL_TAG, 0});
    slot.fullPath = path;
    slot.leaf = fs::path(path).stem().string();
    slot.state = std::make_shared<partStateC>();
    // The running count is part of the seed, so two parts made one after the other under the same
    // path still get different identities.
    slot.state->uuid = makeUuid(path + "#" + std::to_string(++partsCreated));
    slot.state->units = unitsCode;
    slot.state->distanceTolerance = distanceTolerance;
    slot.state->history.push_back({"create", now(), user, 1});
    slot.state->modified = true;
    tag_t tag = slot.tag;
    parts.emplace(tag, std::move(slot));
    indexPath(tag, path, true);
    // Only a session that displays nothing switches to the new part; otherwise the display and
    // work part stay as they are.
    if (displayPart == NULL_TAG) {
        setDisplayPart(tag);
    }
    return tag;
}

// Gives every record read from the file a new tag, so a part closed and opened again never gets
// its old object tags back. The slot's own tag must be set first, since the entries refer to it.
void sessionC::registerPartObjects(partSlotC& slot) {
    for (auto& record : slot.state->objects) {
        record->tag = newTag({tagEntryC::kindE::PartObject, slot.tag, record->localId});
    }
}

tag_t sessionC::openPart(const std::string& fileName, std::vector<loadProblemC>& problems) {
    std::optional<std::string> vault = pdmExistingFileOfName(*this, fileName);
    std::string path = absolutePath(vault ? *vault : fileName);
    // A part already loaded is returned without reading the file again, so unsaved changes stay
    // and problems gets no entries.
    if (tag_t loaded = findPart(path)) {
        return loaded;
    }
    std::error_code error;
    if (!fs::exists(path, error)) {
        fail(NX_ERR_FILE_NOT_FOUND, path);
    }
    pdmPreferences.synchroniseOnLoadAtLoads.push_back(pdmPreferences.synchroniseOnLoad);
    partSlotC slot;
    // The file is read before a tag is given or a slot stored, so an exception here leaves no
    // half-loaded part behind.
    slot.state = readPartFile(path);
    partFilesOpened.push_back(path);
    slot.state->modified = false;
    slot.tag = newTag({tagEntryC::kindE::Part, NULL_TAG, 0});
    slot.fullPath = path;
    slot.leaf = fs::path(path).stem().string();
    slot.loadState = partialLoad ? UF_PART_PARTIALLY_LOADED : UF_PART_FULLY_LOADED;
    // Write access is looked up once, at the open, and savePart() refuses to write back to the
    // same file on the strength of it.
    slot.readOnly = ::access(path.c_str(), W_OK) != 0;
    registerPartObjects(slot);
    tag_t tag = slot.tag;
    parts.emplace(tag, std::move(slot));
    indexPath(tag, path, true);
    if (displayPart == NULL_TAG) {
        setDisplayPart(tag);
    }
    // Runs last, when the part can already be found by tag and path. The display part is also set
    // by now, so a component opened through this method does not take its place.
    if (extension) {
        extension->partOpened(*this, tag, problems); // the part's components
    }
    return tag;
}

void sessionC::savePart(tag_t tag, const std::optional<std::string>& newFileName, int reason) {
    partSlotC& slot = part(tag);
    std::string path = newFileName ? absolutePath(*newFileName) : slot.fullPath;
    // Saving under the part's own present path is allowed; only a path held by another loaded part
    // is refused.
    if (newFileName && path != slot.fullPath && findPart(path) != NULL_TAG) {
        fail(NX_ERR_PART_ALREADY_LOADED, path);
    }
    if (!newFileName && slot.readOnly) {
        fail(NX_ERR_PART_READ_ONLY, path);
    }
    if (slot.failNextSave) {
        // The flag is cleared before the throw, so just one save fails and the next one goes
        // through.
        slot.failNextSave = false;
        fail(NX_ERR_PART_WRITE_FAILED, path + ": injected failure");
    }
    // Work is done on a copy. If the write throws, the session's content keeps its modified flag
    // and its history has no entry for the failed save.
    partStateC saved = *slot.state;
    // A new part has a create entry of version 1, so its first save is version 2; an empty history
    // starts at 1.
    int version = saved.history.empty() ? 1 : saved.history.back().version + 1;
    saved.history.push_back({"save", now(), user, version});
    saved.modified = false;
    if (extension) {
        // The extension gets a second copy to prepare for the file. What it changes there is
        // written to disk but does not enter the session's content.
        partStateC written = saved;
        extension->partSaving(*this, tag, path, written);
        writePartFile(path, written);
    } else {
        writePartFile(path, saved);
    }
    partFilesWritten.push_back(path);
    // Must come before the state is replaced, so that the newest undo mark can keep the content
    // from before the save.
    journalPart(tag);
    slot.state = std::make_shared<partStateC>(std::move(saved));
    if (newFileName) {
        // The part takes its new path only after the file has been written, so a failed write
        // leaves it under the old one.
        renamePart(tag, path);
    }
    if (reason == 0) {
        reason = newFileName ? UF_save_as_part_reason : UF_save_part_reason;
    }
    // Iterates over a copy, since a callback may register or remove callbacks while it runs.
    std::vector<saveCallbackC> callbacks = saveCallbacks;
    for (const saveCallbackC& callback : callbacks) {
        if (callback.reason != reason) {
            continue;
        }
        tag_t savedTag = tag;
        // The file is already written at this point, so an exception from a callback is logged and
        // the remaining callbacks still run. Their return values are not used.
        try {
            callback.function(reason, &savedTag, callback.userData);
        } catch (const std::exception& e) {
            ui.syslog.push_back(std::string("part-save callback failed: ") + e.what());
        } catch (...) {
            ui.syslog.push_back("part-save callback failed");
        }
    }
}

// Changes only the path the session knows; no file is moved or written. A path that another loaded
// part holds is refused, while the part's own path is accepted.
void sessionC::renamePart(tag_t tag, const std::string& newFileName) {
    std::string path = absolutePath(newFileName);
    partSlotC& slot = part(tag);
    tag_t other = findPart(path);
    if (other != NULL_TAG && other != tag) {
        fail(NX_ERR_PART_ALREADY_LOADED, path);
    }
    // The old keys are removed while the slot still holds the old path; after the assignment they
    // could no longer be worked out.
    indexPath(tag, slot.fullPath, false);
    slot.fullPath = path;
    indexPath(tag, path, true);
    slot.leaf = fs::path(path).stem().string();
    slot.readOnly = false;
}

void sessionC::closePart(tag_t tag) {
    // Throws for a tag that is not a loaded part, so closing a part twice is an error and not a
    // silent success.
    part(tag);
    dropPart(tag);
}

void sessionC::dropPart(tag_t tag) {
    if (auto slot = parts.find(tag); slot != parts.end()) {
        // The path is needed to clear the indexes, so this happens before the slot is erased.
        indexPath(tag, slot->second.fullPath, false);
    }
    parts.erase(tag);
    buryObjectsOf(tag);
    // The views of a closed part and the objects derived from it (its occurrences, component
    // assembly) are gone with it; their tags answer as dead ones. The proxies of all of them
    // and the part's own go, as NX frees them: a pointer kept past the close is not to be used
    // (NXObjectManager::Get of the tag makes a new proxy whose calls throw).
    std::vector<tag_t> gone = extension ? extension->partClosed(*this, tag) : std::vector<tag_t>{};
    if (auto views = ui.interactive.views.find(tag); views != ui.interactive.views.end()) {
        for (const viewC& view : views->second.views) {
            ui.interactive.viewParts.erase(view.tag);
            gone.push_back(view.tag);
        }
        ui.interactive.views.erase(views);
    }
    buryTags(std::move(gone));
    proxies.erase(tag);
    // Undo marks keep no content of a closed part: undoing leaves it closed.
    for (undoMarkC& mark : marks) {
        mark.parts.erase(tag);
    }
    // The display part is settled before the work part, because the work part falls back on it. If
    // A is both and B is next, closing A makes B both. If A is displayed and B is the work part,
    // closing A leaves B as work part. After the last part both are NULL_TAG.
    tag_t next = parts.empty() ? NULL_TAG : parts.begin()->first;
    if (displayPart == tag) {
        displayPart = next;
    }
    if (workPart == tag) {
        workPart = displayPart;
        workOccurrence = NULL_TAG;
    }
}

void sessionC::setDisplayPart(tag_t tag) {
    // Throws for a part that is not loaded before anything is assigned, so the previous display
    // and work part survive a bad tag.
    part(tag);
    displayPart = tag;
    workPart = tag;
    workOccurrence = NULL_TAG;
}

// Leaves the display part alone, so the two can differ. The work occurrence is cleared because it
// belonged to the previous work part.
void sessionC::setWorkPart(tag_t tag) {
    part(tag);
    workPart = tag;
    workOccurrence = NULL_TAG;
}

} // namespace nxstandin
