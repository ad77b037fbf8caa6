// Menu button lookup and toggle states.
#include "ui/menuButtons.h"

#include "session/nxErrorC.h"
#include "uf_defs.h"

namespace nxstandin {

// Returns a reference to the session's own button, so a change made through it stays.
menuButtonC& buttonNamed(sessionC& session, const std::string& name) {
    menuButtonC* button = session.ui.interactive.button(name);
    if (!button) {
        fail(NX_ERR_UNKNOWN_BUTTON, "'" + name + "'");
    }
    return *button;
}

int toggleState(const sessionC& session, const menuButtonC& button) {
    // This button's stored toggle is ignored; the active application module decides, giving 0
    // while assemblies is active.
    if (button.name == "UG_APP_ASSEMBLIES") {
        return session.applicationModule == UF_APP_ASSEMBLIES ? 0 : 1;
    }
    return button.toggle;
}

} // namespace nxstandin
