// Persistent handles of objects: a text that names an object across save and reopen.
#pragma once

#include "uf_defs.h"

extern "C" {

/* "<part-file-uuid>:<local id>" as an NX-allocated text (caller frees), NULL for a dead tag. */
char* UF_TAG_ask_handle_of_tag(tag_t object);

} // extern "C"
