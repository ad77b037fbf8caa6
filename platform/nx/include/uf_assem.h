// Work part of the session.
#pragma once

#include "uf_defs.h"

extern "C" {

/* The work part, NULL_TAG when there is none. */
tag_t UF_ASSEM_ask_work_part(void);
/* Makes part the work part (the display part does not change). */
int UF_ASSEM_set_work_part(tag_t part);

} // extern "C"
