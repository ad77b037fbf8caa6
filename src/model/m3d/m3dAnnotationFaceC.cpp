// m3dAnnotationFaceC: the scale and transform of its point and direction, and its registration
// as the class of "ANNOTATIONFACE" nodes (see m3dAnnotationFaceC.h).

#include "model/m3d/m3dAnnotationFaceC.h"

#include "model/m3d/matrixC4x4.h"

#include "model/features/point3dChildOperations.h"

#include "model/m2d/mValueHelpers.h"
#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationFaceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationFaceC>);
}

int32_t m3dAnnotationFaceC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dAnnotationFaceC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    return scalePoint3dChild(*this, factor);
}

int32_t m3dAnnotationFaceC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dAnnotationFaceC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    (void)transformPoint3dChild(*this, matrix);
    matrixC4x4<double> linear = matrix;
    setTranslationRow(linear, vectorC3d<double>());
    transformPoint3dValue(getVec3dFacade(*this), linear); // a direction: no translation
    return 1;
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dAnnotationFaceCInM3dGeomOpBaseC, m3dAnnotationFaceC, m3dGeomOpBaseC,
                       m3dGeomOpBaseC);

} // namespace
