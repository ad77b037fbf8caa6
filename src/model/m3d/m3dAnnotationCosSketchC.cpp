// m3dAnnotationCosSketchC: the scale and transform of a cosmetic sketch, and its registration as
// the class of "ANNOTATIONCOSSKETCH" nodes (see m3dAnnotationCosSketchC.h).

#include "model/m3d/m3dAnnotationCosSketchC.h"

#include "model/m3d/matrixC4x4.h"

#include "model/features/m3dSketchBaseC.h"

#include "model/m2d/mBaseShapes2dC.h"

#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationCosSketchC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationCosSketchC>);
}

mzComStringC m3dAnnotationCosSketchC::shapesKeyword() {
    return mzComStringC("COSSHAPES");
}

m3dCosShapesC m3dAnnotationCosSketchC::getShapes() {
    if (hasNode() == 0) {
        return m3dCosShapesC();
    }
    return m3dCosShapesC(childByKey(shapesKeyword()), 0);
}

int32_t m3dAnnotationCosSketchC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dAnnotationCosSketchC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    if (hasNode() == 0) {
        return 1;
    }
    scaleMatrixTranslation(childByKey(mObjMatrix4x4C::keyword()), factor);
    scaleShapes2d(metaObjectC(childByKey(shapesKeyword()), 0), factor);
    m3dSketchBaseC sketch(getNodeHandle(), 0);
    if (sketch.hasCenterLine()) {
        sketch.getCenterLine().scale(factor);
    }
    return 1;
}

int32_t m3dAnnotationCosSketchC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dAnnotationCosSketchC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    if (hasNode() == 0) {
        return 1;
    }
    // The frame and the centre line move as a sketch's do; when the moved frame mirrors, the
    // drawing is reflected as the centre line is.
    m3dSketchBaseC sketch(getNodeHandle(), 0);
    matrixC4x4<double> moved;
    (void)multiplyMatrix4x4(matrix, moved, getTransformMatrix(sketch));
    const bool mirrors = isMirroringMatrix(moved);
    (void)sketch.transform(matrix);
    if (mirrors) {
        transformShapes2d(metaObjectC(childByKey(shapesKeyword()), 0),
                          m3dSketchBaseC::reflectionInY());
    }
    return 1;
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dAnnotationCosSketchCInM3dGeomOpBaseC, m3dAnnotationCosSketchC,
                       m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
