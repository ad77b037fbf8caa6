// The process-wide cache of the catalogue's opened menu object.
#pragma once

#include "runtime/com/mzComApiPtrT.h"
#include "runtime/com/mzIDispatchC.h"

namespace KivoCadComm {

/// The server-bound holder of the menu object once it was opened: empty at load, emptied when
/// the component server stops (the menu object is then opened again on its next use). Made on
/// first use (the load makes it last among the link's values) and kept until the module is
/// unloaded.
mzComApiPtrT<mzIDispatchC>& menuObjectCache();

} // namespace KivoCadComm
