// m3dAnnotationPointC: the scale and transform of its point, and its registration as the class of
// "ANNOTATIONPOINT" nodes (see m3dAnnotationPointC.h).

#include "model/m3d/m3dAnnotationPointC.h"

#include "model/features/point3dChildOperations.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationPointC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationPointC>);
}

int32_t m3dAnnotationPointC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dAnnotationPointC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    return scalePoint3dChild(*this, factor);
}

int32_t m3dAnnotationPointC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dAnnotationPointC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    return transformPoint3dChild(*this, matrix);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dAnnotationPointCInM3dGeomOpBaseC, m3dAnnotationPointC, m3dGeomOpBaseC,
                       m3dGeomOpBaseC);

} // namespace
