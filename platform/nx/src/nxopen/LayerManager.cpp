// The layers of a part in the object interface, over the same state as the C interface's.
#include "NXOpen/Layer/LayerManager.h"

#include "session/entryGuard.h"
#include "session/layerStatus.h"

using namespace nxstandin;

namespace NXOpen::Layer {

// The manager keeps no copy: each call reads the part's state, so changes made through the C
// interface show at once.
int LayerManager::WorkLayer() const {
    return openCall("LayerManager::WorkLayer", [&](sessionC& session) {
        return session.part(m_part).state->layers.workLayer;
    });
}

// Being the work layer is itself a layer status, so this takes the same route as SetState.
void LayerManager::SetWorkLayer(int layer) {
    openCall("LayerManager::SetWorkLayer", [&](sessionC& session) {
        setLayerStatus(session, m_part, layer, UF_LAYER_WORK_LAYER);
    });
}

State LayerManager::GetState(int layer) const {
    return openCall("LayerManager::GetState", [&](sessionC& session) {
        // The number is checked before it is used to look up a status.
        checkLayerNumber(layer);
        // The cast relies on State having the same numbers as the UF layer statuses.
        return static_cast<State>(session.part(m_part).state->layers.statusOf(layer));
    });
}

void LayerManager::SetState(int layer, State state) {
    openCall("LayerManager::SetState",
             [&](sessionC& session) { setLayerStatus(session, m_part, layer, state); });
}

} // namespace NXOpen::Layer
