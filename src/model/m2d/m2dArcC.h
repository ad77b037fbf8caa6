// m2dArcC, an arc of a drawing ("ARC"): the family arc seen as a drawing shape.
#pragma once

#include "model/m2d/m2dShapeBaseC.h"
#include "model/m2d/mBaseArc2dC.h"

/// A drawing-side arc: its drawing part and its shape part view one node and it behaves
/// exactly as the family arc (an "ARC" node dispatches to mBaseArc2dC). Its three points (start, a
/// point between, end) are reached with getPoint2dAt (mValueHelpers.h). Not registered. Owns bit
/// and copy rule as metaObjectC; default-constructed it views no node and owns none.
class m2dArcC : public m2dShapeBaseC, public mBaseArc2dC {
public:
    m2dArcC() = default;
    /// Views (owns 0) or owns the node.
    m2dArcC(metaTreePtrT node, int32_t owns) : m2dShapeBaseC(node, owns), mBaseArc2dC(node, owns) {}
    /// Over the node of another view, by the copy rule with the owns override (-1 keeps the
    /// bit the copy produced).
    m2dArcC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectVirtualDataBaseC(other, ownsOverride), m2dShapeBaseC(other, ownsOverride),
          mBaseArc2dC(other.getNodeHandle(), 0) {}
    ~m2dArcC() override = default;

    /// "ARC", the tag of its nodes.
    static mzComStringC keyword() { return getClassName(); }
};
