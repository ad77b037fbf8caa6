// m3dParamFeatureVectorDescC: its registration as the class of "PFEATVECDESC" nodes (see
// m3dParamFeatureVectorDescC.h).

#include "model/param/m3dParamFeatureVectorDescC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamFeatureVectorDescC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamFeatureVectorDescC>);
}

namespace {

[[maybe_unused]] const bool kInM3dParamEntityC =
    metaObjectInterfaceHelperC<m3dParamFeatureVectorDescC,
                               m3dParamEntityC>::registerHelper<m3dParamEntityC>();

} // namespace
