// The hatch loops, their geometry and references: the accessors, the scaling of the geometry
// and the marking of the referenced shapes (see m2dHatchLoopsC.h).

#include "model/m2d/m2dHatchLoopsC.h"

#include "model/m2d/internal/forEachChild.h"

#include "model/meta/metaObjStrC.h"

// Gives access to the boundary loops of a hatch, scales them and stamps a hatch index on the
// shapes they refer to. A marking call runs from the loop container through each loop to its
// reference list, and ends in "HATCHIDX" of each target found, where getHatchIndex reads it back.
// Scaling goes to the loop's own geometry instead. The accessors hand out views that do not own
// their nodes.
void m2dHatchShapeC::setHatchIndex(int32_t hatchIndex) {
    metaObjIntC(childByName("HATCHIDX"), 0).setInt(hatchIndex);
}

int32_t m2dHatchShapeC::getHatchIndex(int32_t* found) {
    return metaObjIntC(childByName("HATCHIDX"), 0).getInt(found);
}

m2dShapeBaseC m2dHatchLoopRefListEntryC::getTargetShape() {
    if (hasNode() == 0) {
        return m2dShapeBaseC();
    }
    return m2dShapeBaseC(getTarget(), 0);
}

void m2dHatchLoopRefListC::markReferencedShapes(int32_t hatchIndex) {
    forEachChild(static_cast<const metaObjKeyContainerC&>(*this), [&](metaTreePtrT child) {
        const m2dShapeBaseC target = m2dHatchLoopRefListEntryC(child, 0).getTargetShape();
        // An unresolved reference has no node to write the index to, so it is passed over and the
        // rest are still marked.
        if (target.hasNode() != 0) {
            m2dHatchShapeC(target.getNodeHandle(), 0).setHatchIndex(hatchIndex);
        }
    });
}

m2dHatchLoopShapeListC::m2dHatchLoopShapeListC(int32_t owns)
    : mBaseShapes2dC(metaObjectC::createKeyNode(keyword(), 0).getNodeHandle(), owns) {}

m2dHatchLoopShapeListC m2dHatchLoopC::getGeometry() {
    return m2dHatchLoopShapeListC(childByKey(m2dHatchLoopShapeListC::keyword()), 0);
}

m2dHatchLoopRefListC m2dHatchLoopC::getReferences() {
    return m2dHatchLoopRefListC(childByKey(m2dHatchLoopRefListC::keyword()), 0);
}

void m2dHatchLoopC::scale(double factor) {
    // The referenced shapes are figure items, which m2dFigureC::scale already scales; following
    // the references here would turn a factor of 2 into 4.
    scaleShapes2d(getGeometry(), factor);
}

void m2dHatchLoopC::markReferencedShapes(int32_t hatchIndex) {
    getReferences().markReferencedShapes(hatchIndex);
}

void m2dHatchLoopsC::scale(double factor) {
    forEachChild(static_cast<const metaObjKeyContainerC&>(*this),
                 [&](metaTreePtrT child) { m2dHatchLoopC(child, 0).scale(factor); });
}

void m2dHatchLoopsC::markReferencedShapes(int32_t hatchIndex) {
    forEachChild(static_cast<const metaObjKeyContainerC&>(*this), [&](metaTreePtrT child) {
        m2dHatchLoopC(child, 0).markReferencedShapes(hatchIndex);
    });
}
