// The material library through the C interface: NX's built-in library, searched and loaded
// into the work part.
#pragma once

#include "uf_defs.h"

extern "C" {

/* The library materials whose name matches name ("*" every one); category and type are
   filters of which only "*" is known. *library_refs, *names and *types (alloc, *count texts
   each; NULL when none) name the materials, their library references and their types. */
int UF_SF_ask_library_materials(const char* category, const char* type, const char* name,
                                int* count, char*** library_refs, char*** names, char*** types);
/* Loads the library material of the reference into the work part; *material is its tag. An
   unknown reference answers NX_ERR_UNKNOWN_MATERIAL. */
int UF_SF_retrieve_library_material(const char* library_ref, tag_t* material);

} // extern "C"
