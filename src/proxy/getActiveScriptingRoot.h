// The scripting root of the running session as the builders reach it: the object registered
// with the engine as the active object "iface.ugnx" (the host registers its root there).
#pragma once

#include "runtime/com/mzIDispatchC.h"

/// The script object of the root registered as "iface.ugnx"; an empty object when none is
/// registered. Any thread; the engine's running-object table answers.
mzIDispatchC getActiveScriptingRoot();
