// Window records of os/osWindow.h.

#include "os/osWindow.h"

#include <mutex>

namespace {

constexpr osWindowHandle kDesktop = 1;

struct windowStateS {
    std::mutex mutex;
    std::vector<osWindowRecordS> windows;
    osWindowHandle foreground = 0;
    osWindowHandle next = 2;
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

} // namespace

osWindowHandle osGetForegroundWindow() {
    const std::lock_guard<std::mutex> lock(state().mutex);
    return state().foreground;
}

osWindowHandle osGetDesktopWindow() {
    return kDesktop;
}

bool osGetWindowRect(osWindowHandle window, osRectS* out) {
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
    record.rect = {x, y, x + width, y + height};
    record.parent = parent;
    record.visible = (style & kOsWindowVisible) != 0;
    record.captions.emplace_back(caption);
    s.windows.push_back(record);
    return record.handle;
}

std::u16string osGetWindowText(osWindowHandle window, size_t capacity) {
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    const osWindowRecordS* record = find(s, window);
    if (record == nullptr || capacity == 0) {
        return {};
    }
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
    if (find(s, window) == nullptr) {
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
    ++record->repaints;
    return true;
}

bool osShowWindow(osWindowHandle window, int32_t command) {
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    osWindowRecordS* record = find(s, window);
    if (record == nullptr) {
        return false;
    }
    record->visible = command != kOsShowHide;
    return true;
}

bool osDestroyWindow(osWindowHandle window) {
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    osWindowRecordS* record = find(s, window);
    if (record == nullptr) {
        return false;
    }
    record->destroyed = true;
    record->visible = false;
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

void osResetWindows() {
    windowStateS& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.windows.clear();
    s.foreground = 0;
}
