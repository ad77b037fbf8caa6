// m3dShapesC: the shape lists of sketches, the parent list of a shape and the tests of a shape's
// kind (see m3dShapesC.h and m3dShapeBaseC.h).

#include "model/features/m3dShapesC.h"

#include "model/features/m3dArcC.h"
#include "model/features/m3dCircleC.h"

int32_t m3dShapesC::getShapeCount() const {
    return mBaseShapes2dC::count();
}

m3dShapeBaseC m3dShapesC::getShape(int32_t index) const {
    return m3dShapeBaseC(mBaseShapes2dC::childAt(index), 0);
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
