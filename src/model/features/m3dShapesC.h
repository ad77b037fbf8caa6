// m3dShapesC, a list of sketch shapes, and m3dSketchShapeCollectionC, the shapes of a sketch that
// lie outside its loops ("SKETCHSHAPECOL").
#pragma once

#include "model/features/m3dShapeBaseC.h"

#include "model/m2d/mBaseShapes2dC.h"
#include "model/m3d/m3dBaseObjC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A list node whose children, any tag, are sketch shapes in order. It holds two metaObjectC
/// parts, its 2D shape list and its 3D object part, over one node. Owns bit, copy rule,
/// child-node cache and threads as metaObjListContainerC; default-constructed it views no node.
class m3dShapesC : public mBaseShapes2dC, public m3dBaseObjC {
public:
    m3dShapesC() = default;
    /// Views (owns 0) or owns the node.
    m3dShapesC(metaTreePtrT node, int32_t owns)
        : mBaseShapes2dC(node, owns), m3dBaseObjC(node, owns) {}
    ~m3dShapesC() override = default;

    /// The number of children of the list node, whatever their tag.
    int32_t getShapeCount() const;
    /// A view (not owning) of the child at the index, whatever its tag; an empty view when there
    /// is none.
    m3dShapeBaseC getShape(int32_t index) const;
    /// The child after / before the shape, wrapping from the last to the first and back (the
    /// first / last child when the shape is not one of the list's); views, not owning.
    m3dShapeBaseC nextShape(const metaObjectC& shape) const;
    m3dShapeBaseC previousShape(const metaObjectC& shape) const;
    /// Orders the children head to tail into closed outlines (m3dShapesC_closedLoop.cpp): shapes
    /// join the first chain whose start or end they meet (points equal within 1e-8), reversed
    /// where needed; the other chains are bridged one by one onto the end of the first, nearest
    /// end first (its start on a tie), each by a new line when the gap exceeds 1e-8; every chain
    /// of more than one shape is closed by a new line when its ends are farther apart than that.
    /// When one chain results the children are put in its order. New lines are "LINE" children.
    /// Lists of fewer than two children stay. 1.
    int32_t makeClosedLoop();
};

/// The free shapes of a sketch. Rules as m3dShapesC.
class m3dSketchShapeCollectionC : public m3dShapesC {
public:
    /// Views (owns 0) or owns the node.
    m3dSketchShapeCollectionC(metaTreePtrT node, int32_t owns) : m3dShapesC(node, owns) {}
    ~m3dSketchShapeCollectionC() override = default;

    /// "SKETCHSHAPECOL", the key of the collection in a sketch.
    static mzComStringC keyword() { return mzComStringC("SKETCHSHAPECOL"); }
};
