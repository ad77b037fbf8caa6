// Weight properties of parts and components: a part can be given (asserted) its weight
// record, which NX then answers instead of computing it, or have them established (computed
// from its solid bodies and their densities) and kept as its cached record; a component
// (part occurrence) can have its own established record. NX answers a record it holds with
// cache state 2.
#pragma once

#include "uf_defs.h"

extern "C" {

/* A weight record. units: UF_WEIGHT_units_* (kg-mm UF_WEIGHT_units_kmm, lb-in
   UF_WEIGHT_units_li, g-cm UF_WEIGHT_units_gc ...); cache_state: UF_WEIGHT_no_cache (0), or 2
   (UF_WEIGHT_asserted) for a record NX holds, asserted or established; each *_state:
   UF_WEIGHT_given, UF_WEIGHT_unknown or UF_WEIGHT_derived. */
typedef struct UF_WEIGHT_properties_s {
    int units;
    int cache_state;
    double accuracy;
    double density;
    int density_state;
    double volume;
    int volume_state;
    double mass;
    int mass_state;
    double area;
    int area_state;
    double center_of_mass[3];
    int cofm_state;
    double moments_of_inertia[3];
    int moments_state;
    double products_of_inertia[3];
    int products_state;
} UF_WEIGHT_properties_t;

// The objects whose weight could not be established, with their codes. NX-allocated arrays;
// free with UF_WEIGHT_free_exceptions.
typedef struct UF_WEIGHT_exceptions_s {
    int n_exceptions;
    tag_t* objects;
    int* codes;
} UF_WEIGHT_exceptions_t;

/* Gives the part the record (kept as given, its cache state becomes UF_WEIGHT_asserted);
   units other than the UF_WEIGHT_units_* numbers answer NX_ERR_INVALID_UNITS. */
int UF_WEIGHT_assert_part_props(tag_t part, const UF_WEIGHT_properties_t* properties);
/* The weight record NX holds for a part or a component in units: for a part the asserted
   record, else the established one; for a component its established one; else an all-zero
   record of cache state UF_WEIGHT_no_cache. Units other than li, gc and kmm answer
   NX_ERR_INVALID_UNITS; a tag that is neither answers NX_ERR_NOT_AN_OCCURRENCE. */
int UF_WEIGHT_ask_props(tag_t tag, int units, UF_WEIGHT_properties_t* properties);
/* Computes the part's weight from its solid bodies (their densities; accuracy kept as given)
   into properties (cache state 2, every value derived); with update the part keeps the record
   (a change of the part, undone by undo). A part without solid bodies answers
   NX_ERR_WEIGHT_NO_SOLID with one exception (the part and that code). */
int UF_WEIGHT_establish_part_props(tag_t part, double accuracy, logical update, int units,
                                   UF_WEIGHT_properties_t* properties,
                                   UF_WEIGHT_exceptions_t* exceptions);
/* The same for a component: the bodies of its part where the component places them; with
   update the part that holds the component's instance keeps the record (every occurrence of
   that instance shares it). A component whose part is not loaded answers
   NX_ERR_COMPONENT_NOT_LOADED. */
int UF_WEIGHT_establish_comp_props(tag_t occurrence, double accuracy, logical update, int units,
                                   UF_WEIGHT_properties_t* properties,
                                   UF_WEIGHT_exceptions_t* exceptions);
int UF_WEIGHT_init_exceptions(UF_WEIGHT_exceptions_t* exceptions);
int UF_WEIGHT_free_exceptions(UF_WEIGHT_exceptions_t* exceptions);

} // extern "C"
