// The placement layer's entries of "PlaceDocument", registered from above.

#include "proxy/commands/placeDocumentPlacement.h"

namespace KivoCadProxies::UGNX {

namespace {

placeDocumentPlacementS& registeredPlacement() {
    static placeDocumentPlacementS placement;
    return placement;
}

} // namespace

void registerPlaceDocumentPlacement(const placeDocumentPlacementS& placement) {
    registeredPlacement() = placement;
}

const placeDocumentPlacementS& placeDocumentPlacement() {
    return registeredPlacement();
}

} // namespace KivoCadProxies::UGNX
