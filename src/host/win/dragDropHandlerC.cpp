// The cursor-over-window state machine.

#include "host/win/dragDropHandlerC.h"

#include "runtime/com/traceFrameC.h"

namespace KivoCadWin {

// Tracks whether the cursor is over one window, with the state held between calls of step. The
// first step leaves Start without reading the cursor; each later one takes its state from inside.
dragDropHandlerC::dragDropHandlerC(osWindowHandle window) : m_window(window) {
    MZ_TRACE_FRAME("dragDropHandlerC::dragDropHandlerC");
}

int dragDropHandlerC::inside() const {
    return MZ_TRACED_FRAME("dragDropHandlerC::inside()", [this] {
        osPointS cursor;
        osRectS rect;
        // When either query fails, the cursor counts as outside.
        if (!osGetCursorPos(&cursor) || !osGetWindowRect(m_window, &rect)) {
            return 0;
        }
        // With left 10 and right 50, x = 10 and x = 50 are both within.
        const bool within = rect.left <= cursor.x && cursor.x <= rect.right &&
                            rect.top <= cursor.y && cursor.y <= rect.bottom;
        return within ? 1 : 0;
    }());
}

dragDropHandlerC::stateE dragDropHandlerC::step(bool& /*done*/) {
    return MZ_TRACED_FRAME("dragDropHandlerC::step(done)", [this] {
        if (m_state == Start) {
            m_state = CursorOutside;
        } else {
            m_state = inside() != 0 ? CursorInside : CursorOutside;
        }
        return m_state;
    }());
}

} // namespace KivoCadWin
