// m3dBaseObjC, the root of the 3D model façades.
#pragma once

#include "model/meta/metaObjectC.h"

#include <cstdint>

/// A node of a 3D model seen as a 3D model object. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none.
class m3dBaseObjC : public metaObjectC {
public:
    m3dBaseObjC() = default;
    /// Views (owns 0) or owns the node.
    m3dBaseObjC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    /// Over the node of another façade by the copy rule; an owns override of -1 keeps the bit the
    /// copy produced.
    m3dBaseObjC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}
    ~m3dBaseObjC() override = default;
};
