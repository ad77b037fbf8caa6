// m3dShapesC: the shape lists of sketches, the parent list of a shape and the tests of a shape's
// kind (see m3dShapesC.h and m3dShapeBaseC.h).

#include "model/features/m3dShapesC.h"

#include "model/meta/metaTreeApi.h"

namespace {

bool hasShapeTag(const metaObjectC& facade, const char* tag) {
    return facade.hasTag(mzComStringC(tag, -1)) != 0;
}

} // namespace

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
    return hasShapeTag(facade, "ARC");
}

bool isCircle(const metaObjectC& facade) {
    return hasShapeTag(facade, "CIRCLE");
}

void clearChildren(metaObjectC& facade) {
    facade.removeChildren();
}
