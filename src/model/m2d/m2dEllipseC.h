// m2dEllipseC, an ellipse of a drawing ("ELLIPSE"): the family ellipse seen as a drawing shape.
#pragma once

#include "model/m2d/m2dShapeBaseC.h"
#include "model/m2d/mBaseEllipse2dC.h"

/// A drawing-side ellipse: its drawing part and its shape part view one node and it behaves
/// exactly as the family ellipse (an "ELLIPSE" node dispatches to mBaseEllipse2dC). The 2D builder
/// reads its centre, RAD1, RAD2 and ANGLE. Not registered. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none.
class m2dEllipseC : public m2dShapeBaseC, public mBaseEllipse2dC {
public:
    m2dEllipseC() = default;
    /// Views (owns 0) or owns the node.
    m2dEllipseC(metaTreePtrT node, int32_t owns)
        : m2dShapeBaseC(node, owns), mBaseEllipse2dC(node, owns) {}
    /// Over the node of another view, by the copy rule with the owns override (-1 keeps the
    /// bit the copy produced).
    m2dEllipseC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectVirtualDataBaseC(other, ownsOverride), m2dShapeBaseC(other, ownsOverride),
          mBaseEllipse2dC(other.getNodeHandle(), 0) {}
    ~m2dEllipseC() override = default;

    /// "ELLIPSE", the tag of its nodes.
    static mzComStringC keyword() { return getClassName(); }
};
