// Layer states of a part: the work layer moves, the other layers keep the state they were given.
#include "session/layerStatus.h"

#include "session/nxErrorC.h"

namespace nxstandin {

void setLayerStatus(sessionC& session, tag_t part, int layer, int status) {
    checkLayerNumber(layer);
    if (status < UF_LAYER_WORK_LAYER || status > UF_LAYER_INACTIVE_LAYER) {
        fail(NX_ERR_INVALID_LAYER_STATUS, "status " + std::to_string(status));
    }
    const layerStateC& current = session.part(part).state->layers;
    if (current.workLayer == layer) {
        if (status != UF_LAYER_WORK_LAYER) {
            fail(NX_ERR_WORK_LAYER_STATUS, "layer " + std::to_string(layer));
        }
        return;
    }
    layerStateC& layers = session.editPart(part).layers;
    if (status == UF_LAYER_WORK_LAYER) {
        layers.status[static_cast<size_t>(layers.workLayer)] = UF_LAYER_ACTIVE_LAYER;
        layers.workLayer = layer;
        layers.status[static_cast<size_t>(layer)] = 0;
        return;
    }
    layers.status[static_cast<size_t>(layer)] = static_cast<uint8_t>(status);
}

} // namespace nxstandin
