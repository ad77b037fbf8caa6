// m3dSketchBaseC, a sketch: loops of 2D shapes in a placed plane.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

/// A sketch of any kind. Owns bit and copy rule as metaObjectC; default-constructed it views no
/// node and owns none.
class m3dSketchBaseC : public m3dGeomOpBaseC {
public:
    m3dSketchBaseC() = default;
    ~m3dSketchBaseC() override = default;
};
