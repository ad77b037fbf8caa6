// m3dParamFeatureVectorVector2dElementDescC: its registration as the class of "PFEAETVECV2DESC"
// nodes (see m3dParamFeatureVectorVector2dElementDescC.h).

#include "model/param/m3dParamFeatureVectorVector2dElementDescC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamFeatureVectorVector2dElementDescC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamFeatureVectorVector2dElementDescC>);
}

namespace {

[[maybe_unused]] const bool kInM3dParamEntityC =
    metaObjectInterfaceHelperC<m3dParamFeatureVectorVector2dElementDescC,
                               m3dParamEntityC>::registerHelper<m3dParamEntityC>();

} // namespace
