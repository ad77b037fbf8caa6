// Drawings through the C interface. Drawing sheets are not built: the current drawing is
// always none.
#pragma once

#include "uf_defs.h"

extern "C" {

/* NULL_TAG: the stand-in makes no drawing sheets. */
int UF_DRAW_ask_current_drawing(tag_t* drawing);
/* UF_DRAW_MODEL_VIEW or UF_DRAW_DRAWING_VIEW (kept); another state answers
   NX_ERR_INVALID_ARGUMENT. */
int UF_DRAW_set_display_state(int state);

} // extern "C"
