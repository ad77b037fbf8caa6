// m2dDrawingItemsC, the figures of a drawing ("DRAWINGITEMS"), with the scaling and the box over
// them.
#pragma once

#include "model/m2d/m2dFigureC.h"

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjKeyContainerTemplateC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A drawing's figures: its "FIGURE" children in drawing order. Children with another tag are
/// foreign to it: they are neither scaled nor boxed. Owns bit, copy rule, child-node cache and
/// threads as metaObjKeyContainerC.
class m2dDrawingItemsC : public metaObjKeyContainerTemplateC<m2dFigureC> {
public:
    m2dDrawingItemsC() = default;
    /// Views (owns 0) or owns the node.
    m2dDrawingItemsC(metaTreePtrT node, int32_t owns) : metaObjKeyContainerTemplateC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m2dDrawingItemsC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjKeyContainerTemplateC(other, ownsOverride) {}
    ~m2dDrawingItemsC() override = default;

    /// "DRAWINGITEMS", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("DRAWINGITEMS"); }

    /// A view of the index-th "FIGURE"; a view without node outside 0 .. count - 1.
    m2dFigureC getFigure(int32_t index) const { return at(index); }
    /// Scales every figure with the figure's own scale.
    void scale(double factor);
    /// The box over the item boxes of every figure, each in its own coordinates (insert points,
    /// hatches, dimensions and connection points do not count), starting from lower (1e10, 1e10)
    /// and upper (-1e10, -1e10); 1 when some figure gave a box.
    int32_t getBoundingBox(vectorC2d<double>* lower, vectorC2d<double>* upper);
};
