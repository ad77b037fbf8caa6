// Matrix and coordinate-system objects: 3x3 matrices stored as rows X, Y, Z.
#pragma once

#include "uf_defs.h"

extern "C" {

/* A matrix object in the work part; values must be orthonormal within 1e-8, else
   NX_ERR_MATRIX_NOT_ORTHONORMAL. */
int UF_CSYS_create_matrix(const double values[9], tag_t* matrix);
int UF_CSYS_ask_matrix_values(tag_t matrix, double values[9]);
/* A coordinate system at origin with the axes of the matrix object. */
int UF_CSYS_create_csys(const double origin[3], tag_t matrix, tag_t* csys);
/* A matrix object for an object's frame: a planar face (Z = its normal), a cylindrical or
   conical face (Z = its axis), a datum plane, an arc or circular edge, a coordinate system.
   Other objects answer NX_ERR_NO_MATRIX_OF_OBJECT. */
int UF_CSYS_ask_matrix_of_object(tag_t object, tag_t* matrix);
/* Maps a point between the display part's absolute coordinates (UF_CSYS_ROOT_COORDS) and the
   work part's (UF_CSYS_WORK_COORDS) through the work occurrence's transform. */
int UF_CSYS_map_point(int input_csys, const double input[3], int output_csys, double output[3]);

} // extern "C"
