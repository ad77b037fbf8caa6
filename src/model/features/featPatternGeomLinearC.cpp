// featPatternGeomLinearC: the detection of a linear layout and the numbering of its instances
// (see featPatternGeomLinearC.h).

#include "model/features/featPatternGeomLinearC.h"

#include "model/features/patternStepApproximation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

// The angle of the vector in degrees in [0, 360), snapped to a whole degree within 1e-6.
double snappedDegrees(const vec2d& v) {
    double degrees = std::atan2(v.y, v.x) * 180.0 / std::numbers::pi;
    if (degrees > 360.0) {
        degrees -= 360.0;
    }
    if (degrees < 0.0) {
        degrees += 360.0;
    }
    const double whole = std::floor(degrees);
    const double fraction = degrees - whole;
    if (fraction < 1e-6) {
        return whole;
    }
    if (fraction > 0.999999) {
        // A direction a hair below the x axis snaps onto it, as one a hair above does: 360 is
        // that direction, and as 360 it would count as the far end of the points' spread.
        return whole + 1.0 >= 360.0 ? 0.0 : whole + 1.0;
    }
    return degrees;
}

// The unit vector at the angle; exact along the axes, where the cosine or sine of the angle in
// radians is a rounding error away from 0 (cos 90° gives 6e-17): a grid along the axes then
// steps along them exactly.
vec2d unitAt(double degrees) {
    const double quarters = degrees / 90.0;
    if (quarters == std::floor(quarters) && std::fabs(quarters) < 1e6) {
        static const vec2d kAxes[4] = {{1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}, {0.0, -1.0}};
        const int64_t quarter = static_cast<int64_t>(quarters) % 4;
        return kAxes[quarter < 0 ? quarter + 4 : quarter];
    }
    const double radians = degrees * std::numbers::pi / 180.0;
    return {std::cos(radians), std::sin(radians)};
}

// The count of positions for the extent at the spacing (one position for a spacing of 0).
int32_t positions(double extent, double spacing) {
    const double quotient = spacing > 0.0 ? extent / spacing : 0.0;
    return static_cast<int32_t>(quotient + 0.5 + 1.0);
}

} // namespace

featPatternGeomLinearC::featPatternGeomLinearC(m3dFeatGenC& pattern, int32_t includesBasePoint)
    : featPatternGeomDetectionBaseC(pattern, includesBasePoint) {}

void featPatternGeomLinearC::reset() {
    m_spacing1 = 1.0;
    m_spacing2 = 1.0;
    m_detected = 0;
}

bool featPatternGeomLinearC::detect() {
    m_detected = 0;
    if (m_includesBasePoint == 0 || m_hasRotationCentre == 1 || m_points.count() < 2) {
        return false;
    }
    const vec2d base = m_points.at(0);
    const uint64_t k = m_points.count() - 1;
    std::vector<double> angles;
    for (uint64_t i = m_points.count(); i-- > 1;) {
        angles.push_back(snappedDegrees(m_points.at(i) - base));
    }
    std::sort(angles.begin(), angles.end());
    double d = angles.front();
    double e = angles.back();
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        if (angles[i + 1] - angles[i] > 180.0) {
            d = angles[i];
            e = angles[i + 1];
            break;
        }
    }
    const double spread = std::fabs(d - e);
    if (spread < 1e-6 || (179.999999 < spread && spread < 180.000001)) {
        e = d + 90.0;
    }
    m_direction1 = unitAt(d);
    m_direction2 = unitAt(e);
    double extent1 = 0.0;
    double extent2 = 0.0;
    m_spacing1 = computeSpacing(m_direction2, m_direction1, &extent1);
    if (m_spacing1 < 0.0) {
        return false;
    }
    m_spacing2 = computeSpacing(m_direction1, m_direction2, &extent2);
    if (m_spacing2 < 0.0) {
        return false;
    }
    if ((0.0 < m_spacing1 && m_spacing1 < 1e-6) || (0.0 < m_spacing2 && m_spacing2 < 1e-6)) {
        return false;
    }
    const double limit = 4.0 * static_cast<double>(k);
    if ((m_spacing1 > 0.0 && extent1 / m_spacing1 > limit) ||
        (m_spacing2 > 0.0 && extent2 / m_spacing2 > limit)) {
        return false;
    }
    m_count1 = positions(extent1, m_spacing1);
    m_count2 = positions(extent2, m_spacing2);
    if (m_count1 > limit || m_count2 > limit) {
        return false;
    }
    m_detected = 1;
    return true;
}

double featPatternGeomLinearC::computeSpacing(const vec2d& project, const vec2d& measure,
                                              double* extent) const {
    const vec2d base = m_points.at(0);
    const double denominator = project.y * measure.x - measure.y * project.x;
    std::vector<double> distances;
    for (uint64_t i = m_points.count(); i-- > 1;) {
        const vec2d q = m_points.at(i) - base;
        vec2d foot = q;
        if (std::fabs(denominator) >= 1e-16) {
            foot = measure * ((project.y * q.x - q.y * project.x) / denominator);
        }
        const double along = foot.x * measure.x + foot.y * measure.y;
        if (along < -1e-6) {
            return -1.0;
        }
        distances.push_back(along);
    }
    std::sort(distances.begin(), distances.end());
    *extent = distances.empty() ? 0.0 : distances.back();
    return patternSteps::approximateCommonStep(distances.data(),
                                               static_cast<int32_t>(distances.size()));
}

bool featPatternGeomLinearC::getInstanceIndices(pageMemC<int32_t>& indices) const {
    if (m_detected == 0) {
        return false;
    }
    indices.resize(0);
    indices.append(0);
    const vec2d base = m_points.at(0);
    for (uint64_t i = m_points.count(); i-- > 1;) {
        const vec2d q = m_points.at(i);
        const double u =
            patternSteps::lineIntersectionDistance(base, m_direction2, m_direction1, q);
        const double v =
            patternSteps::lineIntersectionDistance(base, m_direction1, m_direction2, q);
        const int32_t along1 = m_spacing1 > 0.0 ? static_cast<int32_t>(u / m_spacing1 + 0.5) : 0;
        const int32_t along2 = m_spacing2 > 0.0 ? static_cast<int32_t>(v / m_spacing2 + 0.5) : 0;
        indices.append(along1 + along2 * m_count1);
    }
    sortIndicesAscending(indices);
    return true;
}

bool featPatternGeomLinearC::isComplete(const pageMemC<int32_t>* indices) const {
    if (indices != nullptr) {
        return isContiguousFromZero(*indices);
    }
    pageMemC<int32_t> own;
    return getInstanceIndices(own) && isContiguousFromZero(own);
}
