// m3dSketchC: the sketch feature's scale, transform and references, and its registrations as the
// class of "SKETCH" nodes (see m3dSketchC.h).

#include "model/features/m3dSketchC.h"

#include "model/m2d/mBaseShapes2dC.h"
#include "model/m3d/m3dAnnotationSetCosmeticDrawsC.h"
#include "model/m3d/m3dAnnotationSetsC.h"
#include "model/m3d/matrixC4x4.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// One helper class serves both families and hands out the feature part: the geometry
// operations of a SKETCH node run on the m3dGeomOpBaseC part of the m3dFeatGenC branch, not
// on the one of the sketch part.
VORMNX_MODEL_CLASS_ROW(kM3dSketchCInM3dFeatGenC, m3dSketchC, m3dFeatGenC, m3dFeatGenC);
VORMNX_MODEL_CLASS_ROW(kM3dSketchCInM3dGeomOpBaseC, m3dSketchC, m3dFeatGenC, m3dGeomOpBaseC);

} // namespace

m3dSketchShapeCollectionC m3dSketchC::getShapeCollection() {
    return m3dSketchShapeCollectionC(
        m3dSketchBaseC::childByKey(m3dSketchShapeCollectionC::keyword()), 0);
}

pageMemC<m3dAnnotationCosSketchC> m3dSketchC::getCosmeticSketches() {
    pageMemC<m3dAnnotationCosSketchC> sketches;
    m3dFeatGenC& feature = *this;
    if (feature.hasNode() == 0) {
        return sketches;
    }
    m3dAnnotationSetsC sets = feature.getAnnotationSets();
    const m3dAnnotationSetCosmeticDrawsC draws(
        sets.m3dGeomOpBaseC::childByKey(m3dAnnotationSetCosmeticDrawsC::keyword()), 0);
    draws.getCosmeticSketches(sketches);
    return sketches;
}

int32_t m3dSketchC::scale(double factor) {
    const geomOpArgumentsC arguments(static_cast<const m3dFeatGenC&>(*this), "m3dSketchC::scale",
                                     factor);
    if (arguments.refused()) {
        return 0;
    }
    m3dSketchBaseC::scale(factor);
    m3dFeatGenC::scale(factor);
    if (getLoopCount() > 0) {
        getLoops().scale(factor);
    }
    if (hasShapeCollection()) {
        scaleShapes2d(metaObjectC(getShapeCollection().getNodeHandle(), 0), factor);
    }
    return 1;
}

int32_t m3dSketchC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(static_cast<const m3dFeatGenC&>(*this),
                                     "m3dSketchC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    if (!m3dSketchBaseC::hasNode()) {
        return 1;
    }
    m3dFeatGenC::transform(matrix);
    matrixC4x4<double> moved;
    multiplyMatrix4x4(matrix, moved, getTransformMatrix(static_cast<m3dSketchBaseC&>(*this)));
    m3dSketchBaseC::transform(matrix);
    getSketchOn().transform(matrix);
    if (!isMirroringMatrix(moved)) {
        return 1;
    }
    const mat3x3d reflection = reflectionInY();
    for (metaTreePtrT loop : getLoops().loopNodes()) {
        transformShapes2d(metaObjectC(loop, 0), reflection);
    }
    transformShapes2d(metaObjectC(getShapeCollection().getNodeHandle(), 0), reflection);
    return 1;
}

int32_t m3dSketchC::collectReferencedNames(pageMemC<mzComStringC>& names) {
    m3dSketchOnC placement = getSketchOn();
    if (placement.isOnPlane()) {
        names.append(placement.getPlaneName());
        return 1;
    }
    if (placement.isOnFace()) {
        names.append(metaObjStrC(placement.getFace().childByName("NAME"), 0).getString());
    }
    return 1;
}

int32_t m3dSketchC::renameReference(const mzComStringC& oldName, const mzComStringC& newName) {
    return renamePlaneReference(oldName, newName) + renameHistoryReferences(oldName, newName);
}
