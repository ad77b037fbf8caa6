// Patterns of features: the places of a rectangular, circular or general pattern (pattern
// features and the C interface's instance sets), and building the copies of the base features'
// tools there. A pattern feature owns one "Instance Feature" per copy place, which owns one
// copy feature per base feature; an instance set owns one "INSTANCE" per place, the first
// standing for the base features themselves.
//
// Parameters: "bases" (feature ids), "patternType" (0 rectangular, 1 circular, 5 general);
// rectangular "xDirection", "xCount", "xPitch" and, with "useY" 1, "yDirection", "yCount",
// "yPitch", "yFlip"; circular "axisPoint", "axisDirection", "count", "angle" (degrees); general
// "from" (a point) and "to" (rules selecting points); "deleted" (lines "x,y"). Members carry
// "x" and "y"; copies "base".
#pragma once

#include "geom/featureEngine.h"

#include <gp_Trsf.hxx>

#include <vector>

namespace nxstandin {

inline constexpr int kRectangularPattern = 0;
inline constexpr int kCircularPattern = 1;
inline constexpr int kGeneralPattern = 5;

// One place of a pattern: its grid indices and how the base features move there.
struct patternPlaceC {
    int x = 0;
    int y = 0;
    gp_Trsf move;
};

/* Commits a pattern feature ("Pattern Feature", with an "Instance Feature" per copy place
   and in it a copy feature per base) or an instance set ("linear_iset" or "circular_iset",
   with an "INSTANCE" per place, the base's place first). Answers the feature's tag. */
tag_t commitPattern(sessionC& session, tag_t part, featureDataC pattern, bool instanceSet);

/* The places of the pattern that build describes, the base's own place (0, 0) first when
   withBase, deleted places left out. Counts below 1 throw NX_ERR_FEATURE_PARAMETER. */
std::vector<patternPlaceC> patternPlaces(const featureBuildC& build, bool withBase);

} // namespace nxstandin
