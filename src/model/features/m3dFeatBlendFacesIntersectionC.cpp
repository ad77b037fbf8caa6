// m3dFeatBlendFacesIntersectionC: its registration as the class of "BLENDFACESINTER" nodes (see
// m3dFeatBlendFacesIntersectionC.h).

#include "model/features/m3dFeatBlendFacesIntersectionC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dFeatBlendFacesIntersectionC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dFeatBlendFacesIntersectionC>);
}

int32_t m3dFeatBlendFacesIntersectionC::scale(double factor) {
    return scaleListChildren(factor);
}

int32_t m3dFeatBlendFacesIntersectionC::transform(const matrixC4x4<double>& matrix) {
    return transformListChildren(matrix);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dFeatBlendFacesIntersectionCInM3dGeomOpBaseC,
                       m3dFeatBlendFacesIntersectionC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
