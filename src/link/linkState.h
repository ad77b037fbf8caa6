// The catalogue link's process-wide values: the server-bound holder of the registered
// application object, the application's name and whether it is registered, with the functions
// that hand them out.
#pragma once

#include "runtime/com/mzComApiPtrT.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"

#include <string>

namespace KivoCadComm {

/// The holder of the application object handed to the catalogue: empty at load, filled when
/// the application is registered, emptied when the component server stops. Made on first use
/// (the load makes it first among the link's values) and kept until the module is unloaded.
mzComApiPtrT<mzIDispatchC>& linkApplicationObject();

/// The name the application was registered under (8-bit text), empty at load. Made on first
/// use and released when the module is unloaded; a server stop keeps it.
std::string& linkApplicationName();

/// True once setUserApplication ran to its end; false at load and after KivoCadCommTerm.
bool& linkApplicationRegistered();

/// linkApplicationName as a text; the empty text before any registration.
mzComStringC currentApplicationName();

/// A copy (added reference) of the application object's dispatch; empty when none is held,
/// also after the component server stopped.
mzIDispatchC getApplicationDispatch();

/// The framework's dispatch object: empty (without asking the engine) while the application
/// is not registered, and when the engine or its framework cannot be had or gives nothing.
mzIDispatchC getFrameworkDispatch();

} // namespace KivoCadComm
