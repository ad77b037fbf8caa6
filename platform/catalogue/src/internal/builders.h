// The makers of the object factory's built-in builders beyond the command, event and event
// manager stores: the option manager, the selection manager and the native check-in.
#pragma once

#include "kivocat/ScriptObject.h"

namespace kivocat::internal {

objectRefC makeOptionManagerBase();
objectRefC makeSelectionManagerBase();
objectRefC makeNativeCheckin();

} // namespace kivocat::internal
