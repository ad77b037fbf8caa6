// m3dAnnotationSetCosmeticDrawsC: the scale and transform of its cosmetic sketches, and its
// registration as the class of "ANNOTATIONSETCOSDRAWS" nodes (see
// m3dAnnotationSetCosmeticDrawsC.h).

#include "model/m3d/m3dAnnotationSetCosmeticDrawsC.h"

#include "model/m3d/m3dAnnotationCosSketchC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationSetCosmeticDrawsC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationSetCosmeticDrawsC>);
}

int32_t m3dAnnotationSetCosmeticDrawsC::scale(double factor) {
    scaleChildren(factor, m3dAnnotationCosSketchC::keyword());
    return 1;
}

int32_t m3dAnnotationSetCosmeticDrawsC::transform(const matrixC4x4<double>& matrix) {
    transformChildren(matrix, m3dAnnotationCosSketchC::keyword());
    return 1;
}

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dGeomOpBaseC, m3dAnnotationSetCosmeticDrawsC, m3dGeomOpBaseC,
                       m3dGeomOpBaseC);

} // namespace
