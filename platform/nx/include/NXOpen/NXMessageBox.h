// NX's message box in the object interface.
#pragma once

#include "NXString.h"

namespace NXOpen {

// One instance, owned by the session (UI::NXMessageBox).
class NXMessageBox {
public:
    enum DialogType {
        DialogTypeError = 0,
        DialogTypeWarning = 1,
        DialogTypeInformation = 2,
        DialogTypeQuestion = 3
    };

    /* Shows the box (recorded) and answers the button the user pressed (1, OK, unless a test
       scripted another answer). */
    int Show(const NXString& title, DialogType type, const NXString& message);
};

} // namespace NXOpen
