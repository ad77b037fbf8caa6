// m3dParamFeatureC: its registration as the class of "PFEAT" nodes (see m3dParamFeatureC.h).

#include "model/param/m3dParamFeatureC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamFeatureC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamFeatureC>);
}

namespace {

[[maybe_unused]] const bool kInM3dParamEntityC =
    metaObjectInterfaceHelperC<m3dParamFeatureC,
                               m3dParamEntityC>::registerHelper<m3dParamEntityC>();

} // namespace
