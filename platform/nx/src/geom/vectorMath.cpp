// Frames from axes and the orthonormality check of matrices.
#include "geom/vectorMath.h"

namespace nxstandin {

bool isOrthonormal(const mat3T& m, double tolerance) {
    vec3T x = row(m, 0);
    vec3T y = row(m, 1);
    vec3T z = row(m, 2);
    return std::fabs(norm(x) - 1.0) <= tolerance && std::fabs(norm(y) - 1.0) <= tolerance &&
           std::fabs(norm(z) - 1.0) <= tolerance && std::fabs(dot(x, y)) <= tolerance &&
           std::fabs(dot(y, z)) <= tolerance && std::fabs(dot(z, x)) <= tolerance &&
           norm(sub(cross(x, y), z)) <= 10 * tolerance;
}

bool frameFromXY(const vec3T& x, const vec3T& y, mat3T& m) {
    vec3T ux = unit(x);
    vec3T z = unit(cross(ux, y));
    if (norm(ux) == 0.0 || norm(z) == 0.0) {
        return false;
    }
    m = fromRows(ux, cross(z, ux), z);
    return true;
}

bool frameFromZX(const vec3T& z, const vec3T& x, mat3T& m) {
    vec3T uz = unit(z);
    if (norm(uz) == 0.0) {
        return false;
    }
    vec3T ux = unit(sub(x, scale(uz, dot(x, uz))));
    if (norm(ux) < 1e-9) {
        // any axis perpendicular to z: the absolute axis least aligned with it
        vec3T pick = std::fabs(uz[0]) < 0.9 ? vec3T{1, 0, 0} : vec3T{0, 1, 0};
        ux = unit(sub(pick, scale(uz, dot(pick, uz))));
    }
    m = fromRows(ux, cross(uz, ux), uz);
    return true;
}

} // namespace nxstandin
