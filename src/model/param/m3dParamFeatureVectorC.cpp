// m3dParamFeatureVectorC: its registration as the class of "PFEATVEC" nodes (see
// m3dParamFeatureVectorC.h).

#include "model/param/m3dParamFeatureVectorC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamFeatureVectorC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamFeatureVectorC>);
}

namespace {

[[maybe_unused]] const bool kInM3dParamEntityC =
    metaObjectInterfaceHelperC<m3dParamFeatureVectorC,
                               m3dParamEntityC>::registerHelper<m3dParamEntityC>();

} // namespace
