// Conversions between the stand-in's plain vectors and matrices and Open CASCADE's gp types.
#pragma once

#include "geom/geomPayloads.h"

#include <gp_Ax2.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

namespace nxstandin {

inline gp_Pnt toPnt(const vec3T& v) {
    return gp_Pnt(v[0], v[1], v[2]);
}
inline gp_Vec toVec(const vec3T& v) {
    return gp_Vec(v[0], v[1], v[2]);
}
inline vec3T toVec3(const gp_XYZ& p) {
    return {p.X(), p.Y(), p.Z()};
}
inline vec3T toVec3(const gp_Pnt& p) {
    return toVec3(p.XYZ());
}
inline vec3T toVec3(const gp_Vec& v) {
    return toVec3(v.XYZ());
}
inline vec3T toVec3(const gp_Dir& d) {
    return toVec3(d.XYZ());
}

/* The unit direction of v; a vector shorter than 1e-12 throws code with the detail what. */
gp_Dir toDir(const vec3T& v, int code, const char* what);

/* The frame of a matrix (rows X, Y, Z) placed at origin (absolute coordinates). */
gp_Ax2 frameOf(const mat3T& matrix, const vec3T& origin);

/* Rows X, Y, Z of a frame. */
mat3T matrixOf(const gp_Ax2& frame);

/* The move of a placement: a point p goes to origin + R^T p (R = matrix, rows X, Y, Z). */
inline gp_Trsf placementMove(const mat3T& m, const vec3T& o) {
    gp_Trsf move;
    move.SetValues(m[0], m[3], m[6], o[0], m[1], m[4], m[7], o[1], m[2], m[5], m[8], o[2]);
    return move;
}

} // namespace nxstandin
