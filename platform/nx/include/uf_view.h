// Views of the display part in the C interface.
#pragma once

#include "uf_defs.h"

extern "C" {

/* Fits view (NULL_TAG: the work view of the display part) with the fraction of the display
   the objects may fill (0 < fraction <= 1). The stand-in draws nothing: the fit is counted. */
int UF_VIEW_fit_view(tag_t view, double fraction);
/* The work view of the display part; NX_ERR_PART_NOT_LOADED without a display part. */
int UF_VIEW_ask_work_view(tag_t* view);

} // extern "C"
