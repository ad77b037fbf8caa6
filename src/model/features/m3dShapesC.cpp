// m3dShapesC: the shape lists of sketches, the parent list of a shape and the tests of a shape's
// kind (see m3dShapesC.h and m3dShapeBaseC.h).

#include "model/features/m3dShapesC.h"

#include <initializer_list>

#include "model/features/m3dArcC.h"
#include "model/features/m3dCircleC.h"
#include "model/features/m3dLineC.h"

#include "model/m2d/mValueHelpers.h"

#include "model/meta/metaTreeApi.h"

namespace {

// A new free node tagged with the keyword holding the points as its "POINT" children.
metaTreePtrT newShapeNode(const mzComStringC& keyword, std::initializer_list<vec2d> points) {
    const metaTreePtrT node = metaApi::newNamedNode(keyword);
    // The façade views the node with owns 0, so its end of scope does not release the node and the
    // caller receives it still free.
    const metaObjectC shape(node, 0);
    for (const vec2d& point : points) {
        appendPoint2d(shape, point);
    }
    return node;
}

} // namespace

// The new node is built for the first base, and only then can getNodeHandle() hand it to the two
// parts after it. The 2D part gets 0, so it never claims the node.
m3dLineC::m3dLineC(const vec2d& start, const vec2d& end, int32_t owns)
    : metaObjectVirtualDataBaseC(newShapeNode(keyword(), {start, end}), owns),
      m3dShapeBaseC(getNodeHandle(), owns), mBaseLine2dC(getNodeHandle(), 0) {}

m3dArcC::m3dArcC(const vec2d& start, const vec2d& middle, const vec2d& end, int32_t owns)
    : metaObjectVirtualDataBaseC(newShapeNode(keyword(), {start, middle, end}), owns),
      m3dShapeBaseC(getNodeHandle(), owns), mBaseArc2dC(getNodeHandle(), 0) {}

int32_t m3dShapesC::getShapeCount() const {
    return mBaseShapes2dC::count();
}

m3dShapeBaseC m3dShapesC::getShape(int32_t index) const {
    return m3dShapeBaseC(mBaseShapes2dC::childAt(index), 0);
}

m3dShapeBaseC m3dShapesC::nextShape(const metaObjectC& shape) const {
    const int32_t index = mBaseShapes2dC::indexOf(shape.getNodeHandle());
    const int32_t count = getShapeCount();
    // A shape outside the list has a negative index and leads to the first child. With three
    // shapes, index 2 gives 3 >= 3 and wraps to 0; a single shape is its own successor.
    if (index < 0 || index + 1 >= count) {
        return getShape(0);
    }
    return getShape(index + 1);
}

m3dShapeBaseC m3dShapesC::previousShape(const metaObjectC& shape) const {
    const int32_t index = mBaseShapes2dC::indexOf(shape.getNodeHandle());
    // One test covers two cases: the first child (0 - 1 = -1) and a shape outside the list both
    // lead to the last child. An empty list is asked for index -1 and answers an empty view.
    if (index - 1 < 0) {
        return getShape(getShapeCount() - 1);
    }
    return getShape(index - 1);
}

m3dShapesC m3dShapeBaseC::getParentShapes() const {
    return m3dShapesC(parent(), 0);
}

bool isArc(const metaObjectC& facade) {
    return facade.hasTag(m3dArcC::keyword()) != 0;
}

bool isCircle(const metaObjectC& facade) {
    return facade.hasTag(m3dCircleC::keyword()) != 0;
}

void clearChildren(metaObjectC& facade) {
    facade.removeChildren();
}
