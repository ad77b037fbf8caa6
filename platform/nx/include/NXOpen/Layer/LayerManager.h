// The layers of a part in the object interface: the work layer and the state of each layer
// (the same states as UF_LAYER_ask_status and UF_LAYER_set_status).
#pragma once

#include "../../uf_defs.h"

namespace NXOpen {
namespace Layer {

enum State { StateWorkLayer = 1, StateSelectable = 2, StateVisible = 3, StateHidden = 4 };

// Owned by its part's proxy; every call resolves the part (a closed part throws).
class LayerManager {
public:
    explicit LayerManager(tag_t part) : m_part(part) {}

    int WorkLayer() const;
    /* Makes layer (1..256, else NX_ERR_INVALID_LAYER) the work layer. */
    void SetWorkLayer(int layer);
    State GetState(int layer) const;
    /* The work layer's state cannot be changed (NX_ERR_WORK_LAYER_STATUS); StateWorkLayer
       makes the layer the work layer. */
    void SetState(int layer, State state);

private:
    tag_t m_part;
};

} // namespace Layer
} // namespace NXOpen
