// Layer states of a part, shared by the C interface and the object interface.
#pragma once

#include "session/sessionC.h"

namespace nxstandin {

/* Sets the status (UF_LAYER_WORK_LAYER moves the work layer there) of a layer of the part.
   Throws NX_ERR_INVALID_LAYER, NX_ERR_INVALID_LAYER_STATUS, or NX_ERR_WORK_LAYER_STATUS for
   a change of the work layer's own status. */
void setLayerStatus(sessionC& session, tag_t part, int layer, int status);

} // namespace nxstandin
