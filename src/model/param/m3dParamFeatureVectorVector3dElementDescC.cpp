// m3dParamFeatureVectorVector3dElementDescC: its registration as the class of "PFEAETVECV3DESC"
// nodes (see m3dParamFeatureVectorVector3dElementDescC.h).

#include "model/param/m3dParamFeatureVectorVector3dElementDescC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

// Ties the description of a 3D vector element to its node tag and registers the class under
// m3dParamEntityC; scaling or transforming it succeeds and changes nothing.
mzComStringC m3dParamFeatureVectorVector3dElementDescC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamFeatureVectorVector3dElementDescC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamFeatureVectorVector3dElementDescCInM3dParamEntityC,
                       m3dParamFeatureVectorVector3dElementDescC, m3dParamEntityC, m3dParamEntityC);

} // namespace

// Flags and name carry no lengths, so there is nothing to multiply, even when the element is not
// scale invariant.
int32_t m3dParamFeatureVectorVector3dElementDescC::scale(double /*factor*/) {
    return 1;
}

int32_t m3dParamFeatureVectorVector3dElementDescC::transform(const matrixC4x4<double>& /*matrix*/) {
    return 1;
}
