// The tolerant arithmetic of pattern layouts (see patternStepApproximation.h).

#include "model/features/patternStepApproximation.h"

#include <cmath>

namespace patternSteps {

namespace {

constexpr double kRatioTolerance = 1e-6;
constexpr double kSmallest = 1e-8;
// Each round at least halves the step relative to the ratio, so a ratio with a common step
// settles in a few dozen rounds; more rounds than this only chase rounding.
constexpr int32_t kRounds = 200;

// Refines the step r (a fraction of the unit) until c is a multiple of it within the tolerance;
// the refined step.
double refine(double c, double r) {
    for (int32_t round = 0; round < kRounds; ++round) {
        const double d1 = std::fmod(c, r - kRatioTolerance);
        const double d2 = std::fmod(c, r + kRatioTolerance);
        if (std::fabs(d2 - d1) > r / 2.0) {
            return r;
        }
        const double m = (d1 + d2) / 2.0;
        if (m < 0.0 || std::fabs(m - r) < kRatioTolerance || m < kSmallest) {
            return r;
        }
        c = r;
        r = m;
    }
    return r;
}

} // namespace

double approximateCommonStep(const double* values, int32_t count) {
    int32_t unit = 0;
    while (unit < count && !(values[unit] > kSmallest)) {
        ++unit;
    }
    if (unit == count) {
        return 0.0;
    }
    double r = 1.0;
    for (int32_t j = 0; j < count; ++j) {
        if (j != unit && values[j] > kSmallest) {
            r = refine(values[j] / values[unit], r);
        }
    }
    return r * values[unit];
}

double approximateCommonDivisor(double a, double b) {
    if (a == 0.0) {
        return b;
    }
    if (b == 0.0) {
        return a;
    }
    return refine(a, b);
}

double tolerantRemainder(double a, double b) {
    const double d1 = std::fmod(a, b - kRatioTolerance);
    const double d2 = std::fmod(a, b + kRatioTolerance);
    if (std::fabs(d2 - d1) > b / 2.0) {
        return 0.0;
    }
    const double m = (d1 + d2) / 2.0;
    return m < 0.0 || std::fabs(m - b) < kRatioTolerance ? 0.0 : m;
}

double snappedFmod(double a, double b) {
    const double r = std::fmod(a, b);
    return std::fabs(r - b) < 1e-10 ? 0.0 : r;
}

double lineIntersectionDistance(const vec2d& a, const vec2d& direction2, const vec2d& direction1,
                                const vec2d& d) {
    const double cross = direction1.x * direction2.y - direction1.y * direction2.x;
    vec2d crossing;
    if (std::fabs(cross) >= 1e-16) {
        const vec2d w = d - a;
        const double t = (w.x * direction2.y - w.y * direction2.x) / cross;
        crossing = a + direction1 * t;
    }
    const vec2d offset = crossing - a;
    return std::hypot(offset.x, offset.y);
}

} // namespace patternSteps
