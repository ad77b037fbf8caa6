// Whether the mouse cursor is over a window, as a small state machine stepped by its owner.
#pragma once

#include "os/osWindow.h"

#include <cstdint>

namespace KivoCadWin {

/// Made in state Start; each step answers the new state. One thread.
class dragDropHandlerC {
public:
    enum stateE : int32_t { Start = 0, CursorOutside = 1, CursorInside = 2 };

    explicit dragDropHandlerC(osWindowHandle window);

    /// 1 when the cursor is within the window's rectangle (all four edges count), else 0.
    int inside() const;
    /// From Start always CursorOutside; afterwards CursorInside or CursorOutside by where the
    /// cursor is. done is left as it is.
    stateE step(bool& done);

private:
    stateE m_state = Start;
    osWindowHandle m_window;
};

} // namespace KivoCadWin
