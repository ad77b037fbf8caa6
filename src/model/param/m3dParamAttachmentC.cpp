// m3dParamAttachmentC: its registration as the class of "PATTACH" nodes (see
// m3dParamAttachmentC.h).

#include "model/param/m3dParamAttachmentC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamAttachmentC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamAttachmentC>);
}

namespace {

[[maybe_unused]] const bool kInM3dParamEntityC =
    metaObjectInterfaceHelperC<m3dParamAttachmentC,
                               m3dParamEntityC>::registerHelper<m3dParamEntityC>();

} // namespace
