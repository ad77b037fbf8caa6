// Types, constants and records shared by every header of the C interface: tags, the logical
// type, the error codes and named constants of nx_codes.def, and the records several modules use.
#pragma once

#include <cstddef>
#include <cstdint>

typedef uint32_t tag_t;
typedef tag_t* tag_p_t;
typedef bool logical;

inline constexpr tag_t NULL_TAG = 0;

#ifndef TRUE
#define TRUE true
#endif
#ifndef FALSE
#define FALSE false
#endif

#define NX_ERROR(name, value, text) inline constexpr int name = value;
#define NX_CONSTANT(name, value) inline constexpr int name = value;
#include "nx_codes.def"

/* Units of mass properties: mass-length pairs. */
typedef enum UF_MODL_mass_units_e {
#define NX_MASS_UNIT(name, value) name = value,
#include "nx_codes.def"
} UF_MODL_mass_units_t;

/* Units of densities: mass per length cubed. */
typedef enum UF_MODL_density_units_e {
#define NX_DENSITY_UNIT(name, value) name = value,
#include "nx_codes.def"
} UF_MODL_density_units_t;

/* Display properties of an object (UF_OBJ_ask_display_properties). */
typedef struct UF_OBJ_disp_props_s {
    int layer;
    int color;
    int blank_status;
    int line_width;
    int font;
    logical highlight_status;
} UF_OBJ_disp_props_t;

/* A layer category: its name, description and one flag per layer (index 0 is layer 1). */
typedef struct UF_LAYER_category_info_s {
    const char* name;
    const char* descr;
    logical layer_mask[256];
} UF_LAYER_category_info_t;

/* An attribute value of the C interface; type is one of the UF_ATTR_* constants. Texts are
   read, never kept, by the calls that take the record. */
typedef struct UF_ATTR_value_s {
    int type;
    union {
        int integer;
        double real;
        logical boolean;
        const char* string;
        const char* time;
        const char* reference;
    } value;
} UF_ATTR_value_t;

/* One attribute of a part file, read without loading the part. */
typedef struct UF_ATTR_part_attr_s {
    char title[NX_ATTR_TITLE_BUFSIZE];
    char string_value[NX_ATTR_STRING_BUFSIZE];
} UF_ATTR_part_attr_t;

/* A list of tags made by UF_MODL_create_list; the caller deletes it with UF_MODL_delete_list. */
typedef tag_t uf_list_p_t;
