// m2dEllipseArcC, an elliptical arc of a drawing ("ELLIPSEARC"): the family elliptical arc seen as
// a drawing shape.
#pragma once

#include "model/m2d/m2dShapeBaseC.h"
#include "model/m2d/mBaseEllipseArc2dC.h"

/// A drawing-side elliptical arc: its drawing part and its shape part view one node and it behaves
/// exactly as the family elliptical arc (an "ELLIPSEARC" node dispatches to mBaseEllipseArc2dC).
/// The 2D builder reads its centre, RAD1, RAD2, ANGLE, ANGLE1 and ANGLE2. Not registered. Owns bit
/// and copy rule as metaObjectC; default-constructed it views no node and owns none.
class m2dEllipseArcC : public m2dShapeBaseC, public mBaseEllipseArc2dC {
public:
    m2dEllipseArcC() = default;
    /// Views (owns 0) or owns the node.
    m2dEllipseArcC(metaTreePtrT node, int32_t owns)
        : m2dShapeBaseC(node, owns), mBaseEllipseArc2dC(node, owns) {}
    /// Over the node of another view, by the copy rule with the owns override (-1 keeps the
    /// bit the copy produced).
    m2dEllipseArcC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectVirtualDataBaseC(other, ownsOverride), m2dShapeBaseC(other, ownsOverride),
          mBaseEllipseArc2dC(other.getNodeHandle(), 0) {}
    ~m2dEllipseArcC() override = default;

    /// "ELLIPSEARC", the tag of its nodes.
    static mzComStringC keyword() { return getClassName(); }
};
