// The host's one call into the 3D build driver: a neutral 3D document built into NX parts.
#pragma once

#include "runtime/com/mzComStringC.h"

#include "metatree/IMetaTreeApi.h"

#include <cstdint>

/// What one build of a neutral document gave.
struct neutralBuildS {
    /// The driver's result (1 built).
    int32_t result = 0;
    /// The part file the driver names on success (built, or found there already).
    mzComStringC partFile;
    /// Why the build failed (the driver's error text).
    mzComStringC reason;
};

/// Builds the document of node, read from modelFile, with a local creation state of the
/// application "vormnx". A build that fails or throws answers 0 with the driver's reason.
neutralBuildS buildNeutralDocument(metaTreePtrT node, const mzComStringC& modelFile);
