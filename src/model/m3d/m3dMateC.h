// m3dMateC, a mate between assembly members.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include <cstdint>

/// A mate of any kind. Owns bit and copy rule as metaObjectC; default-constructed it views no node
/// and owns none.
class m3dMateC : public m3dGeomOpBaseC {
public:
    m3dMateC() = default;
    /// Views (owns 0) or owns the node.
    m3dMateC(metaTreePtrT node, int32_t owns) : m3dGeomOpBaseC(node, owns) {}
    ~m3dMateC() override = default;
};
