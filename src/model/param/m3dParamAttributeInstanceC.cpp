// m3dParamAttributeInstanceC: its registration as the class of "PATTRI" nodes (see
// m3dParamAttributeInstanceC.h).

#include "model/param/m3dParamAttributeInstanceC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamAttributeInstanceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamAttributeInstanceC>);
}

namespace {

[[maybe_unused]] const bool kInM3dParamEntityC =
    metaObjectInterfaceHelperC<m3dParamAttributeInstanceC,
                               m3dParamEntityC>::registerHelper<m3dParamEntityC>();

} // namespace
