// The host's one call into the 3D build driver: a neutral 3D document built into NX parts.
#pragma once

#include "runtime/com/mzComStringC.h"

#include "metatree/IMetaTreeApi.h"

#include <cstdint>

/// Builds the document of node with a local creation state of the application "vormnx" and
/// answers the driver's result (1 built). A build that fails or throws answers 0 with the
/// driver's reason (or the exception's) in reason.
int32_t buildNeutralDocument(metaTreePtrT node, mzComStringC& reason);
