// Objects: types, status, names, owning part, deletion, display properties, cycling.
#pragma once

#include "uf_defs.h"

extern "C" {

/* Type and subtype of a live object or part (a part answers UF_part_type, 0). An unknown or
   dead tag answers NX_ERR_INVALID_TAG and leaves both outputs as they were. */
int UF_OBJ_ask_type_and_subtype(tag_t object, int* type, int* subtype);

/* UF_OBJ_ALIVE (3), UF_OBJ_DELETED (1) or UF_OBJ_UNKNOWN (0). */
int UF_OBJ_ask_status(tag_t object);

/* The part owning the object; a part owns itself. */
int UF_OBJ_ask_owning_part(tag_t object, tag_t* part);

/* Next object of that type in the part after *object (start and end with NULL_TAG), in
   creation order. Type UF_solid_type gives bodies only. */
int UF_OBJ_cycle_objs_in_part(tag_t part, int type, tag_t* object);
/* Next object of the part after *object with exactly that name and type. */
int UF_OBJ_cycle_by_name_and_type(tag_t part, const char* name, int type,
                                  logical include_occurrences, tag_t* object);
/* Next object of the work part after *object with exactly that name. */
int UF_OBJ_cycle_by_name(const char* name, tag_t* object);

/* The name into name (NX_OBJECT_NAME_BUFSIZE bytes); empty for an unnamed object. */
int UF_OBJ_ask_name(tag_t object, char name[513]);
/* Names the object; more than 384 characters answers NX_ERR_INVALID_NAME. */
int UF_OBJ_set_name(tag_t object, const char* name);

/* Deletes the object; its tag stays dead. A part cannot be deleted (use UF_PART_close); a
   positioning constraint goes with its references and expressions. */
int UF_OBJ_delete_object(tag_t object);

int UF_OBJ_set_layer(tag_t object, int layer);
int UF_OBJ_set_color(tag_t object, int color);
int UF_OBJ_set_blank_status(tag_t object, int blank_status);
int UF_OBJ_set_font(tag_t object, int font);
int UF_OBJ_set_line_width(tag_t object, int width);
int UF_OBJ_ask_display_properties(tag_t object, UF_OBJ_disp_props_t* properties);
/* True for objects that can be shown (points, curves, bodies, datums, components ...). */
logical UF_OBJ_is_displayable(tag_t object);

} // extern "C"
