// The two negative strategies' executions: the placed document is a negative part, cut into
// the geometry the user picks instead of being inserted as a component. Negative on edge cuts
// at the centre of each picked circular edge along the normal of the planar face next to it;
// negative point on surface cuts at each picked point along the normal of the face found
// there. A placement with more than one component path entry moves the point by the
// connection offset along the cut's direction. Each target is cut under an undo mark of its own; a
// target that could be cut nowhere is undone and ends the execution with "Msg_placement_027",
// earlier cuts staying. A target no longer alive, an edge without a planar face next to it
// ("Msg_placement_011") and an edge that is not circular ("Msg_placement_010") are skipped with an
// information message. Both unlock and notify the place-manager dialog on every way out, success
// only when at least one target was cut. Their rows in the execution table are these functions.
#pragma once

#include "placement/strategies/PlacementStrategies.h"
#include "placement/xchg/cadPlacementC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

namespace PlacementStrategies {

/// Negative on edge: 0 when the execution reached its end (also with nothing picked or no
/// display part: the placed part is then opened), 1 when it stopped on a failure (the errors
/// text got its message).
uint32_t executeNegativeOnEdge(tableStrategyC& strategy, KivoCadXchg::cadPlacementC& placement,
                               mzComStringC& errors);
/// Negative point on surface: as above; a picked NX point stands for the face under it, and a
/// pick with no face there stops with "Msg_placement_026".
uint32_t executeNegativePointOnSurface(tableStrategyC& strategy,
                                       KivoCadXchg::cadPlacementC& placement, mzComStringC& errors);

} // namespace PlacementStrategies
