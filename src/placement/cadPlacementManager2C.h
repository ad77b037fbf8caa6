// The placement manager's side of the catalogue's place-manager dialog, driven by catalogue
// commands. Only the state question and the end of a running placement are built; locking the
// dialog, the finished notification and the placed document come with interactive placement.
#pragma once

#include <cstdint>

namespace KivoCadXchg {

/// No state of its own: every call runs a fresh catalogue command of "iface.cadcommandmanager"
/// for the active scripting root.
class cadPlacementManager2C {
public:
    virtual ~cadPlacementManager2C() = default;

    /// "GetPlaceManagerState" and its result "IsOpen": true while the dialog is open; false
    /// when the command cannot be run or answers no boolean.
    bool IsOpen();
    /// Ends the running placement ("ClosePlaceManagerDialog"): 0 when the command ran, else 1.
    uint32_t EndPlace();
};

} // namespace KivoCadXchg
