// What "PlaceDocument" needs of the placement layer above this one: NX's own placement of a
// catalogue part and the end of a placement the place manager still has open. The placement
// layer registers both while the module loads; before that a part cannot be placed.
#pragma once

#include "model/m3d/m3dDocumentC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

namespace KivoCadProxies::UGNX {

/// The placement layer's entries; either may be null while nothing is registered.
struct placeDocumentPlacementS {
    /// Places partName natively: 0 when placed or started, 1 with the reason appended to errors.
    uint32_t (*placeNatively)(const m3dDocumentC& document, const mzComStringC& partName,
                              mzComStringC& errors) = nullptr;
    /// Ends a placement the place manager still has open; nothing when none is open.
    void (*endOpenPlacement)() = nullptr;
};

/// Registers the placement layer's entries (at the module's load step, before any command runs;
/// not synchronised).
void registerPlaceDocumentPlacement(const placeDocumentPlacementS& placement);

/// The entries registered last; empty ones before the placement layer loaded.
const placeDocumentPlacementS& placeDocumentPlacement();

} // namespace KivoCadProxies::UGNX
