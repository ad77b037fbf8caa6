// Windows: on this platform none is drawn. Windows are records kept by this library (class,
// caption, styles, place, parent, visibility), which tests read back; the desktop window is a
// fixed 1920 x 1080 record and there is no foreground window until one is brought forward.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using osWindowHandle = uint64_t; // 0: no window

struct osRectS {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

inline constexpr uint32_t kOsWindowPopup = 0x80000000;
inline constexpr uint32_t kOsWindowVisible = 0x10000000;
inline constexpr uint32_t kOsButtonFlat = 0x00008000;
inline constexpr int32_t kOsShowHide = 0;

osWindowHandle osGetForegroundWindow();
osWindowHandle osGetDesktopWindow();
/// False for a window that does not exist (then *out is untouched).
bool osGetWindowRect(osWindowHandle window, osRectS* out);
/// A new window record; 0 when className is empty.
osWindowHandle osCreateWindowEx(uint32_t exStyle, std::u16string_view className,
                                std::u16string_view caption, uint32_t style, int32_t x, int32_t y,
                                int32_t width, int32_t height, osWindowHandle parent);
/// The caption cut to capacity - 1 characters; empty for a window that does not exist.
std::u16string osGetWindowText(osWindowHandle window, size_t capacity);
bool osSetWindowText(osWindowHandle window, std::u16string_view text);
bool osSetForegroundWindow(osWindowHandle window);
/// Counts a repaint of the window.
bool osUpdateWindow(osWindowHandle window);
/// kOsShowHide hides the window; any other command shows it.
bool osShowWindow(osWindowHandle window, int32_t command);
bool osDestroyWindow(osWindowHandle window);

// ---- test controls --------------------------------------------------------------------------
struct osWindowRecordS {
    osWindowHandle handle = 0;
    uint32_t exStyle = 0;
    std::u16string className;
    std::u16string caption;
    uint32_t style = 0;
    osRectS rect;
    osWindowHandle parent = 0;
    bool visible = false;
    bool destroyed = false;
    int32_t repaints = 0;
    std::vector<std::u16string> captions; // every caption the window had, in order
};
/// Every window created since the last reset (the desktop's not among them), oldest first.
std::vector<osWindowRecordS> osWindowRecords();
/// Forgets every window and the foreground window.
void osResetWindows();
