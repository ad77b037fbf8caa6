// C interface: menu buttons by name and their toggle states (ids are the buttons' places in
// the session's button table, from 1).
#include "uf_mb.h"

#include "session/entryGuard.h"
#include "ui/menuButtons.h"

using namespace nxstandin;

extern "C" {

int UF_MB_ask_button_id(const char* name, int* button_id) {
    return ufCall("UF_MB_ask_button_id", [&](sessionC& session) {
        required(button_id, "button_id");
        const menuButtonC& button = buttonNamed(session, required(name, "name"));
        const auto& buttons = session.ui.interactive.buttons;
        for (size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i].get() == &button) {
                *button_id = static_cast<int>(i + 1);
            }
        }
        return 0;
    });
}

int UF_MB_ask_toggle_state(int button_id, int* state) {
    return ufCall("UF_MB_ask_toggle_state", [&](sessionC& session) {
        required(state, "state");
        const auto& buttons = session.ui.interactive.buttons;
        if (button_id < 1 || static_cast<size_t>(button_id) > buttons.size()) {
            fail(NX_ERR_UNKNOWN_BUTTON, "button id " + std::to_string(button_id));
        }
        *state = toggleState(session, *buttons[static_cast<size_t>(button_id - 1)]);
        return 0;
    });
}

} // extern "C"
