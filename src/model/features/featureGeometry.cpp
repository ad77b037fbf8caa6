// The small geometry of the feature unit (see featureGeometry.h).

#include "model/features/featureGeometry.h"

#include <cmath>

namespace {} // namespace

vec3d transformPlanePoint2d(const matrixC4x4<double>& placement, const vec2d& point) {
    return transformPoint(vec3d(point.x, point.y, 0.0), placement);
}

vec2d projectPointOnLine2d(const vec2d& p, const vec2d& a, const vec2d& b) {
    const vec2d along = b - a;
    const double length = std::sqrt(dot2d(along, along));
    if (!(length > 0.0)) {
        // No direction to drop a perpendicular on: dividing by the length would give NaN.
        return a;
    }
    const vec2d u = along * (1.0 / length);
    return a + u * dot2d(p - a, u);
}

double distancePointToLine2d(const vec2d& p, const vec2d& a, const vec2d& b) {
    const vec2d offset = p - projectPointOnLine2d(p, a, b);
    return std::sqrt(dot2d(offset, offset));
}
