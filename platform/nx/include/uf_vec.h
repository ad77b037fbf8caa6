// Vector arithmetic.
#pragma once

#include "uf_defs.h"

extern "C" {

/* Signed distance of point from the plane through plane_point with that normal (positive on
   the normal's side). */
int UF_VEC3_distance_to_plane(const double point[3], const double plane_point[3],
                              const double plane_normal[3], double tolerance, double* distance);
void UF_VEC3_midpt(const double a[3], const double b[3], double midpoint[3]);

} // extern "C"
