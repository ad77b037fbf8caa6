// The matrix arithmetic of feature patterns: translations, the turn about a frame's z axis, the
// product in the order points go through, a placement read without creating it, and a model
// point seen in a frame's plane coordinates.
#pragma once

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjectC.h"

#include <cstdint>

namespace patternGeometry {

/// The identity with row 3 = (v, 1): moves every point by v.
mat4x4d translation(const vec3d& v);
/// The turn by theta (radians) about the z axis, x towards y: rows (cos, sin), (-sin, cos).
mat4x4d rotationAboutZ(double theta);
/// first · second for row vectors: a point goes through first, then through second.
mat4x4d product(const mat4x4d& first, const mat4x4d& second);
/// The object's "MAT" child as a placement, the identity when it is missing or does not hold
/// exactly 16 numbers; nothing is created.
mat4x4d placementOf(const metaObjectC& object);
/// The point's coordinates along the frame's X and Y rows, measured from its origin (row 3):
/// where the point's foot on the frame's plane lies in the plane's 2D coordinates.
vec2d planeCoordinates(const mat4x4d& frame, const vec3d& point);
/// Row index of the frame as a vector (0 to 2: X, Y, normal; 3: origin).
vec3d row(const mat4x4d& frame, int32_t index);

} // namespace patternGeometry
