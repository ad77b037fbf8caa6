// The UI lock state machine shared by the C interface and the object interface, and NX's main
// window.
#include "ui/uiStateC.h"

namespace nxstandin {

bool uiStateC::tryLock() {
    if (locked || refuseNextLock) {
        refuseNextLock = false;
        return false;
    }
    locked = true;
    ++lockDepth;
    return true;
}

void uiStateC::unlock() {
    ++unlockCount;
    if (locked) {
        locked = false;
        --lockDepth;
    }
}

osWindowHandle uiStateC::mainWindowHandle() {
    if (mainWindow == 0 || !osIsWindow(mainWindow)) {
        mainWindow =
            osCreateWindowEx(0, u"NXMainWindow", u"NX", kOsWindowVisible, 0, 0, 1920, 1040, 0);
    }
    return mainWindow;
}

void uiStateC::closeMainWindow() {
    if (mainWindow != 0) {
        (void)osDestroyWindow(mainWindow);
        mainWindow = 0;
    }
}

} // namespace nxstandin
