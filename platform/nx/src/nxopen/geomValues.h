// Conversions between the object interface's value types and the geometry layer's vectors, and
// the system expressions builders own.
#pragma once

#include "NXOpen/NXMathTypes.h"
#include "geom/geomPayloads.h"
#include "session/sessionC.h"

#include <string>

namespace NXOpen {
class Expression;
}

namespace nxstandin {

inline vec3T toVec3(const NXOpen::Point3d& p) {
    return {p.X, p.Y, p.Z};
}
inline vec3T toVec3(const NXOpen::Vector3d& v) {
    return {v.X, v.Y, v.Z};
}
inline NXOpen::Point3d toPoint3d(const vec3T& v) {
    return {v[0], v[1], v[2]};
}
inline NXOpen::Vector3d toVector3d(const vec3T& v) {
    return {v[0], v[1], v[2]};
}
inline mat3T toMat3(const NXOpen::Matrix3x3& m) {
    return {m.Xx, m.Xy, m.Xz, m.Yx, m.Yy, m.Yz, m.Zx, m.Zy, m.Zz};
}
inline NXOpen::Matrix3x3 toMatrix3x3(const mat3T& m) {
    return {m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]};
}

// What a builder's value measures: a length (in the part's unit), an angle (degrees) or a count
// (no unit).
enum class valueKindE { Length, Angle, Count };

/* A new system expression ("p<n>") of the part with that right-hand side, for a builder, with
   the unit of its kind. */
NXOpen::Expression* builderExpression(sessionC& session, tag_t part, const std::string& rhs,
                                      valueKindE kind = valueKindE::Length);

} // namespace nxstandin
