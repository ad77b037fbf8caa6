// Attributes through the C interface.
#pragma once

#include "uf_defs.h"

extern "C" {

/* Creates or replaces the attribute title on the object (UF_ATTR_* value types). */
int UF_ATTR_assign(tag_t object, const char* title, UF_ATTR_value_t value);

/* The part attributes stored in a part file, read without loading it; *attributes is an
   NX-allocated array of *count records (NULL when there are none). */
int UF_ATTR_ask_part_attrs_in_file(const char* file_name, int* count,
                                   UF_ATTR_part_attr_t** attributes);

} // extern "C"
