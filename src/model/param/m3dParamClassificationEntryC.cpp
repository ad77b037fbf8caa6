// m3dParamClassificationEntryC: its registration as the class of "PCLASSENTRY" nodes (see
// m3dParamClassificationEntryC.h).

#include "model/param/m3dParamClassificationEntryC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamClassificationEntryC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamClassificationEntryC>);
}

namespace {

[[maybe_unused]] const bool kInM3dParamEntityC =
    metaObjectInterfaceHelperC<m3dParamClassificationEntryC,
                               m3dParamEntityC>::registerHelper<m3dParamEntityC>();

} // namespace
