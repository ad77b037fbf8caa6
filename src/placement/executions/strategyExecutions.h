// How a strategy's Execute reaches its execution: one function per strategy, found through the
// execution table by the strategy's descriptor row. A strategy whose row has no entry is not
// built: its Execute says so and fails.
#pragma once

#include "placement/strategies/PlacementStrategies.h"
#include "placement/strategies/strategyDescriptors.h"
#include "placement/xchg/cadPlacementC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

namespace PlacementStrategies {

/// One strategy's Execute: the placement and the errors text (appended to, never cleared);
/// 0 when the execution reached its end, 1 when it stopped on a failure. It unlocks and
/// notifies the place-manager dialog itself.
using executionT = uint32_t (*)(tableStrategyC& strategy, KivoCadXchg::cadPlacementC& placement,
                                mzComStringC& errors);

/// The execution of the strategy row (matched by its class name); null when none is built.
executionT executionOf(const strategyDescriptorS& row);

uint32_t executeConstrainByCylinder(tableStrategyC& strategy, KivoCadXchg::cadPlacementC& placement,
                                    mzComStringC& errors);
/// Hands the placed document's part file to NX's own placement (manualExecution.h).
uint32_t executeManual(tableStrategyC& strategy, KivoCadXchg::cadPlacementC& placement,
                       mzComStringC& errors);
uint32_t executePointOnSurface(tableStrategyC& strategy, KivoCadXchg::cadPlacementC& placement,
                               mzComStringC& errors);
uint32_t executeTouchSurface(tableStrategyC& strategy, KivoCadXchg::cadPlacementC& placement,
                             mzComStringC& errors);

} // namespace PlacementStrategies
