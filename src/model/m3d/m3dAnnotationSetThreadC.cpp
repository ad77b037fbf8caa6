// m3dAnnotationSetThreadC: the scale and transform of its annotations, and its registration as the
// class of "ANNOTATIONSETTHREAD" nodes (see m3dAnnotationSetThreadC.h).

#include "model/m3d/m3dAnnotationSetThreadC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationSetThreadC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationSetThreadC>);
}

int32_t m3dAnnotationSetThreadC::scale(double factor) {
    return scaleListChildren(factor);
}

int32_t m3dAnnotationSetThreadC::transform(const matrixC4x4<double>& matrix) {
    return transformListChildren(matrix);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dAnnotationSetThreadCInM3dGeomOpBaseC, m3dAnnotationSetThreadC,
                       m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
