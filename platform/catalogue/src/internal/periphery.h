// The makers of the catalogue's recording objects at the edge of the plug-in's use: the
// attribute utilities, the remote CAD connection and the data manager application.
#pragma once

#include "kivocat/ScriptObject.h"

namespace kivocat::internal {

objectRefC makeAttributeUtils();
objectRefC makeRemoteCadConnection();
objectRefC makeLedgerion();

/// What the last "iface.cadinstanceref" was given by SetRef (the plug-in's root adapter).
variantC& instanceRefAdapter();

} // namespace kivocat::internal
