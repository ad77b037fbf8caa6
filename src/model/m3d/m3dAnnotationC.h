// m3dAnnotationC, an annotation of a part or a feature.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

/// An annotation of any kind. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none.
class m3dAnnotationC : public m3dGeomOpBaseC {
public:
    m3dAnnotationC() = default;
    ~m3dAnnotationC() override = default;
};
