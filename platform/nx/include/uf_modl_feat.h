// Features: type, name, timestamp and place in the feature list, their bodies, faces, edges and
// objects, suppression, deletion and reordering (each of which rebuilds the bodies), datums,
// sections made of curves or edges.
// Lists a call returns are new lists the caller deletes (UF_MODL_delete_list); texts and arrays
// are NX-allocated and freed with UF_free.
#pragma once

#include "uf_defs.h"

/* One rule of a section: its type (UF_SC_CURVE_DUMB_CURVES or UF_SC_EDGE_DUMB_EDGES) and the
   objects it names, an NX-allocated array (UF_allocate_memory) that UF_MODL_free_section_data
   frees. UF_MODL_create_section copies the tags and keeps no pointer into the record.
   Callers allocate sizeof(UF_SC_input_data_t) per record. */
typedef struct UF_SC_input_data_s {
    int input_type;
    int num_objects;
    tag_t* objects;
} UF_SC_input_data_t;

/* The rules of a section. rule_types and rules are NX-allocated arrays of num_rules entries
   (UF_allocate_memory); UF_MODL_free_section_data frees them with each rule's objects. */
typedef struct UF_SC_section_data_s {
    int num_rules;
    int* rule_types;
    UF_SC_input_data_t* rules;
    double chaining_tolerance; /* 0: the work part's modelling tolerance */
    double distance_tolerance;
    double angle_tolerance; /* degrees */
} UF_SC_section_data_t;

/* A symbolic thread: NX's record, texts as NX takes them ("10", "1.25"). */
typedef struct UF_MODL_symb_thread_data_s {
    tag_t cyl_face;   /* the cylindrical face that carries the thread */
    tag_t start_face; /* a planar face or datum plane where it starts */
    double axis_direction[3];
    int include_instances;
    int rotation;    /* 1 right hand, 2 left hand */
    int length_flag; /* 1: the thread runs the face's full length */
    int tapered;
    int num_starts;
    const char* length;
    const char* form;
    const char* method; /* "Cut", "Rolled" ... */
    const char* callout;
    const char* major_dia;
    const char* minor_dia;
    const char* tapped_dia;
    const char* pitch;
    const char* angle;
    int internal_thread; /* 1 for a thread inside a hole */
} UF_MODL_symb_thread_data_t, *UF_MODL_symb_thread_data_p_t;

extern "C" {

/* "EXTRUDE", "REVOLVED", "SKETCH", "DATUM_PLANE" ... */
int UF_MODL_ask_feat_type(tag_t feature, char** type);
/* The feature's name as NX shows it: its custom name or type name, then "(<timestamp>)". */
int UF_MODL_ask_feat_name(tag_t feature, char** name);
/* The feature of an object: a datum's or sketch's feature, the feature that made a body, face
   or edge; NULL_TAG when none. */
int UF_MODL_ask_object_feat(tag_t object, tag_t* feature);
/* The objects a feature made (datum objects, sketches, coordinate systems). */
int UF_MODL_ask_feat_object(tag_t feature, int* count, tag_t** objects);
/* The body the feature made or changed; NULL_TAG when none. */
int UF_MODL_ask_feat_body(tag_t feature, tag_t* body);
/* The colour (rgb 0..1 of the palette entry) of the faces the feature made; faces of mixed
   colours, or none, answer NX_ERR_NO_SINGLE_COLOR. */
int UF_MODL_ask_feat_color(tag_t feature, double rgb[3]);
/* Faces and edges the feature made, in body order. */
int UF_MODL_ask_feat_faces(tag_t feature, uf_list_p_t* faces);
int UF_MODL_ask_feat_edges(tag_t feature, uf_list_p_t* edges);
/* The features that made a face or edge. */
int UF_MODL_ask_face_feats(tag_t face, uf_list_p_t* features);
int UF_MODL_ask_edge_feats(tag_t edge, uf_list_p_t* features);
/* The features of a body in creation order, the one that made it first. */
int UF_MODL_ask_body_feats(tag_t body, uf_list_p_t* features);

/* The last feature of the part's list (NULL_TAG when it has none), the feature after one
   (NULL_TAG after the last), and a feature's timestamp. */
int UF_MODL_ask_current_feature(tag_t part, tag_t* feature);
int UF_MODL_ask_next_feature(tag_t feature, tag_t* next);
int UF_MODL_ask_time_stamp_of_feature(tag_t feature, int* timestamp);
int UF_MODL_is_browseable_feature(tag_t feature, logical* browseable);
/* True for features that make or change solid geometry. */
int UF_MODL_is_body_feature(tag_t feature, logical* is_body_feature);
/* UF_NULLSIGN for a feature that made its body, UF_POSITIVE unite, UF_NEGATIVE subtract,
   UF_UNSIGNED intersect. */
int UF_MODL_ask_feature_boolean(tag_t feature, int* boolean);

int UF_MODL_ask_suppress_feature(tag_t feature, int* suppressed);
/* The suppressed features of the work part. */
int UF_MODL_ask_suppress_list(uf_list_p_t* features);
int UF_MODL_suppress_feature(uf_list_p_t features);
int UF_MODL_unsuppress_feature(uf_list_p_t features);
/* Deletes the features, every feature built from them and the objects they made. */
int UF_MODL_delete_feature(uf_list_p_t features);
/* Makes the bodies parameter-free: each body's features are replaced by one
   "UNPARAMETERIZED_FEATURE" holding the body as it is; the body, its faces and edges keep their
   tags. */
int UF_MODL_delete_body_parms(uf_list_p_t bodies);
/* Moves the features before (method 1) or after (method 2) the reference feature. */
int UF_MODL_reorder_feature(tag_t reference, uf_list_p_t features, int method);

/* The features the given features are built from (their parents not among them), each once,
   with their feature names: NX-allocated arrays (parents freed with UF_free, names with
   UF_free_string_array); both NULL when there are none. */
int UF_MODL_ask_references_of_features(tag_t* features, int n_features, tag_t** parents,
                                       char*** parent_names, int* n_parents);
/* Copies the features into the display part: each copy is a "BREP" feature of the solid its
   feature makes now, with no parents (so every entry of new_parents must be NULL_TAG; the
   transfer and parent modes are taken as NX takes them). Features pasted together with every
   other feature of their body (a block with its holes and blends) come as that body as it is
   now: one "BREP" feature, answered for each of them. Any other feature that makes no body of
   its own answers NX_ERR_FEATURE_PARAMETER and nothing is copied. new_features is an
   NX-allocated array of n_features tags. */
int UF_MODL_copy_paste_features(tag_t* features, int n_features, tag_t* parents, tag_t* new_parents,
                                int n_parents, int expression_transfer_mode, int parent_mode,
                                tag_t** new_features);
/* Moves features that keep their solid as BREP (imported, pasted, extracted, parameter-free)
   from one coordinate system to another (method 2): matrix holds the origin and rows X, Y, Z
   of the first system, then of the second; a point at coordinates p in the first ends at
   coordinates p in the second. Other features answer NX_ERR_FEATURE_PARAMETER. */
int UF_MODL_move_feature(uf_list_p_t features, int method, double matrix[24]);

/* A routine that positions a new UDF instance. */
typedef int (*UF_MODL_rpo_f_p_t)(tag_t udf_feature);
/* NX's own positioning routine, for registration around an instantiation; the stand-in
   positions nothing and answers 0. */
int UF_MODL_udf_rpo_menu(tag_t udf_feature);
/* Registers the positioning routine later instantiations use (a null routine answers
   NX_ERR_INVALID_ARGUMENT); unregistering leaves none. */
int UF_MODL_register_rpo_routine(UF_MODL_rpo_f_p_t routine);
int UF_MODL_unregister_rpo_routine(void);
/* The parents (the objects a "UDF_DEF" feature was defined on) and expressions of a UDF
   definition, each with its prompt: NX-allocated arrays (tags freed with UF_free, prompts with
   UF_free_string_array), NULL when there are none. Another feature answers
   NX_ERR_WRONG_OBJECT_TYPE. */
int UF_MODL_ask_udf_definition(tag_t feature, tag_t** parents, char*** parent_prompts,
                               int* num_parents, tag_t** expressions, char*** expression_prompts,
                               int* num_expressions);
/* Instantiates the UDF of the definition feature in the work part: a "UDF" feature that keeps
   the new parents (objects of the work part, one per parent), the right-hand side of each
   expression and the graphics file. When the definition names member features, the "UDF"
   feature contains copies of them built in the work part (suppressing it suppresses them); a
   member that fails to build answers NX_ERR_UDF_REPLAY_FAILED and leaves no feature. A
   definition without members gives a record only. NX_ERR_UDF_NO_WORK_PART without
   a work part, NX_ERR_UDF_PARENT_MISSING for a new parent of NULL_TAG, NX_ERR_UDF_CGM_NOT_FOUND
   when cgm_name is no file; parents or expressions other than the definition's answer
   NX_ERR_INVALID_ARGUMENT. */
int UF_MODL_create_instantiated_udf(tag_t feature, const char* cgm_name, tag_t* parents,
                                    tag_t* new_parents, int num_parents, tag_t* expressions,
                                    char** exp_rhs, int num_expressions, tag_t* new_udf);

/* Origin and direction of a datum axis (its feature or the axis object). */
int UF_MODL_ask_datum_axis_parms(tag_t datum_axis, double origin[3], double direction[3]);
/* Origin and normal of a datum plane (its feature or the plane object). */
int UF_MODL_ask_datum_plane(tag_t datum_plane, double origin[3], double normal[3]);

/* Records a "SYMBOLIC_THREAD" feature on the body of cyl_face (its geometry is unchanged). A
   face that is not cylindrical, a start that is neither a planar face nor a datum plane, a zero
   axis or a number text that is no number answer NX_ERR_THREAD_INPUT. */
int UF_MODL_create_symb_thread(UF_MODL_symb_thread_data_p_t thread, tag_t* thread_obj);
/* An instance set ("linear_iset") of the features: a grid of number_in_x by number_in_y copies
   along the work coordinate system's X and Y (texts evaluated as expressions), or
   ("circular_iset") number copies turned by angle degrees about the axis. Each place is an
   "INSTANCE" feature, the first being the features themselves; method is taken as NX takes
   it. */
int UF_MODL_create_linear_iset(int method, const char* number_in_x, const char* distance_x,
                               const char* number_in_y, const char* distance_y,
                               uf_list_p_t features, tag_t* iset);
int UF_MODL_create_circular_iset(int method, const double origin[3], const double direction[3],
                                 const char* number, const char* angle, uf_list_p_t features,
                                 tag_t* iset);
/* The INSTANCE features of an instance set in order (x outer, y inner). */
int UF_MODL_ask_instance(tag_t iset, uf_list_p_t* instances);
/* The instance set an instance, or a feature the set copies, belongs to; NULL_TAG when
   none. */
int UF_MODL_ask_instance_iset(tag_t feature, tag_t* iset);
/* A sheet body (type 70/0, body type UF_MODL_SHEET_BODY) of the work part made of one rational
   B-spline surface: num_poles_u x num_poles_v poles (u running fastest) of four doubles each,
   x·w, y·w, z·w and w, with num_poles + order knots per direction. The fix-up flags answer 0
   (nothing was changed). Counts, orders, knots or weights that make no surface answer
   NX_ERR_INVALID_ARGUMENT. */
int UF_MODL_create_bsurf(int num_poles_u, int num_poles_v, int order_u, int order_v,
                         const double* knot_u, const double* knot_v, const double* poles,
                         tag_t* bsurf_obj_id, int* knot_fixup, int* pole_fixup);
/* A feature set ("FSET") named name holding the features (feature sets among them) of one part,
   each once, at the end of its feature list; hide (non-zero) makes it not browseable. The set
   holds its members by reference: suppressing, rebuilding, saving and undo keep it. No feature,
   or features of more than one part, answer NX_ERR_INVALID_ARGUMENT. */
int UF_MODL_create_set_of_feature(char* name, tag_t* features, int number_of_feature, int hide,
                                  tag_t* set);
/* The work part's first feature set named name (exactly); NULL_TAG when none. */
int UF_MODL_ask_set_from_name(char* name, tag_t* set);
/* Makes the body the one later features of its part take when given no target. */
int UF_MODL_active_part(tag_t body, int flag);

/* Empties a section record: no rules, tolerances 0 (the work part's). */
int UF_MODL_initialize_section_data(UF_SC_section_data_t* section_data);
/* Empties a rule record for a rule of type UF_SC_CURVE_DUMB_CURVES or UF_SC_EDGE_DUMB_EDGES
   (no objects, a null array); another type answers NX_ERR_INVALID_ARGUMENT. */
int UF_MODL_init_sc_input_data(int type, UF_SC_input_data_t* input_data);
/* A section object (UF_section_type) of the work part holding copies of the rules' objects
   (curves, or edges of its bodies; objects of other parts answer NX_ERR_INVALID_ARGUMENT).
   seed is the first object of the section; the connector, help point, direction and
   chaining flag are taken as NX takes them. Rules that name no object at all answer
   NX_ERR_SECTION_EMPTY and make no section. */
int UF_MODL_create_section(tag_t seed, int num_section_data,
                           const UF_SC_section_data_t* section_data, tag_t start_connector,
                           const double help_point[3], const double direction[3],
                           logical chain_within_feature, tag_t* section);
/* Frees what the record points to: the rule-type array, the rule records and each rule's
   objects array. A block NX did not allocate, or one freed already (a second free of the same
   record), answers NX_ERR_WRONG_OBJECT_TYPE and frees nothing. The record's fields are left as
   they were. */
int UF_MODL_free_section_data(UF_SC_section_data_t* section_data);

} // extern "C"
