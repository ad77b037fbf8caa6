// m3dParamClassificationEntryInstanceC: its registration as the class of "PCLASSENTRYI" nodes (see
// m3dParamClassificationEntryInstanceC.h).

#include "model/param/m3dParamClassificationEntryInstanceC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamClassificationEntryInstanceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamClassificationEntryInstanceC>);
}

namespace {

[[maybe_unused]] const bool kInM3dParamEntityC =
    metaObjectInterfaceHelperC<m3dParamClassificationEntryInstanceC,
                               m3dParamEntityC>::registerHelper<m3dParamEntityC>();

} // namespace
