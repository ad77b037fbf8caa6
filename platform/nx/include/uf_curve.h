// Curves and points: lines, arcs and circles, ellipses, points, and their data. Arc and conic
// centres are in the frame of the record's matrix (absolute = R^T * centre); angles in radians.
#pragma once

#include "uf_defs.h"

extern "C" {

typedef struct UF_CURVE_line_s {
    double start_point[3];
    double end_point[3];
} UF_CURVE_line_t;

typedef struct UF_CURVE_arc_s {
    tag_t matrix_tag; /* a matrix object (UF_CSYS_create_matrix); rows X, Y, Z */
    double start_angle;
    double end_angle; /* a full circle runs 0 .. 2 pi */
    double arc_center[3];
    double radius;
} UF_CURVE_arc_t;

typedef struct UF_CURVE_conic_s {
    int conic_type; /* UF_CURVE_conic_ellipse */
    tag_t matrix_tag;
    double rotation_angle; /* of the major axis about the frame's Z */
    double start_param;
    double end_param;
    double center[3];
    double k1; /* semi-major axis */
    double k2; /* semi-minor axis */
} UF_CURVE_conic_t;

/* A line in the work part; zero length answers NX_ERR_CURVE_ZERO_LENGTH. */
int UF_CURVE_create_line(const UF_CURVE_line_t* line, tag_t* object);
/* An arc or circle in the work part; the matrix must be a matrix object. */
int UF_CURVE_create_arc(const UF_CURVE_arc_t* arc, tag_t* object);
/* An arc through three points (create_mode 1: from p1 through p2 to p3); collinear points
   answer NX_ERR_POINTS_COLLINEAR. */
int UF_CURVE_create_arc_thru_3pts(int create_mode, const double p1[3], const double p2[3],
                                  const double p3[3], tag_t* object);
int UF_CURVE_create_conic(const UF_CURVE_conic_t* conic, tag_t* object);
int UF_CURVE_create_point(const double point[3], tag_t* object);

int UF_CURVE_ask_point_data(tag_t point, double coordinates[3]);
/* A line, or a linear edge. */
int UF_CURVE_ask_line_data(tag_t line, UF_CURVE_line_t* data);
/* An arc, or a circular edge (its matrix is a matrix object of the edge's part). */
int UF_CURVE_ask_arc_data(tag_t arc, UF_CURVE_arc_t* data);

} // extern "C"
