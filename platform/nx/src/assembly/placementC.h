// Rigid placements of components: the axes of the child as rows in the parent's coordinates and
// its origin there, with composition, inversion, small rotations and the column form of the C
// interface's occurrence transforms.
#pragma once

#include "geom/vectorMath.h"

#include <array>

namespace nxstandin {

// A point p of the child is at origin + R^T p in the parent (R = matrix, rows X, Y, Z).
struct placementC {
    mat3T matrix = kIdentityMatrix;
    vec3T origin{};

    vec3T applyToPoint(const vec3T& p) const { return add(fromFrame(matrix, p), origin); }
    vec3T applyToVector(const vec3T& v) const { return fromFrame(matrix, v); }
};

/* outer after inner: a point of inner's child goes through inner, then through outer. */
placementC compose(const placementC& outer, const placementC& inner);
placementC inverse(const placementC& placement);

/* The rotation by the angle |w| (radians) about w, as a placement about the absolute origin. */
placementC rotationOf(const vec3T& w);

/* The 4x4 transform with the axes as columns and the translation in column 4. */
void toColumnForm(const placementC& placement, double transform[4][4]);

/* True when every value of the two placements differs by at most tolerance. */
bool isSamePlacement(const placementC& a, const placementC& b, double tolerance);

} // namespace nxstandin
