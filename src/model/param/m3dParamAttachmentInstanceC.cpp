// m3dParamAttachmentInstanceC: its registration as the class of "PATTACHI" nodes (see
// m3dParamAttachmentInstanceC.h).

#include "model/param/m3dParamAttachmentInstanceC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamAttachmentInstanceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamAttachmentInstanceC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dParamEntityC, m3dParamAttachmentInstanceC, m3dParamEntityC,
                       m3dParamEntityC);

} // namespace
