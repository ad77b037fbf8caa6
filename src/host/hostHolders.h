// The host's process-wide server-bound holders of catalogue objects.
#pragma once

#include "runtime/com/mzComApiPtrT.h"
#include "runtime/com/mzIDispatchC.h"

/// The catalogue's menu interface, kept from start-up to shut-down; empty until it was
/// obtained and again after the component server stopped.
KivoCadComm::mzComApiPtrT<mzIDispatchC>& hostMenuInterface();
/// The catalogue object behind the docked catalogue window ("seamless.application"); empty
/// until the window is first activated and again after the component server stopped.
KivoCadComm::mzComApiPtrT<mzIDispatchC>& seamlessApplication();
/// The docked catalogue window object; empty until it was created and again after the
/// component server stopped.
KivoCadComm::mzComApiPtrT<mzIDispatchC>& dockedWindow();

/// Makes the three holders, each once, in the order above (the load does it among the
/// module's own globals); they go in the reverse order when the module is unloaded.
void makeHostHolders();
