// m3dAnnotationCustomDimBaseC, a custom dimension annotation.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

/// A custom dimension of any kind. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none.
class m3dAnnotationCustomDimBaseC : public m3dGeomOpBaseC {
public:
    m3dAnnotationCustomDimBaseC() = default;
    ~m3dAnnotationCustomDimBaseC() override = default;
};
