// m3dParamFeatureInstanceC: its registration as the class of "PFEATI" nodes (see
// m3dParamFeatureInstanceC.h).

#include "model/param/m3dParamFeatureInstanceC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamFeatureInstanceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamFeatureInstanceC>);
}

namespace {

[[maybe_unused]] const bool kInM3dParamEntityC =
    metaObjectInterfaceHelperC<m3dParamFeatureInstanceC,
                               m3dParamEntityC>::registerHelper<m3dParamEntityC>();

} // namespace
