// The small geometry of the feature unit: a sketch point placed in the model, and the foot of a
// point on a 2D line with the distance to it, as the axis and loop computations of features use
// them.
#pragma once

#include "model/meta/geometryValues.h"

/// The sketch point as the row vector (x, y, 0, 1) times the placement (rows 0 to 2 the frame's
/// axes, row 3 its origin); the first three components.
vec3d transformPlanePoint2d(const matrixC4x4<double>& placement, const vec2d& point);
/// The foot of the perpendicular from p on the infinite line through a and b:
/// a + ((p − a)·u) u with u = (b − a)/|b − a|. When a and b coincide the line is that one point,
/// and a is answered.
vec2d projectPointOnLine2d(const vec2d& p, const vec2d& a, const vec2d& b);
/// |p − projectPointOnLine2d(p, a, b)|: the distance of p from the line through a and b (from a
/// when they coincide).
double distancePointToLine2d(const vec2d& p, const vec2d& a, const vec2d& b);
