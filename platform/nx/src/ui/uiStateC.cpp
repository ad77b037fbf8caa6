// The UI lock state machine shared by the C interface and the object interface.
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

} // namespace nxstandin
