// The placement script classes' registrars, made at the explicit load step.

#include "placement/placementLoadStep.h"

#include "placement/cadPlacementManager2C.h"
#include "placement/xchg/cadPlacementStrategyC.h"

#include "runtime/com/proxyAutoRegisterT.h"

namespace KivoCadXchg {

void makePlacementLoadObjects() {
    static const proxyAutoRegisterT<cadPlacementManager2C> manager;
    static const proxyAutoRegisterT<cadPlacementStrategyC> strategy;
}

} // namespace KivoCadXchg
