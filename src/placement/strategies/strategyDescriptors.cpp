// The six strategies' descriptor rows.

#include "placement/strategies/strategyDescriptors.h"

namespace PlacementStrategies {

namespace {

// Holds the constant data that tells the strategies apart, one row each, and hands it out as a
// read-only view. Rows are filled by position, so a field inserted into strategyDescriptorS needs
// its value at the same place in every row. Type and sign together narrow the choice: a
// "QTR_CP_PLACE_PA" placement that is not negative matches the second and third rows, a negative
// one the last two.
constexpr const char* kNoSolidInTarget = "No solid geometry found in target part";
// Trace text of the last three rows, which pair it with kNoSolidBody as the warning; the second
// and third rows use kNoSolidInTarget for both.
constexpr const char* kNoSolidsInDisplay = "No solids found in display part";
constexpr const char* kNoSolidBody = "No solid body found in part";

// clang-format off
constexpr strategyDescriptorS kDescriptors[] = {
    {"ManualPlaceStrategy",            "Manual",         "Msg_placement_001",
     {"Msg_placement_052", "Msg_placement_049"}, nullptr,
     "PL_StrategyCadIcon",          "PL_StrategyCadPreview",          true,
     "Manual",          false, nullptr,           nullptr,           startConditionE::Always},
    {"ConstrainByCylinderStrategy",    "OnEdge",         "Msg_placement_006",
     {"Msg_placement_007", "Msg_placement_009"}, "Msg_placement_009",
     "PL_StrategyHoleIcon",         "PL_StrategyCadPreview",          false,
     "QTR_CP_PLACE_PA", false, kNoSolidInTarget,  kNoSolidInTarget,  startConditionE::WorkPart},
    {"PointOnSurfaceStrategy",         "OnSurface",      "Msg_placement_013",
     {"Msg_placement_002", "Msg_placement_003"}, "Msg_placement_023",
     "PL_StrategySurfacePointIcon", "PL_StrategySurfacePointPreview", false,
     "QTR_CP_PLACE_PA", false, kNoSolidInTarget,  kNoSolidInTarget,  startConditionE::WorkPart},
    {"TouchSurfaceStrategy",           "OnTouchSurface", "Msg_placement_030",
     {"Msg_placement_031", "Msg_placement_032"}, "Msg_placement_032",
     "PL_StrategyTouchIcon",        "PL_StrategyTouchPreview",        false,
     "QTR_CP_PLACE_TS", false, kNoSolidsInDisplay, kNoSolidBody,     startConditionE::WorkPart},
    {"NegativeOnEdgeStrategy",         "OnEdge",         "Msg_placement_044",
     {"Msg_placement_045", "Msg_placement_046"}, "Msg_placement_046",
     "PL_StrategyHoleIcon",         "PL_StrategyCadPreview",          false,
     "QTR_CP_PLACE_PA", true,  kNoSolidsInDisplay, kNoSolidBody,     startConditionE::DisplayPartSolid},
    {"NegativePointOnSurfaceStrategy", "OnSurface",      "Msg_placement_041",
     {"Msg_placement_042", "Msg_placement_043"}, "Msg_placement_043",
     "PL_StrategySurfacePointIcon", "PL_StrategySurfacePointPreview", false,
     "QTR_CP_PLACE_PA", true,  kNoSolidsInDisplay, kNoSolidBody,     startConditionE::DisplayPartSolid},
};
// clang-format on

} // namespace

std::span<const strategyDescriptorS> strategyDescriptors() {
    // The array has static storage, so references to its rows stay valid for the life of the
    // strategies that keep them. The span takes its length from the array, so an added row needs
    // no count changed.
    return kDescriptors;
}

} // namespace PlacementStrategies
