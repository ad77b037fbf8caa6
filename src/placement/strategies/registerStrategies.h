// The creation of the six NX placement strategies in their registration order, for the
// placement manager's registerStrategies.
#pragma once

#include "placement/xchg/cadPlacementStrategyC.h"

#include "model/meta/pageMemC.h"

#include "runtime/com/mzComObjPtrT.h"

namespace PlacementStrategies {

/// Creates manual, constrain by cylinder, point on surface, touch surface, negative on edge and
/// negative point on surface, appending each to list right after its creation (each entry
/// holds one reference).
void createStrategies(pageMemC<mzComObjPtrT<KivoCadXchg::cadPlacementStrategyC>>* list);

} // namespace PlacementStrategies
