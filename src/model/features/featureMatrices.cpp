// The rotation, reflection and plane arithmetic of the feature rewrites (see featureMatrices.h).

#include "model/features/featureMatrices.h"

#include "model/m3d/matrixC4x4.h"

#include <cmath>

namespace {

constexpr double kShortest = 1e-12;

// The unit normal; false when the vector is too short to have a direction.
bool unitOf(const vec3d& v, vec3d& unit) {
    const double length = vectorLength(v);
    if (!(length >= kShortest)) {
        return false;
    }
    unit = scaledVector(v, 1.0 / length);
    return true;
}

} // namespace

mat4x4d makeAxisRotationMatrix(double x, double y, double z, double degrees) {
    mat4x4d r = mat4x4d::identity();
    vec3d axis;
    if (!unitOf(vec3d(x, y, z), axis)) {
        return r;
    }
    const double a = degrees * 3.141592653589793 / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double t = 1.0 - c;
    x = axis.x;
    y = axis.y;
    z = axis.z;
    r.m[0][0] = x * x + (1.0 - x * x) * c;
    r.m[0][1] = x * y * t + z * s;
    r.m[0][2] = x * z * t - y * s;
    r.m[1][0] = x * y * t - z * s;
    r.m[1][1] = y * y + (1.0 - y * y) * c;
    r.m[1][2] = y * z * t + x * s;
    r.m[2][0] = x * z * t + y * s;
    r.m[2][1] = y * z * t - x * s;
    r.m[2][2] = z * z + (1.0 - z * z) * c;
    return r;
}

mat4x4d makeMirrorMatrix(const vec3d& planePoint, const vec3d& normal) {
    mat4x4d m = mat4x4d::identity();
    vec3d n;
    if (!unitOf(normal, n)) {
        return m;
    }
    const double u[3] = {n.x, n.y, n.z};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            m.m[i][j] = (i == j ? 1.0 : 0.0) - 2.0 * u[i] * u[j];
        }
    }
    const double d = 2.0 * dot3(planePoint, n);
    for (int j = 0; j < 3; ++j) {
        m.m[3][j] = d * u[j];
    }
    return m;
}

double distanceToPlane(const vec3d& planePoint, const vec3d& normal, const vec3d& point) {
    vec3d n;
    if (!unitOf(normal, n)) {
        return 0.0;
    }
    return std::fabs(dot3(point - planePoint, n));
}

vec3d projectOntoPlane(const vec3d& planePoint, const vec3d& normal, const vec3d& point) {
    vec3d n;
    if (!unitOf(normal, n)) {
        return point;
    }
    return point - scaledVector(n, dot3(point - planePoint, n));
}
