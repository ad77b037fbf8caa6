// Windows: on this platform none is drawn. Windows are records kept by this library (class,
// caption, styles, place, parent or owner, visibility, minimised state, the thread that made
// them), which tests read back; the desktop window is a fixed 1920 x 1080 record and there is no
// foreground window until one is brought forward. Key events, the cursor and the calls that
// show, restore or raise a window are recorded in one journal; posted messages in another.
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
inline constexpr uint32_t kOsWindowChild = 0x40000000;
inline constexpr uint32_t kOsWindowMinimize = 0x20000000;
inline constexpr uint32_t kOsWindowVisible = 0x10000000;
inline constexpr uint32_t kOsButtonFlat = 0x00008000;
inline constexpr int32_t kOsShowHide = 0;
inline constexpr int32_t kOsShowMinimize = 6;
inline constexpr int32_t kOsShowRestore = 9;
inline constexpr uint8_t kOsKeyShift = 0x10;
inline constexpr uint32_t kOsKeyEventKeyUp = 0x0002;
inline constexpr uint32_t kOsMessageClose = 0x0010; // WM_CLOSE

struct osPointS {
    int32_t x = 0;
    int32_t y = 0;
};

/// Answers false to stop an enumeration.
using osWindowEnumProc = bool (*)(osWindowHandle window, void* context);

osWindowHandle osGetForegroundWindow();
osWindowHandle osGetDesktopWindow();
/// False for a window that does not exist (then *out is untouched).
bool osGetWindowRect(osWindowHandle window, osRectS* out);
/// A new window record of the calling thread; 0 when className is empty. Without
/// kOsWindowChild, parent is the new window's owner; kOsWindowMinimize makes it minimised.
osWindowHandle osCreateWindowEx(uint32_t exStyle, std::u16string_view className,
                                std::u16string_view caption, uint32_t style, int32_t x, int32_t y,
                                int32_t width, int32_t height, osWindowHandle parent);
/// The caption cut to capacity - 1 characters; empty for a window that does not exist.
std::u16string osGetWindowText(osWindowHandle window, size_t capacity);
bool osSetWindowText(osWindowHandle window, std::u16string_view text);
/// False for a window that does not exist or is switched to refuse; journal:
/// "foreground <window>".
bool osSetForegroundWindow(osWindowHandle window);
/// Counts a repaint of the window.
bool osUpdateWindow(osWindowHandle window);
/// kOsShowHide hides the window; kOsShowMinimize shows it minimised, kOsShowRestore shows it
/// restored; any other command shows it as it is. Journal: "show <window> <command>".
bool osShowWindow(osWindowHandle window, int32_t command);
bool osIsWindow(osWindowHandle window);
bool osIsIconic(osWindowHandle window);
/// The window's style as it is now: kOsWindowVisible and kOsWindowMinimize follow the window's
/// visibility and minimised state; 0 for a window that does not exist.
uint32_t osGetWindowStyle(osWindowHandle window);
/// The owner of a top-level window (its parent at creation); 0 for a child or a missing window.
osWindowHandle osGetWindowOwner(osWindowHandle window);
/// Calls proc with each top-level window (not a child) the thread made, oldest first, until
/// proc answers false; false when the thread has none. proc may call this library.
bool osEnumThreadWindows(uint32_t threadId, osWindowEnumProc proc, void* context);
/// A synthetic key event; journal: "key <virtualKey> <flags>".
void osKeybdEvent(uint8_t virtualKey, uint8_t scanCode, uint32_t flags, uintptr_t extra);
/// The cursor position (0, 0 until osSetCursorPos moves it). Always true.
bool osGetCursorPos(osPointS* out);
bool osSetCursorPos(int32_t x, int32_t y);
bool osDestroyWindow(osWindowHandle window);
/// Posts the message to the window: no queue runs and nothing is delivered; the message is kept
/// in the journal of posted messages. A host's window (NX's main window) is no record of this
/// library, so any window but 0 takes the message; false for window 0.
bool osPostMessage(osWindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam);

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
    bool iconic = false;
    bool destroyed = false;
    uint32_t threadId = 0;
    int32_t repaints = 0;
    std::vector<std::u16string> captions; // every caption the window had, in order
};
/// Every window created since the last reset (the desktop's not among them), oldest first.
std::vector<osWindowRecordS> osWindowRecords();
/// One posted message.
struct osPostedMessageS {
    osWindowHandle window = 0;
    uint32_t message = 0;
    uint64_t wParam = 0;
    int64_t lParam = 0;
};
/// Every message posted since the last reset, oldest first.
std::vector<osPostedMessageS> osPostedMessages();
/// Forgets every window, the foreground window, the cursor position, the journal and the posted
/// messages.
void osResetWindows();
/// The journal of key events and of show and foreground calls, oldest first.
std::vector<std::string> osWindowJournal();
/// While on, osSetForegroundWindow refuses every window.
void osRefuseForeground(bool refuse);
/// Moves and sizes a window as its user would (the rectangle osGetWindowRect answers from now
/// on); false for a window that does not exist.
bool osMoveWindowRecord(osWindowHandle window, const osRectS& rect);
