// Plain vector and 3x3 matrix arithmetic (rows X, Y, Z) for the C interface's matrix, vector
// and coordinate-system calls and the builders' frames.
#pragma once

#include "geom/geomPayloads.h"

#include <cmath>

namespace nxstandin {

inline vec3T add(const vec3T& a, const vec3T& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
inline vec3T sub(const vec3T& a, const vec3T& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
inline vec3T scale(const vec3T& a, double s) {
    return {a[0] * s, a[1] * s, a[2] * s};
}
inline double dot(const vec3T& a, const vec3T& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
inline vec3T cross(const vec3T& a, const vec3T& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double norm(const vec3T& a) {
    return std::sqrt(dot(a, a));
}
/* a / |a|; the zero vector stays zero. */
inline vec3T unit(const vec3T& a) {
    double n = norm(a);
    return n < 1e-300 ? vec3T{0, 0, 0} : scale(a, 1.0 / n);
}

inline vec3T row(const mat3T& m, int r) {
    return {m[3 * r], m[3 * r + 1], m[3 * r + 2]};
}
inline mat3T fromRows(const vec3T& x, const vec3T& y, const vec3T& z) {
    return {x[0], x[1], x[2], y[0], y[1], y[2], z[0], z[1], z[2]};
}
/* R * v: absolute coordinates to frame coordinates. */
inline vec3T toFrame(const mat3T& m, const vec3T& v) {
    return {dot(row(m, 0), v), dot(row(m, 1), v), dot(row(m, 2), v)};
}
/* R^T * v: frame coordinates to absolute coordinates. */
inline vec3T fromFrame(const mat3T& m, const vec3T& v) {
    return add(add(scale(row(m, 0), v[0]), scale(row(m, 1), v[1])), scale(row(m, 2), v[2]));
}

/* True when the rows are unit vectors at right angles forming a right-handed frame, within
   tolerance. */
bool isOrthonormal(const mat3T& m, double tolerance);

/* The frame whose X is x, whose Y is y made perpendicular to x, and whose Z is X x Y; false
   (and m untouched) when x is zero or y is parallel to it. */
bool frameFromXY(const vec3T& x, const vec3T& y, mat3T& m);

/* A frame with Z along z and X along the projection of x (or any perpendicular when x is
   parallel to z); false when z is zero. */
bool frameFromZX(const vec3T& z, const vec3T& x, mat3T& m);

} // namespace nxstandin
