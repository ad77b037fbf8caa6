// m3dParamClassificationValueInstanceC: its registration as the class of "PCLASSVALUEI" nodes (see
// m3dParamClassificationValueInstanceC.h).

#include "model/param/m3dParamClassificationValueInstanceC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamClassificationValueInstanceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamClassificationValueInstanceC>);
}

namespace {

[[maybe_unused]] const bool kInM3dParamEntityC =
    metaObjectInterfaceHelperC<m3dParamClassificationValueInstanceC,
                               m3dParamEntityC>::registerHelper<m3dParamEntityC>();

} // namespace
