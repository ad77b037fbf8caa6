// Objects that can be shown: colour, layer, blank state, highlight and where the name shows.
#pragma once

#include "NXMathTypes.h"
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
    /* Places the object's name at the point (absolute coordinates); kept with the object. */
    void SetNameLocation(const Point3d& location);
};

} // namespace NXOpen
