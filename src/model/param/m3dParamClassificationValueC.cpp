// m3dParamClassificationValueC: its registration as the class of "PCLASSVALUE" nodes (see
// m3dParamClassificationValueC.h).

#include "model/param/m3dParamClassificationValueC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamClassificationValueC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamClassificationValueC>);
}

namespace {

[[maybe_unused]] const bool kInM3dParamEntityC =
    metaObjectInterfaceHelperC<m3dParamClassificationValueC,
                               m3dParamEntityC>::registerHelper<m3dParamEntityC>();

} // namespace
