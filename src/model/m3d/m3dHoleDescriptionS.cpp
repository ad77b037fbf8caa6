// m3dHoleDescriptionS: the reversal of a hole record, the projection of a profile point on the
// hole axis and the reduction of a row of profile points to segments (see
// m3dHoleDescriptionS.h).

#include "model/m3d/m3dHoleDescriptionS.h"

#include "model/m3d/matrixC4x4.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Axial lengths and radius differences below this count as none.
constexpr double kProfileTolerance = 1e-6;

// The kind of the segment from p0 to p1 with axial length x: radial faces first, so that a
// face of no length is a step whatever its radii.
int32_t segmentKind(const holeProfilePointS& p0, const holeProfilePointS& p1, double x) {
    if (x < kProfileTolerance) {
        return p1.radius > p0.radius ? 0 : 1;
    }
    if (std::fabs(p0.radius - p1.radius) < kProfileTolerance) {
        return 2;
    }
    return p0.radius > p1.radius ? 3 : 4;
}

} // namespace

void m3dHoleDescriptionS::reverse() {
    startPoint = addVectors(startPoint, scaledVector(direction, depth));
    direction = negatedVector(direction);
    orientation = negatedVector(orientation);
    std::swap(counterbore, endCounterbore);
    std::swap(counterboreDepth, endCounterboreDepth);
    std::swap(counterboreRadius, endCounterboreRadius);
    std::swap(countersink, endCountersink);
    std::swap(countersinkDepth, endCountersinkDepth);
    std::swap(countersinkAngle, endCountersinkAngle);
}

holeProfilePointS& m3dHoleDescriptionS::projectToAxis(holeProfilePointS& out,
                                                      const vectorC2d<double>& p,
                                                      const vectorC2d<double>& origin,
                                                      const vectorC2d<double>& axisDirection) {
    const vec2d& d = axisDirection;
    out.point = p;
    out.foot = origin + d * (dot2d(p - origin, d) / dot2d(d, d));
    out.axialPosition = dot2d(out.foot - origin, d) / std::sqrt(dot2d(d, d));
    const vec2d across = p - out.foot;
    out.radius = std::sqrt(dot2d(across, across));
    out.side = d.y * across.x - d.x * across.y;
    return out;
}

int32_t m3dHoleDescriptionS::segmentProfile(int32_t capacity, pageMemC<holeProfilePointS>& points,
                                            int32_t kinds[], double lengths[], double radii[],
                                            double angles[]) {
    std::fill(kinds, kinds + capacity, -1);
    std::fill(lengths, lengths + capacity, -1.0);
    std::fill(radii, radii + capacity, -1.0);
    std::fill(angles, angles + capacity, -1.0);
    if (points.count() > static_cast<uint64_t>(capacity)) {
        return -1;
    }
    int32_t n = 0;
    while (points.count() >= 2) {
        const holeProfilePointS p0 = points.at(0);
        const holeProfilePointS& p1 = points.at(1);
        const double x = p1.axialPosition - p0.axialPosition;
        if (x < -kProfileTolerance) {
            return -1; // the profile runs backwards along the axis
        }
        radii[n] = std::max(p0.radius, p1.radius);
        lengths[n] = x;
        angles[n] = std::fabs(std::atan2(p1.radius - p0.radius, x)) * 360.0 / M_PI;
        kinds[n] = segmentKind(p0, p1, x);
        ++n;
        points.removeAt(0);
    }
    return n;
}
