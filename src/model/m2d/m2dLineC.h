// m2dLineC, a line of a drawing ("LINE"): the family line seen as a drawing shape.
#pragma once

#include "model/m2d/m2dShapeBaseC.h"
#include "model/m2d/mBaseLine2dC.h"

/// A drawing line; its drawing part and its line part view one node and it behaves exactly as
/// the family line (a "LINE" node dispatches to mBaseLine2dC). Its points are reached with
/// getPoint2dAt (mValueHelpers.h), index 0 the start and 1 the end. Not registered. Owns bit and
/// copy rule as metaObjectC; default-constructed it views no node and owns none.
class m2dLineC : public m2dShapeBaseC, public mBaseLine2dC {
public:
    m2dLineC() = default;
    /// Views (owns 0) or owns the node.
    m2dLineC(metaTreePtrT node, int32_t owns)
        : m2dShapeBaseC(node, owns), mBaseLine2dC(node, owns) {}
    /// Over the node of another view, by the copy rule with the owns override (-1 keeps the
    /// bit the copy produced).
    m2dLineC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectVirtualDataBaseC(other, ownsOverride), m2dShapeBaseC(other, ownsOverride),
          mBaseLine2dC(other.getNodeHandle(), 0) {}
    ~m2dLineC() override = default;

    /// "LINE", the tag of its nodes.
    static mzComStringC keyword() { return getClassName(); }
};
