// m2dShapeBaseC, a shape or item node of a drawing seen as a drawing object.
#pragma once

#include "model/m2d/m2dBaseObjC.h"

/// A shape or item node of a drawing. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none.
class m2dShapeBaseC : public m2dBaseObjC {
public:
    m2dShapeBaseC() = default;
    ~m2dShapeBaseC() override = default;
};
