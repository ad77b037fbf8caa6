// Faceted models of solid bodies: faceting with parameters, the association with the body,
// and walking the facets (triangles) of a model or of one face of it. Facet and face ids start
// at -1 and the walks end at -1.
#pragma once

#include "uf_defs.h"

/* How finely a body is faceted; UF_FACET_ask_default_parameters fills NX's defaults. */
typedef struct UF_FACET_parameters_s {
    int max_facet_edges; /* 3: triangles */
    logical specify_surface_tolerance;
    double surface_dist_tolerance;    /* mm */
    double surface_angular_tolerance; /* radians */
    logical specify_curve_tolerance;
    double curve_dist_tolerance;
    double curve_angular_tolerance;
    logical specify_max_facet_size;
    double max_facet_size;
    logical specify_parameters; /* the surface and curve tolerances are the caller's */
} UF_FACET_parameters_t, *UF_FACET_parameters_p_t;

extern "C" {

int UF_FACET_ask_default_parameters(UF_FACET_parameters_p_t parameters);
/* A new faceted model of the body of solid (a body or one of its faces), associated with the
   body; parameters NULL for the defaults. */
int UF_FACET_facet_solid(tag_t solid, const UF_FACET_parameters_t* parameters, tag_t* model);
/* The model keeps its facets but no longer belongs to its body. */
int UF_FACET_disassoc_from_solid(tag_t model);
/* The models associated with the body of solid (a body or face), in creation order, in an
   NX-allocated array (NULL for none). */
int UF_FACET_ask_models_of_solid(tag_t solid, int* count, tag_t** models);
/* The body a model belongs to, NULL_TAG when none. */
int UF_FACET_ask_available_solid(tag_t model, tag_t* solid);
int UF_FACET_ask_max_facet_verts(tag_t model, int* max_verts);
/* The facet after facet_id (-1: the first); -1 after the last. */
int UF_FACET_cycle_facets(tag_t model, int* facet_id);
/* The id of a face of the model's body within the model, -1 when the model has none. */
int UF_FACET_ask_face_id_of_solid_face(tag_t model, tag_t face, int* face_id);
/* The facet of face face_id after facet_id (-1: the first); -1 after its last. */
int UF_FACET_cycle_facets_in_face(tag_t model, int face_id, int* facet_id);
/* The vertices (or their unit normals) of a facet, in order. */
int UF_FACET_ask_vertices_of_facet(tag_t model, int facet_id, int* num_vertices,
                                   double vertices[][3]);
int UF_FACET_ask_normals_of_facet(tag_t model, int facet_id, int* num_normals, double normals[][3]);

} // extern "C"
