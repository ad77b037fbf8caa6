// featPatternGeomCircleC: the detection of a circular layout and the numbering of its instances
// (see featPatternGeomCircleC.h).

#include "model/features/featPatternGeomCircleC.h"

#include "model/features/patternStepApproximation.h"

#include "model/m2d/mValueHelpers.h"

#include <cmath>
#include <vector>

namespace {

// Decides whether the collected points lie on one circle at a common angular step, and numbers
// them by that step. detect() fixes the centre first, because the step computation measures angles
// about it, and then stores the step and sense. The numbering, the count and the completeness
// check build on those results, so detect() must have succeeded before they are used.
constexpr double kCircleDegreesPerRadian = 180.0 / 3.141592653589793;

// One correction by a full turn is enough for the atan2 angles passed in, which lie between -180
// and 180: -90 becomes 270.
double normalisedDegrees(double degrees) {
    if (degrees > 360.0) {
        degrees -= 360.0;
    }
    if (degrees < 0.0) {
        degrees += 360.0;
    }
    return degrees;
}

} // namespace

featPatternGeomCircleC::featPatternGeomCircleC(m3dFeatGenC& pattern, int32_t includesBasePoint,
                                               double minimumStep)
    : featPatternGeomDetectionBaseC(pattern, includesBasePoint), m_minimumStep(minimumStep) {}

void featPatternGeomCircleC::reset() {
    m_radius = -1.0;
    m_detected = 0;
    m_stepAngle = 0.0;
    m_counterClockwise = 1;
}

bool featPatternGeomCircleC::detect() {
    m_detected = 0;
    const uint64_t n = m_points.count();
    if (n < 3) {
        return false;
    }
    const vec2d a = m_points.at(n - 1);
    const vec2d b = m_points.at(n - 2);
    vec2d centre;
    if (circleCentreFromPoints(a, b, m_points.at(n - 3), &centre) == 0) {
        return false;
    }
    m_centre = centre;
    m_radius = distance2d(a, centre);
    // The last two points stay fixed while each remaining point takes the third place. The loop
    // starts at n - 4, since n - 3 already gave the centre, and does not run for three points.
    for (uint64_t i = n - 3; i-- > 0;) {
        vec2d other;
        if (circleCentreFromPoints(a, b, m_points.at(i), &other) == 0 ||
            distance2d(other, centre) > 1e-6) {
            return false;
        }
    }
    const double step = computeStepAngle();
    if (m_minimumStep > step) {
        return false;
    }
    m_detected = 1;
    m_stepAngle = step;
    return true;
}

double featPatternGeomCircleC::angleAboutCentre(const vec2d& point) const {
    return normalisedDegrees(std::atan2(point.y - m_centre.y, point.x - m_centre.x) *
                             kCircleDegreesPerRadian);
}

double featPatternGeomCircleC::computeStepAngle() {
    if (m_points.count() == 0) {
        return 0.0;
    }
    const double first = angleAboutCentre(m_points.at(0));
    std::vector<double> offsets;
    for (uint64_t i = m_points.count(); i-- > 1;) {
        double offset = angleAboutCentre(m_points.at(i)) - first;
        // Keeps offsets counter-clockwise across the zero direction: from 350 to 20 degrees is
        // -330, which becomes 30.
        if (offset < 0.0) {
            offset += 360.0;
        }
        offsets.push_back(offset);
    }
    const int32_t count = static_cast<int32_t>(offsets.size());
    const double counterClockwiseStep = patternSteps::approximateCommonStep(offsets.data(), count);
    for (double& offset : offsets) {
        // The same offsets seen in the other sense: 30 counter-clockwise is 330 clockwise.
        offset = 360.0 - offset;
    }
    const double clockwiseStep = patternSteps::approximateCommonStep(offsets.data(), count);
    if (m_minimumStep > counterClockwiseStep && m_minimumStep > clockwiseStep) {
        return 0.0;
    }
    m_counterClockwise = counterClockwiseStep - clockwiseStep > -1e-6 ? 1 : 0;
    return m_counterClockwise == 1 ? counterClockwiseStep : clockwiseStep;
}

bool featPatternGeomCircleC::getInstanceIndices(pageMemC<int32_t>& indices) const {
    indices.resize(0);
    // Index 0 stands for the base point, so without it there is nothing to count from.
    if (m_detected == 0 || m_includesBasePoint == 0) {
        return false;
    }
    indices.append(0);
    const vec2d from = m_points.at(0) - m_centre;
    for (uint64_t i = m_points.count(); i-- > 1;) {
        double h = angleBetween2dDeg(from, m_points.at(i) - m_centre);
        if (m_counterClockwise == 0) {
            h = 360.0 - h;
        }
        double r = std::fmod(h, m_stepAngle);
        // Rounding can leave a remainder just below a full step where the angle is really a whole
        // multiple; that counts as 0.
        if (std::fabs(r - m_stepAngle) < 1e-10) {
            r = 0.0;
        }
        // The remainder may lie near 0 or near a full step. The negated test also rejects a NaN
        // remainder, which fmod gives for a step of 0.
        if (!(m_minimumStep > std::fabs(r - m_stepAngle) || m_minimumStep > std::fabs(r))) {
            return false;
        }
        // Rounds to the nearest step: with step 30, 59.5 degrees gives ceil(1.98 - 0.5) = 2.
        indices.append(static_cast<int32_t>(std::ceil(h / m_stepAngle - 0.5)));
    }
    // getInstanceCount takes the last entry as the largest, and isContiguousFromZero compares by
    // position, so both need this order.
    sortIndicesAscending(indices);
    return true;
}

int32_t featPatternGeomCircleC::getInstanceCount() const {
    // A numbering that failed half way is no numbering: it counts nothing.
    pageMemC<int32_t> indices;
    if (!getInstanceIndices(indices) || indices.count() == 0) {
        return 0;
    }
    // Counts positions, gaps included: indices 0, 1, 3 give 4.
    return indices.at(indices.count() - 1) + 1;
}

bool featPatternGeomCircleC::isComplete(const pageMemC<int32_t>* indices) const {
    if (indices != nullptr) {
        // A list passed in is not sorted here, so it must already be ascending.
        return isContiguousFromZero(*indices);
    }
    pageMemC<int32_t> own;
    return getInstanceIndices(own) && isContiguousFromZero(own);
}
