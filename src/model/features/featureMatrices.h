// The matrices of the feature rewrites: the turn about an axis through the origin, the
// reflection in a plane, and a point's distance from a plane and its foot on it.
#pragma once

#include "model/meta/geometryValues.h"

/// The 4x4 turn by the angle (degrees) about the axis (x, y, z) through the origin, right-handed,
/// for points as rows (p · R): with the axis normalised, c = cos a, s = sin a, the rows of the
/// upper block are (x² + (1 − x²)c, xy(1 − c) + zs, xz(1 − c) − ys), (xy(1 − c) − zs,
/// y² + (1 − y²)c, yz(1 − c) + xs), (xz(1 − c) + ys, yz(1 − c) − xs, z² + (1 − z²)c); row and
/// column 3 those of the identity. An axis shorter than 1e-12 has no direction: the identity.
mat4x4d makeAxisRotationMatrix(double x, double y, double z, double degrees);

// The plane through the point with the normal; the normal is normalised first. A normal shorter
// than 1e-12 defines no plane: the reflection is then the identity, the distance 0 and the foot
// the point itself.

/// The reflection in the plane: upper block δij − 2 Ni Nj, origin row 2 (P · N) N, so that
/// p · M = p − 2 ((p − P) · N) N.
mat4x4d makeMirrorMatrix(const vec3d& planePoint, const vec3d& normal);
/// |(Q − P) · N|.
double distanceToPlane(const vec3d& planePoint, const vec3d& normal, const vec3d& point);
/// Q − ((Q − P) · N) N.
vec3d projectOntoPlane(const vec3d& planePoint, const vec3d& normal, const vec3d& point);
