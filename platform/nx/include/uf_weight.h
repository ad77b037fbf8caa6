// Weight properties of parts: a part can be given (asserted) its weight record, which NX then
// answers instead of computing it. Computing weights (ask, establish, exception lists) is not
// built.
#pragma once

#include "uf_defs.h"

extern "C" {

/* A weight record. units: UF_WEIGHT_units_* (kg-mm UF_WEIGHT_units_kmm, lb-in
   UF_WEIGHT_units_li, g-cm UF_WEIGHT_units_gc ...); cache_state: UF_WEIGHT_no_cache,
   UF_WEIGHT_cached or UF_WEIGHT_asserted; each *_state: UF_WEIGHT_given, UF_WEIGHT_unknown or
   UF_WEIGHT_derived. */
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

/* Gives the part the record (kept as given, its cache state becomes UF_WEIGHT_asserted);
   units other than the UF_WEIGHT_units_* numbers answer NX_ERR_INVALID_UNITS. */
int UF_WEIGHT_assert_part_props(tag_t part, const UF_WEIGHT_properties_t* properties);

} // extern "C"
