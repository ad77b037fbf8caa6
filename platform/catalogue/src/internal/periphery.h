// The makers of the catalogue's recording objects at the edge of the plug-in's use: the
// attribute utilities, the remote CAD connection, the data manager application, the CAD-instance
// manager and the options provider store.
#pragma once

#include "kivocat/ScriptObject.h"

#include <string>

namespace kivocat::internal {

objectRefC makeAttributeUtils();
objectRefC makeRemoteCadConnection();
objectRefC makeLedgerion();
/// "iface.cadmanager", handing out proxy information and start information stores.
objectRefC makeCadManager();
/// A new options provider store of that section key.
objectRefC makeOptionsProvider(const std::u16string& sectionKey);

/// What the last "iface.cadinstanceref" was given by SetRef (the plug-in's root adapter).
variantC& instanceRefAdapter();

} // namespace kivocat::internal
