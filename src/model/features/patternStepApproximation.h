// The tolerant arithmetic of pattern layouts: the common step of a set of offsets (angles or
// distances) that are whole multiples of it within 1e-6 of their ratio, the remainders it is
// made of, and the distance to the crossing of two lines.
#pragma once

#include "model/meta/geometryValues.h"

#include <cstdint>

namespace patternSteps {

/// The largest step of which every value above 1e-8 is a whole multiple within the tolerance:
/// taking the first such value v as the unit, Euclid's algorithm on the ratios with fmod taken
/// 1e-6 below and above the current step (their disagreement by more than half the step means
/// the ratio is a multiple). 0 when no value exceeds 1e-8. Gives up refining after a bounded
/// number of rounds for ratios that have no common step (such as √2), answering the step
/// reached.
double approximateCommonStep(const double* values, int32_t count);
/// The common step of the two values by the same algorithm: b for a 0, a for b 0.
double approximateCommonDivisor(double a, double b);
/// The remainder of a over b within 1e-6: 0 when a is a multiple of b within that tolerance.
double tolerantRemainder(double a, double b);
/// fmod(a, b), or 0 when that is within 1e-10 of b.
double snappedFmod(double a, double b);
/// The distance from a of the crossing of the line through a along direction1 with the line
/// through d along direction2; the crossing is taken as (0, 0) when the directions' cross
/// product is below 1e-16 in magnitude.
double lineIntersectionDistance(const vec2d& a, const vec2d& direction2, const vec2d& direction1,
                                const vec2d& d);

} // namespace patternSteps
