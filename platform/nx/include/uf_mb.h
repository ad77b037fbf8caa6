// NX's menu bar in the C interface: buttons by name and their toggle states.
#pragma once

#include "uf_defs.h"

extern "C" {

/* The id of the menu button of that name ("UG_APP_ASSEMBLIES" or a declared button); an unknown
   name answers NX_ERR_UNKNOWN_BUTTON. */
int UF_MB_ask_button_id(const char* name, int* button_id);
/* The toggle state of the button: for UG_APP_ASSEMBLIES 1 while the assemblies application is
   not active, 0 while it is (the state MenuButton::ToggleStatus answers too). */
int UF_MB_ask_toggle_state(int button_id, int* state);

} // extern "C"
