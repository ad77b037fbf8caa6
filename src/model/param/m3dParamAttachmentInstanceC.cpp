// m3dParamAttachmentInstanceC: its registration as the class of "PATTACHI" nodes (see
// m3dParamAttachmentInstanceC.h).

#include "model/param/m3dParamAttachmentInstanceC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamAttachmentInstanceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamAttachmentInstanceC>);
}

namespace {

[[maybe_unused]] const bool kInM3dParamEntityC =
    metaObjectInterfaceHelperC<m3dParamAttachmentInstanceC,
                               m3dParamEntityC>::registerHelper<m3dParamEntityC>();

} // namespace
