// Drawings through the C interface: the current drawing sheet of the display part and the
// display state.
#pragma once

#include "uf_defs.h"

extern "C" {

/* The display part's current (last opened) drawing sheet; NULL_TAG when none or no part. */
int UF_DRAW_ask_current_drawing(tag_t* drawing);
/* UF_DRAW_MODEL_VIEW or UF_DRAW_DRAWING_VIEW (kept); another state answers
   NX_ERR_INVALID_ARGUMENT. */
int UF_DRAW_set_display_state(int state);
/* The display state last set (UF_DRAW_MODEL_VIEW at the start of a session). */
int UF_DRAW_ask_display_state(int* state);

} // extern "C"
