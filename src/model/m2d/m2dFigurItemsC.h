// m2dFigurItemsC, the item list of a figure ("FIGURITEMS"): its 2D shapes, texts and shape
// attribute items in drawing order.
#pragma once

#include "model/m2d/m2dBaseObjC.h"
#include "model/m2d/mBaseShapes2dC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A figure's items, its children in drawing order (any tag: shapes, "TEXT", "SHAPEATTR"). Its
/// shape list part and its drawing part view one node: reach the node through object(). Owns
/// bit, copy rule, child-node cache and threads as metaObjListContainerC.
class m2dFigurItemsC : public mBaseShapes2dC, public m2dBaseObjC {
public:
    m2dFigurItemsC() = default;
    /// Views (owns 0) or owns the node.
    m2dFigurItemsC(metaTreePtrT node, int32_t owns)
        : mBaseShapes2dC(node, owns), m2dBaseObjC(node, owns) {}
    /// A new free "FIGURITEMS" node, viewed, and owned when the flag is set (a list that
    /// converted items are built in before they replace a figure's).
    explicit m2dFigurItemsC(int32_t owns);
    ~m2dFigurItemsC() override = default;

    /// "FIGURITEMS", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("FIGURITEMS"); }

    /// The node seen as a plain façade (its shape list part).
    metaObjectC& object() { return static_cast<mBaseShapes2dC&>(*this); }
    const metaObjectC& object() const { return static_cast<const mBaseShapes2dC&>(*this); }
};
