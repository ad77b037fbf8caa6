// The host's one call into the 3D build driver: a neutral 3D document built into NX parts.
#pragma once

#include "model/meta/metaTreeApi.h"

#include <cstdint>

/// Builds the document of node with a local creation state of the application "vormnx" and
/// answers the driver's result (1 built). Until the 3D build driver is part of the plug-in this
/// builds nothing: it logs at the information level that the driver is not built and answers 0.
int32_t buildNeutralDocument(metaTreePtrT node);
