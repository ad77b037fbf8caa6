// m3dFeatBlendFacesC: its registration as the class of "BLENDFACES" nodes (see
// m3dFeatBlendFacesC.h).

#include "model/features/m3dFeatBlendFacesC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dFeatBlendFacesC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dFeatBlendFacesC>);
}

int32_t m3dFeatBlendFacesC::scale(double factor) {
    return scaleListChildren(factor);
}

int32_t m3dFeatBlendFacesC::transform(const matrixC4x4<double>& matrix) {
    return transformListChildren(matrix);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dFeatBlendFacesCInM3dGeomOpBaseC, m3dFeatBlendFacesC, m3dGeomOpBaseC,
                       m3dGeomOpBaseC);

} // namespace
