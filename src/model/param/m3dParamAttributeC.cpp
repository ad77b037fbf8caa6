// m3dParamAttributeC: its registration as the class of "PATTR" nodes (see m3dParamAttributeC.h).

#include "model/param/m3dParamAttributeC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamAttributeC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamAttributeC>);
}

namespace {

[[maybe_unused]] const bool kInM3dParamEntityC =
    metaObjectInterfaceHelperC<m3dParamAttributeC,
                               m3dParamEntityC>::registerHelper<m3dParamEntityC>();

} // namespace
