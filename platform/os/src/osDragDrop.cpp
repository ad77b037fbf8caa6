// Atoms, window properties, clipboard formats, storage media, drop targets and the scripted
// drag loop of os/osDragDrop.h.

#include "os/osDragDrop.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace {

// Keeps all drag-and-drop bookkeeping in one process-wide record behind a single mutex and plays
// drags from a script instead of real input. A test sets the polls and the drop effect with
// osScriptDrag; osDoDragDrop then feeds them to the source and leaves a record for osLastDrag.
// Registering a drop target fills both the target map and a window property, and revoking clears
// both. The mutex is not recursive, so code that holds it must not call the public functions here,
// and calls into sources, data objects and targets are made without it.
struct dragStateS {
    std::mutex mutex;
    std::vector<std::u16string> atoms;   // atom n is atoms[n - 0xC000]
    std::vector<std::u16string> formats; // format n is formats[n - 0xC000]
    std::map<std::pair<osWindowHandle, uint16_t>, void*> properties;
    std::map<osWindowHandle, osIDropTarget*> targets;
    std::vector<osDragPollS> polls;
    uint32_t dropEffect = kOsDropEffectCopy;
    osDragRecordS lastDrag;
};

dragStateS& state() {
    static dragStateS s;
    return s;
}

constexpr uint32_t kFirstNumber = 0xC000;

char16_t foldAscii(char16_t c) {
    // Only A to Z are folded; accented and other letters must match exactly.
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool sameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// The number of name in names (from kFirstNumber), added when new unless only looking;
// 0 when absent or empty. The caller holds the lock.
uint32_t numberOf(std::vector<std::u16string>& names, std::u16string_view name, bool add) {
    if (name.empty()) {
        return 0;
    }
    // The position in the list is the number, so entries must never be removed or reordered. The
    // third distinct name gets 0xC002, and asking again in other letter case returns 0xC002 while
    // the first spelling is kept.
    for (size_t i = 0; i < names.size(); ++i) {
        if (sameIgnoringCase(names[i], name)) {
            return kFirstNumber + static_cast<uint32_t>(i);
        }
    }
    if (!add) {
        return 0;
    }
    names.emplace_back(name);
    return kFirstNumber + static_cast<uint32_t>(names.size() - 1);
}

// What a receiver of a drop does: fetches the file list and frees its copy.
std::vector<unsigned char> fetchDropped(osIDataObject* data) {
    osFormatEtcS format;
    format.m_format = kOsClipboardHDrop;
    osStgMediumS medium;
    if (data->GetData(&format, &medium) != kOsOk) {
        return {};
    }
    // The buffer takes its size from the memory block itself, so it may be longer than the data
    // written into it.
    std::vector<unsigned char> bytes(osGlobalSize(medium.m_global));
    if (const void* memory = osGlobalLock(medium.m_global); memory != nullptr) {
        std::memcpy(bytes.data(), memory, bytes.size());
        (void)osGlobalUnlock(medium.m_global);
    }
    // Released through the medium rather than freed directly, because the data object may have
    // named another owner for the memory.
    osReleaseStgMedium(&medium);
    return bytes;
}

} // namespace

uint16_t osGlobalAddAtom(std::u16string_view name) {
    const std::lock_guard<std::mutex> lock(state().mutex);
    return static_cast<uint16_t>(numberOf(state().atoms, name, true));
}

uint16_t osGlobalFindAtom(std::u16string_view name) {
    const std::lock_guard<std::mutex> lock(state().mutex);
    return static_cast<uint16_t>(numberOf(state().atoms, name, false));
}

void* osGetProp(osWindowHandle window, uint16_t atom) {
    const std::lock_guard<std::mutex> lock(state().mutex);
    auto found = state().properties.find({window, atom});
    return found == state().properties.end() ? nullptr : found->second;
}

bool osSetProp(osWindowHandle window, uint16_t atom, void* value) {
    // Atom 0 is what a failed or empty name lookup yields, so it is refused as a key.
    if (atom == 0 || !osIsWindow(window)) {
        return false;
    }
    const std::lock_guard<std::mutex> lock(state().mutex);
    state().properties[{window, atom}] = value;
    return true;
}

void* osRemoveProp(osWindowHandle window, uint16_t atom) {
    const std::lock_guard<std::mutex> lock(state().mutex);
    auto found = state().properties.find({window, atom});
    if (found == state().properties.end()) {
        return nullptr;
    }
    // The value goes back to the caller and is not freed; the property table does not own what it
    // stores.
    void* value = found->second;
    state().properties.erase(found);
    return value;
}

uint32_t osRegisterClipboardFormat(std::u16string_view name) {
    const std::lock_guard<std::mutex> lock(state().mutex);
    return numberOf(state().formats, name, true);
}

void osReleaseStgMedium(osStgMediumS* medium) {
    if (medium == nullptr) {
        return;
    }
    // When a release object is set, it owns the memory and is the only thing released; freeing the
    // block as well would free it twice. Without one, only global memory is freed here.
    if (medium->m_releaseObject != nullptr) {
        medium->m_releaseObject->Release();
    } else if (medium->m_tymed == kOsTymedHGlobal && medium->m_global != 0) {
        (void)osGlobalFree(medium->m_global);
    }
    *medium = {};
}

osHResult osRegisterDragDrop(osWindowHandle window, osIDropTarget* target) {
    if (target == nullptr) {
        return kOsInvalidArg;
    }
    if (!osIsWindow(window)) {
        return kOsDragDropInvalidWindow;
    }
    // The atom is fetched before the lock is taken, because osGlobalAddAtom locks the same mutex.
    const uint16_t atom = osGlobalAddAtom(kOsDropTargetProperty);
    {
        const std::lock_guard<std::mutex> lock(state().mutex);
        // emplace leaves an existing entry alone, so a second registration fails without
        // disturbing the first target or taking a reference.
        if (!state().targets.emplace(window, target).second) {
            return kOsDragDropAlreadyRegistered;
        }
    }
    target->AddRef();
    (void)osSetProp(window, atom, static_cast<osIUnknown*>(target));
    return kOsOk;
}

osHResult osRevokeDragDrop(osWindowHandle window) {
    osIDropTarget* target = nullptr;
    {
        const std::lock_guard<std::mutex> lock(state().mutex);
        auto found = state().targets.find(window);
        if (found == state().targets.end()) {
            return kOsDragDropNotRegistered;
        }
        target = found->second;
        state().targets.erase(found);
    }
    (void)osRemoveProp(window, osGlobalAddAtom(kOsDropTargetProperty));
    // The map's reference is dropped last and outside the lock, so a target destroyed here may
    // call back into these functions.
    target->Release();
    return kOsOk;
}

osHResult osDoDragDrop(osIDataObject* data, osIDropSource* source, uint32_t allowed,
                       uint32_t* effect) {
    if (data == nullptr || source == nullptr || effect == nullptr) {
        return kOsInvalidArg;
    }
    std::vector<osDragPollS> polls;
    uint32_t dropEffect = 0;
    {
        const std::lock_guard<std::mutex> lock(state().mutex);
        // The script is copied so that the lock is free while the source and data object run; a
        // script set meanwhile applies to the next drag. The stored polls are not used up, so a
        // repeated drag replays them.
        polls = state().polls;
        dropEffect = state().dropEffect;
    }
    osDragRecordS record;
    // Cancel is the starting result, so an empty script, or one that ends before the source asks
    // for a drop, counts as cancelled with no effect.
    record.m_result = kOsDragDropCancel;
    *effect = kOsDropEffectNone;
    for (const osDragPollS& poll : polls) {
        ++record.m_polls;
        const osHResult answer = source->QueryContinueDrag(poll.m_escape, poll.m_keyState);
        // The reported effect is limited to what the source allows: a scripted effect of 3 with 1
        // allowed gives 1.
        if (answer == kOsDragDropDrop) {
            *effect = dropEffect & allowed;
            record.m_result = kOsDragDropDrop;
            record.m_dropped = fetchDropped(data);
            break;
        }
        // Any other status ends the drag and is reported as a cancel; the source's own status is
        // not passed on.
        if (answer != kOsOk) {
            break;
        }
        ++record.m_feedbacks;
        (void)source->GiveFeedback(dropEffect & allowed);
    }
    const std::lock_guard<std::mutex> lock(state().mutex);
    state().lastDrag = record;
    return record.m_result;
}

void osScriptDrag(std::vector<osDragPollS> polls, uint32_t dropEffect) {
    const std::lock_guard<std::mutex> lock(state().mutex);
    state().polls = std::move(polls);
    state().dropEffect = dropEffect;
}

osDragRecordS osLastDrag() {
    const std::lock_guard<std::mutex> lock(state().mutex);
    return state().lastDrag;
}

osIDropTarget* osRegisteredDropTarget(osWindowHandle window) {
    const std::lock_guard<std::mutex> lock(state().mutex);
    auto found = state().targets.find(window);
    // Borrowed pointer: no reference is added, so it is good only while the window stays
    // registered.
    return found == state().targets.end() ? nullptr : found->second;
}
