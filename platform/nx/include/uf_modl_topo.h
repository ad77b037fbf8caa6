// Bodies, faces and edges: topology in NX's order (faces and edges as TopExp orders them, no
// seam edges, a full circle one edge), classification, face data and measurements.
#pragma once

#include "uf_defs.h"

/* One hit of a traced ray: the point, the face's outward normal there, the face and body. */
typedef struct UF_MODL_ray_hit_point_info_s {
    double hit_point[3];
    double hit_normal[3];
    tag_t hit_face;
    tag_t hit_body;
} UF_MODL_ray_hit_point_info_t, *UF_MODL_ray_hit_point_info_p_t;

/* One place where two objects meet: object_type UF_MODL_INTERSECT_POINT (point: the point,
   object: a new point object) or UF_MODL_INTERSECT_CURVE (point: the curve's start, object: a
   new line, arc or ellipse, NULL_TAG for a free-form curve). New objects go to the work part. */
typedef struct UF_MODL_intersect_info_s {
    int object_type;
    double point[3];
    tag_t object;
} UF_MODL_intersect_info_t;

extern "C" {

int UF_MODL_ask_body_faces(tag_t body, uf_list_p_t* faces);
int UF_MODL_ask_body_edges(tag_t body, uf_list_p_t* edges);
/* UF_MODL_SOLID_BODY or UF_MODL_SHEET_BODY. */
int UF_MODL_ask_body_type(tag_t body, int* type);
int UF_MODL_ask_face_body(tag_t face, tag_t* body);
int UF_MODL_ask_face_edges(tag_t face, uf_list_p_t* edges);
int UF_MODL_ask_edge_faces(tag_t edge, uf_list_p_t* faces);

/* UF_MODL_PLANAR_FACE, UF_MODL_CYLINDRICAL_FACE ... */
int UF_MODL_ask_face_type(tag_t face, int* type);
/* Type, a point and direction, the bounding box (min x y z, max x y z), radius and radius data,
   and norm_dir (+1 when the face normal agrees with the surface normal, -1 when reversed).
   Plane: a point of the plane and its normal. Cylinder: the axis point at the middle of the
   face's axial extent, the unit axis, the radius. Cone: the axis point at the middle of the
   axial extent, the axis towards the apex, the radius there, the half angle. Sphere: centre
   and radius. Torus: centre, axis, major radius, minor radius. */
int UF_MODL_ask_face_data(tag_t face, int* type, double point[3], double dir[3], double box[6],
                          double* radius, double* rad_data, int* norm_dir);
/* The surface parameters and the point of the face nearest to ref_pnt. */
int UF_MODL_ask_face_parm(tag_t face, const double ref_pnt[3], double parm[2], double face_pnt[3]);
/* u min, u max, v min, v max of the face. */
int UF_MODL_ask_face_uv_minmax(tag_t face, double uv_min_max[4]);
/* Point, first and second derivatives, unit normal (face-oriented) and principal radii at
   the surface parameters. */
int UF_MODL_ask_face_props(tag_t face, const double param[2], double point[3], double u1[3],
                           double v1[3], double u2[3], double v2[3], double unit_norm[3],
                           double radii[2]);
/* The smallest radius of curvature: a cylinder's radius; for a cone the radius at the face's
   boundary point nearest the apex; a sphere's radius; a torus's minor radius. num_radii is 0
   for a face without curvature. */
int UF_MODL_ask_face_min_radii(tag_t face, int* num_radii, double radii[2], double positions[6],
                               double params[4]);

/* UF_MODL_LINEAR_EDGE, UF_MODL_CIRCULAR_EDGE ... */
int UF_MODL_ask_edge_type(tag_t edge, int* type);
/* The end points of an edge: count 2 for an open edge, 1 for a closed one. */
int UF_MODL_ask_edge_verts(tag_t edge, double point1[3], double point2[3], int* count);
/* A new curve object (line, arc, ellipse) of the edge's geometry in the edge's part. */
int UF_MODL_create_curve_from_edge(tag_t edge, tag_t* curve);
/* The point of a curve or edge nearest to ref_pnt and its parameter scaled to 0..1. */
int UF_MODL_ask_curve_parm(tag_t curve, const double ref_pnt[3], double* parm, double point[3]);

/* Tight box of a body, face or edge: min x y z, max x y z. */
int UF_MODL_ask_bounding_box(tag_t object, double box[6]);
/* Mass properties of solid bodies (type 1) in units UF_MODL_pounds_inches ...
   UF_MODL_kilograms_millimeters, the bodies' own part unit (mm or inch) applied first; density
   > 0 overrides the bodies' densities (in the units' mass per length cubed). mass_props: [0]
   area, [1] volume, [2] mass, [3..5] centre of mass, [12..14] moments about the centre of mass,
   [19..21] the off-diagonal terms yz, xz, xy of the inertia tensor there, [46] density; the other
   slots 0. accuracy and acc_value are the caller's request and stay as given; statistics holds
   error estimates: [0] area, [1] volume, [2] mass, [3] radius of gyration, [4..6] centre of
   mass, the other slots 0. */
int UF_MODL_ask_mass_props_3d(tag_t* objects, int num_objects, int type, int units, double density,
                              int accuracy, double* acc_value, double* mass_props,
                              double* statistics);
/* Densities in units UF_MODL_pounds_inches (lb/in^3) ... UF_MODL_kilograms_meters (kg/m^3). */
int UF_MODL_set_body_density(tag_t body, int units, double density);
int UF_MODL_ask_body_density(tag_t body, int units, double* density);
int UF_MODL_ask_default_density(int units, double* density);

/* Traces the ray from origin along direction (both mapped by transform, a 4 x 4 matrix in
   column form with the translation in the fourth column; NULL for none) through the bodies:
   the hits nearest first, at most num_desired, in an NX-allocated array (NULL for none). */
int UF_MODL_trace_a_ray(int num_bodies, const tag_t* bodies, const double origin[3],
                        const double direction[3], const double transform[16], int num_desired,
                        int* num_results, UF_MODL_ray_hit_point_info_p_t* hit_list);
/* The minimum distance between two objects (points, curves, bodies, faces, edges, datums) and
   the nearest point on each; an object NULL_TAG with its guess given stands for the guess
   point. */
int UF_MODL_ask_minimum_dist_3(int opt_level, tag_t object1, tag_t object2, int guess1_given,
                               const double guess1[3], int guess2_given, const double guess2[3],
                               double* min_dist, double pt_on_obj1[3], double pt_on_obj2[3],
                               double* accuracy);
/* How each tool body meets the target body, all solid bodies of one part: results[i] 1 when
   they share volume (interference), 2 when they are apart, 3 when they only touch (come within
   the part's modelling distance tolerance, in the part's unit). A sheet body, or a tool of
   another part, answers NX_ERR_WRONG_OBJECT_TYPE. */
int UF_MODL_check_interference(tag_t target, int num_tools, tag_t* tools, int* results);
/* Where two objects meet within tolerance, as an NX-allocated array (NULL for none). */
int UF_MODL_intersect_objects(tag_t object1, tag_t object2, double tolerance,
                              int* num_intersections, UF_MODL_intersect_info_t** intersections);

} // extern "C"
