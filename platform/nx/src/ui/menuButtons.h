// The menu buttons' states shared by the C interface and the object interface.
#pragma once

#include "session/sessionC.h"

#include <string>

namespace nxstandin {

/* The declared button of that name; throws NX_ERR_UNKNOWN_BUTTON. */
menuButtonC& buttonNamed(sessionC& session, const std::string& name);
/* The toggle state: of UG_APP_ASSEMBLIES 1 while the assemblies application is not active. */
int toggleState(const sessionC& session, const menuButtonC& button);

} // namespace nxstandin
