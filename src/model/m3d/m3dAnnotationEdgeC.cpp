// m3dAnnotationEdgeC: the scale and transform of its point, and its registration as the class of
// "ANNOTATIONEDGE" nodes (see m3dAnnotationEdgeC.h).

#include "model/m3d/m3dAnnotationEdgeC.h"

#include "model/features/point3dChildOperations.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationEdgeC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationEdgeC>);
}

int32_t m3dAnnotationEdgeC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dAnnotationEdgeC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    return scalePoint3dChild(*this, factor);
}

int32_t m3dAnnotationEdgeC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dAnnotationEdgeC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    return transformPoint3dChild(*this, matrix);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dAnnotationEdgeCInM3dGeomOpBaseC, m3dAnnotationEdgeC, m3dGeomOpBaseC,
                       m3dGeomOpBaseC);

} // namespace
