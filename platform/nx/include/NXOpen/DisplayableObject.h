// Objects that can be shown: colour, layer, blank state and highlight.
#pragma once

#include "NXObject.h"

namespace NXOpen {

class DisplayableObject : public NXObject {
public:
    using NXObject::NXObject;

    int Color() const;
    void SetColor(int color);
    int Layer() const;
    /* Layers 1..256; others throw NX_ERR_INVALID_LAYER. */
    void SetLayer(int layer);
    bool IsBlanked() const;
    void Blank();
    void Unblank();
    void Highlight();
    void Unhighlight();
    void RedisplayObject();
};

} // namespace NXOpen
