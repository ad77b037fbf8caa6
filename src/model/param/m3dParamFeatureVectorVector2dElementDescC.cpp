// m3dParamFeatureVectorVector2dElementDescC: its registration as the class of "PFEAETVECV2DESC"
// nodes (see m3dParamFeatureVectorVector2dElementDescC.h).

#include "model/param/m3dParamFeatureVectorVector2dElementDescC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamFeatureVectorVector2dElementDescC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamFeatureVectorVector2dElementDescC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamFeatureVectorVector2dElementDescCInM3dParamEntityC,
                       m3dParamFeatureVectorVector2dElementDescC, m3dParamEntityC, m3dParamEntityC);

} // namespace
