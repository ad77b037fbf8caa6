// m2dBaseObjC, the root of the 2D drawing façades.
#pragma once

#include "model/meta/metaObjectC.h"

/// A node of a 2D drawing seen as a drawing object. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none.
class m2dBaseObjC : public metaObjectC {
public:
    m2dBaseObjC() = default;
    /// Views (owns 0) or owns the node.
    m2dBaseObjC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    /// Over the node of another view, by the copy rule with the owns override (-1 keeps the
    /// bit the copy produced).
    m2dBaseObjC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}
    ~m2dBaseObjC() override = default;
};
