// m3dMateC, a mate between assembly members.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

/// A mate of any kind. Owns bit and copy rule as metaObjectC; default-constructed it views no node
/// and owns none.
class m3dMateC : public m3dGeomOpBaseC {
public:
    m3dMateC() = default;
    ~m3dMateC() override = default;
};
