// m3dParamFeatureVectorDoubleElementDescC: its registration as the class of "PFEATVECDDESC" nodes
// (see m3dParamFeatureVectorDoubleElementDescC.h).

#include "model/param/m3dParamFeatureVectorDoubleElementDescC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

// Ties the description of a number element to its node tag and registers the class under
// m3dParamEntityC; it stores no geometry, so both geometry operations leave the node as it is.
mzComStringC m3dParamFeatureVectorDoubleElementDescC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamFeatureVectorDoubleElementDescC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamFeatureVectorDoubleElementDescCInM3dParamEntityC,
                       m3dParamFeatureVectorDoubleElementDescC, m3dParamEntityC, m3dParamEntityC);

} // namespace

// Answers 1 whatever the factor, whereas m3dParamLocationC::scale answers 0 for a refused one.
int32_t m3dParamFeatureVectorDoubleElementDescC::scale(double /*factor*/) {
    return 1;
}

int32_t m3dParamFeatureVectorDoubleElementDescC::transform(const matrixC4x4<double>& /*matrix*/) {
    return 1;
}
