// m2dCircleC, a circle of a drawing ("CIRCLE"): the family circle seen as a drawing shape.
#pragma once

#include "model/m2d/m2dShapeBaseC.h"
#include "model/m2d/mBaseCircle2dC.h"

/// A drawing-side circle: its drawing part and its shape part view one node and it behaves
/// exactly as the family circle (a "CIRCLE" node dispatches to mBaseCircle2dC). Its centre is its
/// first "POINT", its radius "RAD". Not registered. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none.
class m2dCircleC : public m2dShapeBaseC, public mBaseCircle2dC {
public:
    m2dCircleC() = default;
    /// Views (owns 0) or owns the node.
    m2dCircleC(metaTreePtrT node, int32_t owns)
        : m2dShapeBaseC(node, owns), mBaseCircle2dC(node, owns) {}
    /// Over the node of another view, by the copy rule with the owns override (-1 keeps the
    /// bit the copy produced).
    m2dCircleC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectVirtualDataBaseC(other, ownsOverride), m2dShapeBaseC(other, ownsOverride),
          mBaseCircle2dC(other.getNodeHandle(), 0) {}
    ~m2dCircleC() override = default;

    /// "CIRCLE", the tag of its nodes.
    static mzComStringC keyword() { return getClassName(); }
};
