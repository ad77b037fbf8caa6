// Window records of os/osWindow.h.

#include "os/osWindow.h"

#include "os/osThread.h"

#include <mutex>

namespace {

// Keeps windows as records in memory: creating, showing, moving or destroying one only edits its
// record, and nothing is drawn. All state sits in one windowStateS behind one mutex, which the
// public functions take before they look a handle up with find. Foreground, show and key requests
// also leave a line in a journal, and posted messages are collected in a list. Copies of the
// records, journal and messages can be read back, and osResetWindows empties them. The desktop has
// a fixed handle and no record.
constexpr osWindowHandle kDesktop = 1;

// The mutex guards every other field. It is not recursive, so a function holding it must not call
// another function here that locks.
struct windowStateS {
    std::mutex mutex;
    // In creation order. Destroyed windows stay in the list, flagged, until osResetWindows clears
    // it.
    std::vector<osWindowRecordS> windows;
    osWindowHandle foreground = 0;
    // Starts at 2 because 0 means no window and 1 is the desktop.
    osWindowHandle next = 2;
    osPointS cursor;
    bool refuseForeground = false;
    std::vector<std::string> journal;
    std::vector<osPostedMessageS> posted;
};

// A plain static, so that a module unloaded before the process ends frees its windows too.
windowStateS& state() {
    static windowStateS s;
    return s;
}

// The live record of window, or null; the caller holds the lock.
osWindowRecordS* find(windowStateS& s, osWindowHandle window) {
    for (osWindowRecordS& record : s.windows) {
        if (record.handle == window && !record.destroyed) {
            return &record;
        }
    }
    return nullptr;
}

// Appends "<what> <a> [<b>]" to the journal; the caller holds the lock.
void note(windowStateS& s, const char* what, uint64_t a) {
    s.journal.push_back(std::string(what) + " " + std::to_string(a));
}
void note(windowStateS& s, const char* what, uint64_t a, int64_t b) {
    s.journal.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b));
}

bool isTopLevel(const osWindowRecordS& record) {
    return !record.destroyed && (record.style & kOsWindowChild) == 0;
}

// The top-level windows of a thread, oldest first.
std::vector<osWindowHandle> threadWindows(uint32_t threadId) {
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<osWindowHandle> windows;
    for (const osWindowRecordS& record : s.windows) {
        if (record.threadId == threadId && isTopLevel(record)) {
            windows.push_back(record.handle);
        }
    }
    return windows;
}

} // namespace

osWindowHandle osGetForegroundWindow() {
    const std::lock_guard<std::mutex> lock(state().mutex);
    return state().foreground;
}

osWindowHandle osGetDesktopWindow() {
    return kDesktop;
}

bool osGetWindowRect(osWindowHandle window, osRectS* out) {
    // Answered before the lookup, since the desktop has no record for find to return.
    if (window == kDesktop) {
        *out = {0, 0, 1920, 1080};
        return true;
    }
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    const osWindowRecordS* record = find(s, window);
    if (record == nullptr) {
        return false;
    }
    *out = record->rect;
    return true;
}

osWindowHandle osCreateWindowEx(uint32_t exStyle, std::u16string_view className,
                                std::u16string_view caption, uint32_t style, int32_t x, int32_t y,
                                int32_t width, int32_t height, osWindowHandle parent) {
    // An empty class name is refused with 0, before a handle is used up.
    if (className.empty()) {
        return 0;
    }
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    osWindowRecordS record;
    record.handle = s.next++;
    record.exStyle = exStyle;
    record.className = className;
    record.caption = caption;
    record.style = style;
    // Stored as edges, not as a size: x 100 with width 300 gives a right edge of 400.
    record.rect = {x, y, x + width, y + height};
    record.parent = parent;
    // From here on visible and iconic hold the live state; the copies of these bits in style go
    // stale, and osGetWindowStyle replaces them.
    record.visible = (style & kOsWindowVisible) != 0;
    record.iconic = (style & kOsWindowMinimize) != 0;
    record.threadId = osCurrentThreadId();
    // captions gathers each text the window has had, starting with this one; osSetWindowText adds
    // the later ones.
    record.captions.emplace_back(caption);
    s.windows.push_back(record);
    return record.handle;
}

std::u16string osGetWindowText(osWindowHandle window, size_t capacity) {
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    const osWindowRecordS* record = find(s, window);
    // The zero test also protects the subtraction below, where capacity - 1 would wrap round to
    // the largest size_t and return the whole caption.
    if (record == nullptr || capacity == 0) {
        return {};
    }
    // One unit of the capacity is held back, as for a terminator: capacity 4 turns "Part1" into
    // "Par".
    return record->caption.substr(0, capacity - 1);
}

bool osSetWindowText(osWindowHandle window, std::u16string_view text) {
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    osWindowRecordS* record = find(s, window);
    if (record == nullptr) {
        return false;
    }
    record->caption = text;
    record->captions.emplace_back(text);
    return true;
}

bool osSetForegroundWindow(osWindowHandle window) {
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    // Noted before any check, so the journal also shows requests that were refused or named an
    // unknown window. On failure the previous foreground window stays.
    note(s, "foreground", window);
    if (s.refuseForeground || find(s, window) == nullptr) {
        return false;
    }
    s.foreground = window;
    return true;
}

bool osUpdateWindow(osWindowHandle window) {
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    osWindowRecordS* record = find(s, window);
    if (record == nullptr) {
        return false;
    }
    // Stands in for painting: the call is only counted.
    ++record->repaints;
    return true;
}

// The result says whether the window exists, not whether it was visible before. The request is
// journalled in either case.
bool osShowWindow(osWindowHandle window, int32_t command) {
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    note(s, "show", window, command);
    osWindowRecordS* record = find(s, window);
    if (record == nullptr) {
        return false;
    }
    // Every command except hide makes the window visible, minimise included. The iconic flag
    // changes only on minimise and restore, so hiding a minimised window and showing it again
    // leaves it minimised.
    record->visible = command != kOsShowHide;
    if (command == kOsShowMinimize || command == kOsShowRestore) {
        record->iconic = command == kOsShowMinimize;
    }
    return true;
}

bool osIsWindow(osWindowHandle window) {
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    return find(s, window) != nullptr;
}

bool osIsIconic(osWindowHandle window) {
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    const osWindowRecordS* record = find(s, window);
    return record != nullptr && record->iconic;
}

uint32_t osGetWindowStyle(osWindowHandle window) {
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    const osWindowRecordS* record = find(s, window);
    if (record == nullptr) {
        return 0;
    }
    const uint32_t shown = record->visible ? kOsWindowVisible : 0;
    const uint32_t minimised = record->iconic ? kOsWindowMinimize : 0;
    // Both state bits are cleared from the creation style and set again from the live flags, so a
    // window created visible and hidden since reports no visible bit.
    return (record->style & ~(kOsWindowVisible | kOsWindowMinimize)) | shown | minimised;
}

// A child window gives 0 although its record has a parent; only for a top-level window does the
// parent count as owner.
osWindowHandle osGetWindowOwner(osWindowHandle window) {
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    const osWindowRecordS* record = find(s, window);
    return record != nullptr && isTopLevel(*record) ? record->parent : 0;
}

// Works on a snapshot: windows that proc creates are not visited, and one that proc destroys may
// still be passed to it. The result tells whether the thread had top-level windows, even when proc
// stopped early.
bool osEnumThreadWindows(uint32_t threadId, osWindowEnumProc proc, void* context) {
    // Called without the lock, so that proc may ask about windows or make new ones.
    const std::vector<osWindowHandle> windows = threadWindows(threadId);
    for (osWindowHandle window : windows) {
        if (!proc(window, context)) {
            break;
        }
    }
    return !windows.empty();
}

void osKeybdEvent(uint8_t virtualKey, uint8_t /*scanCode*/, uint32_t flags, uintptr_t /*extra*/) {
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    // The key is written as a decimal number: key 0x41 with flags 2 gives "key 65 2".
    note(s, "key", virtualKey, flags);
}

bool osGetCursorPos(osPointS* out) {
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    *out = s.cursor;
    return true;
}

bool osSetCursorPos(int32_t x, int32_t y) {
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.cursor = {x, y};
    return true;
}

bool osDestroyWindow(osWindowHandle window) {
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    osWindowRecordS* record = find(s, window);
    if (record == nullptr) {
        return false;
    }
    // The record is only flagged, so osWindowRecords still shows it, while find passes over it and
    // a second destroy returns false. Windows that name this one as parent are not touched.
    record->destroyed = true;
    record->visible = false;
    // Keeps the foreground handle from naming a window that is gone.
    if (s.foreground == window) {
        s.foreground = 0;
    }
    return true;
}

std::vector<osWindowRecordS> osWindowRecords() {
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    return s.windows;
}

// next is not reset, so a handle from before the reset never names a window created after it.
void osResetWindows() {
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.windows.clear();
    s.foreground = 0;
    s.cursor = {};
    s.refuseForeground = false;
    s.journal.clear();
    s.posted.clear();
}

std::vector<std::string> osWindowJournal() {
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    return s.journal;
}

bool osPostMessage(osWindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam) {
    // Only a zero handle is refused. The window is not looked up, so messages to the desktop or to
    // destroyed windows are recorded too.
    if (window == 0) {
        return false;
    }
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.posted.push_back({window, message, wParam, lParam});
    return true;
}

std::vector<osPostedMessageS> osPostedMessages() {
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    return s.posted;
}

// Holds until the next call or osResetWindows; the current foreground window keeps its place.
void osRefuseForeground(bool refuse) {
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.refuseForeground = refuse;
}

// Replaces the rectangle as given, without reordering its edges, and leaves no journal line.
bool osMoveWindowRecord(osWindowHandle window, const osRectS& rect) {
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    osWindowRecordS* record = find(s, window);
    if (record == nullptr) {
        return false;
    }
    record->rect = rect;
    return true;
}
