// m3dLineC, a line of a sketch, a 2D line shape and a 3D model object over one node.
#pragma once

#include "model/features/m3dShapeBaseC.h"

#include "model/m2d/mBaseLine2dC.h"

/// A sketch line. Owns bit and copy rule as metaObjectC; default-constructed it views no node and
/// owns none.
class m3dLineC : public m3dShapeBaseC, public mBaseLine2dC {
public:
    m3dLineC() = default;
    ~m3dLineC() override = default;
};
