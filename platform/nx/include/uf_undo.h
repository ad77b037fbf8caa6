// Undo marks: a mark stores the model state; undoing to it restores that state.
#pragma once

#include "uf_defs.h"

typedef int UF_UNDO_mark_id_t;

extern "C" {

/* A new mark (ids 1, 2, ...); visibility UF_UNDO_visible or UF_UNDO_invisible, name may be
   NULL. */
int UF_UNDO_set_mark(int visibility, const char* name, UF_UNDO_mark_id_t* mark);
/* Restores the model state of the mark; later marks are removed, the mark stays.
   An unknown mark answers NX_ERR_UNKNOWN_UNDO_MARK. */
int UF_UNDO_undo_to_mark(UF_UNDO_mark_id_t mark, const char* name);
/* Removes the mark only. */
int UF_UNDO_delete_mark(UF_UNDO_mark_id_t mark, const char* name);

} // extern "C"
