// The six strategies made in their registration order.

#include "placement/strategies/registerStrategies.h"

#include "placement/strategies/PlacementStrategies.h"

namespace PlacementStrategies {

namespace {

// Fills the caller's list with one new object per strategy class. createStrategies calls appendNew
// once for each class, and the order of those calls is the order of the entries. The smart pointer
// entry keeps its object alive.
template <class S>
void appendNew(pageMemC<mzComObjPtrT<KivoCadXchg::cadPlacementStrategyC>>* list) {
    list->append(mzComObjPtrT<KivoCadXchg::cadPlacementStrategyC>(new S));
}

} // namespace

void createStrategies(pageMemC<mzComObjPtrT<KivoCadXchg::cadPlacementStrategyC>>* list) {
    appendNew<ManualPlaceStrategy>(list);
    appendNew<ConstrainByCylinderStrategy>(list);
    appendNew<PointOnSurfaceStrategy>(list);
    appendNew<TouchSurfaceStrategy>(list);
    appendNew<NegativeOnEdgeStrategy>(list);
    appendNew<NegativePointOnSurfaceStrategy>(list);
}

} // namespace PlacementStrategies
