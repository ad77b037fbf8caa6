// m3dParamLocationC: its registration as the class of "PLOC" nodes (see m3dParamLocationC.h).

#include "model/param/m3dParamLocationC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamLocationC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamLocationC>);
}

namespace {

[[maybe_unused]] const bool kInM3dParamEntityC =
    metaObjectInterfaceHelperC<m3dParamLocationC,
                               m3dParamEntityC>::registerHelper<m3dParamEntityC>();

} // namespace
