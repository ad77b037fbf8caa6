// m3dParamClassificationC: its registration as the class of "PCLASS" nodes (see
// m3dParamClassificationC.h).

#include "model/param/m3dParamClassificationC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamClassificationC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamClassificationC>);
}

namespace {

[[maybe_unused]] const bool kInM3dParamEntityC =
    metaObjectInterfaceHelperC<m3dParamClassificationC,
                               m3dParamEntityC>::registerHelper<m3dParamEntityC>();

} // namespace
