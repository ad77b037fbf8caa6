// The placement script classes' registrars, made at the explicit load step.

#include "placement/placementLoadStep.h"

#include "placement/cadPlacementManager2C.h"
#include "placement/native/nativePlacement.h"
#include "placement/nxPlacementManager.h"
#include "placement/xchg/cadPlacementStrategyC.h"

#include "proxy/commands/placeDocumentPlacement.h"

#include "runtime/com/proxyAutoRegisterT.h"

namespace KivoCadXchg {

namespace {

// Hooks interactive placement into the layers below at load time: the script class registrars are
// made, and the "PlaceDocument" command receives two callbacks, one that places natively and one
// that ends an open placement, which does nothing while no manager exists.
void endOpenPlacement() {
    if (const mzComObjPtrT<nxPlacementManager> manager = nxPlacementManager::Instance()) {
        (void)manager->endPlaceIfOpen();
    }
}

} // namespace

void makePlacementLoadObjects() {
    static const proxyAutoRegisterT<cadPlacementManager2C> manager;
    static const proxyAutoRegisterT<cadPlacementStrategyC> strategy;
    KivoCadProxies::UGNX::registerPlaceDocumentPlacement({&nativePlacement, &endOpenPlacement});
}

} // namespace KivoCadXchg
