// The execution table: which function runs each strategy's Execute, one line for each of the
// six strategies.

#include "placement/executions/strategyExecutions.h"

#include "placement/executions/negativeExecutions.h"

#include <cstring>

namespace PlacementStrategies {

namespace {

struct executionRowS {
    const char* className; // the descriptor row's class name
    executionT execute;
};

constexpr executionRowS kExecutions[] = {
    {"ConstrainByCylinderStrategy", &executeConstrainByCylinder},
    {"ManualPlaceStrategy", &executeManual},
    {"NegativeOnEdgeStrategy", &executeNegativeOnEdge},
    {"NegativePointOnSurfaceStrategy", &executeNegativePointOnSurface},
    {"PointOnSurfaceStrategy", &executePointOnSurface},
    {"TouchSurfaceStrategy", &executeTouchSurface},
};

} // namespace

executionT executionOf(const strategyDescriptorS& row) {
    for (const executionRowS& entry : kExecutions) {
        if (std::strcmp(entry.className, row.className) == 0) {
            return entry.execute;
        }
    }
    return nullptr;
}

} // namespace PlacementStrategies
