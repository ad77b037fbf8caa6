// m3dParamFeatureVectorDoubleElementDescC: its registration as the class of "PFEATVECDDESC" nodes
// (see m3dParamFeatureVectorDoubleElementDescC.h).

#include "model/param/m3dParamFeatureVectorDoubleElementDescC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamFeatureVectorDoubleElementDescC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamFeatureVectorDoubleElementDescC>);
}

namespace {

[[maybe_unused]] const bool kInM3dParamEntityC =
    metaObjectInterfaceHelperC<m3dParamFeatureVectorDoubleElementDescC,
                               m3dParamEntityC>::registerHelper<m3dParamEntityC>();

} // namespace
