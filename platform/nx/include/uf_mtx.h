// Matrix arithmetic: 3x3 matrices as rows X, Y, Z, 4x4 matrices as 16 doubles.
#pragma once

#include "uf_defs.h"

extern "C" {

/* Rows X (x normalised), Y (y made perpendicular to X, normalised), Z = X x Y; answers
   NX_ERR_INVALID_ARGUMENT when x is zero or y parallel to it. */
int UF_MTX3_initialize(const double x[3], const double y[3], double matrix[9]);
/* Makes the rows orthonormal (X kept in direction, Y made perpendicular, Z = X x Y). */
int UF_MTX3_ortho_normalize(double matrix[9]);
void UF_MTX4_identity(double matrix[16]);

} // extern "C"
