// The busy popup.

#include "link/busyPopupC.h"

#include <string>

namespace KivoCadComm {

namespace {

constexpr int32_t kWidth = 150;
constexpr int32_t kHeight = 40;
constexpr size_t kCaptionCapacity = 1024;

} // namespace

busyPopupC::busyPopupC(std::u16string_view caption) {
    osWindowHandle over = osGetForegroundWindow();
    if (over == 0) {
        // With no foreground window the handle is 0, so the desktop stands in and the rectangle
        // still comes from a window.
        over = osGetDesktopWindow();
    }
    osRectS rect;
    (void)osGetWindowRect(over, &rect);
    // Half the popup width is taken off the centre: a window from left 100 to right 1100 gives 100
    // + 500 - 75 = 525, so the popup spans 525 to 675.
    const int32_t x = rect.left + (rect.right - rect.left) / 2 - kWidth / 2;
    const int32_t y = rect.top + (rect.bottom - rect.top) / 2 - kHeight / 2;
    m_window =
        osCreateWindowEx(0, u"button", caption, kOsWindowPopup | kOsWindowVisible | kOsButtonFlat,
                         x, y, kWidth, kHeight, osGetDesktopWindow());
    addDot();
}

busyPopupC::~busyPopupC() {
    if (m_window != 0) {
        (void)osShowWindow(m_window, kOsShowHide);
        (void)osDestroyWindow(m_window);
    }
}

void busyPopupC::addDot() {
    // The text is read back from the window, not kept in a member, so dots also follow a text
    // given by setText.
    std::u16string caption = osGetWindowText(m_window, kCaptionCapacity);
    caption += u".";
    (void)osSetWindowText(m_window, caption);
    bringForward();
}

void busyPopupC::setText(std::u16string_view text) {
    (void)osSetWindowText(m_window, text);
    bringForward();
}

void busyPopupC::bringForward() {
    (void)osSetForegroundWindow(m_window);
    (void)osUpdateWindow(m_window);
}

} // namespace KivoCadComm
