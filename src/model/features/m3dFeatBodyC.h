// m3dFeatBodyC, a body feature, made by extruding or revolving a sketch.
#pragma once

#include "model/features/m3dFeatGenC.h"

/// A body feature, and the body part of a base or cut feature. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none.
class m3dFeatBodyC : public m3dFeatGenC {
public:
    m3dFeatBodyC() = default;
    ~m3dFeatBodyC() override = default;
};
