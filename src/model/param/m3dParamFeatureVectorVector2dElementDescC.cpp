// m3dParamFeatureVectorVector2dElementDescC: its registration as the class of "PFEAETVECV2DESC"
// nodes (see m3dParamFeatureVectorVector2dElementDescC.h).

#include "model/param/m3dParamFeatureVectorVector2dElementDescC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

// Ties the description of a 2D vector element to its node tag and registers the class under
// m3dParamEntityC, with geometry operations that succeed without touching the node.
mzComStringC m3dParamFeatureVectorVector2dElementDescC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamFeatureVectorVector2dElementDescC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamFeatureVectorVector2dElementDescCInM3dParamEntityC,
                       m3dParamFeatureVectorVector2dElementDescC, m3dParamEntityC, m3dParamEntityC);

} // namespace

int32_t m3dParamFeatureVectorVector2dElementDescC::scale(double /*factor*/) {
    return 1;
}

// The invariance flags only describe how the element behaves, so a transform neither consults nor
// changes them here.
int32_t m3dParamFeatureVectorVector2dElementDescC::transform(const matrixC4x4<double>& /*matrix*/) {
    return 1;
}
