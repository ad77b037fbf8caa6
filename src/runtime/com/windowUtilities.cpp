// The host application's main window, raising a window and text for the debugger.

#include "runtime/com/windowUtilities.h"

#include "os/osDebugOutput.h"
#include "os/osThread.h"

namespace KivoCadWin {

namespace {

// Enumeration callback: true asks for the next window, false stops at the match. context must
// point to an osWindowHandle, which is written only on a match; owned windows such as dialogs are
// passed over.
bool takeFirstMainWindow(osWindowHandle window, void* context) {
    const bool isMain =
        (osGetWindowStyle(window) & kOsWindowVisible) != 0 && osGetWindowOwner(window) == 0;
    if (!isMain) {
        return true;
    }
    *static_cast<osWindowHandle*>(context) = window;
    return false;
}

} // namespace

osWindowHandle getApplicationMainWindow() {
    // The enumeration's result is ignored because stopping at a match is no failure; found stays 0
    // when nothing matched.
    osWindowHandle found = 0;
    (void)osEnumThreadWindows(osCurrentThreadId(), &takeFirstMainWindow, &found);
    return found;
}

bool setApplicationForegroundWindow(osWindowHandle window) {
    if (window == 0) {
        return false;
    }
    osKeybdEvent(kOsKeyShift, 0, 0, 0);
    osKeybdEvent(kOsKeyShift, 0, kOsKeyEventKeyUp, 0);
    if (osIsIconic(window)) {
        (void)osShowWindow(window, kOsShowRestore); // not checked: the raise decides
    }
    return osSetForegroundWindow(window);
}

void writeDebugText(const mzComStringC* text) {
    if (text == nullptr) {
        return;
    }
    // The temporary 8-bit string lives until the end of this statement, so its pointer is valid
    // during the call.
    osOutputDebugString(text->toLocal8Bit().c_str());
}

} // namespace KivoCadWin
