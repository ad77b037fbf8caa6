// m3dShapeBaseC, a sketch shape seen as a 3D model object.
#pragma once

#include "model/m3d/m3dBaseObjC.h"

/// A sketch shape node as a 3D model object. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none.
class m3dShapeBaseC : public m3dBaseObjC {
public:
    m3dShapeBaseC() = default;
    ~m3dShapeBaseC() override = default;
};
