// m3dParamAttachmentC: its IDENT and its registration as the class of "PATTACH" nodes (see
// m3dParamAttachmentC.h).

#include "model/param/m3dParamAttachmentC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamAttachmentC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamAttachmentC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamAttachmentCInM3dParamEntityC, m3dParamAttachmentC, m3dParamEntityC,
                       m3dParamEntityC);

} // namespace

mzComStringC m3dParamAttachmentC::getIdent(int32_t* found) {
    return metaObjStrC(childByName("IDENT"), 0).getString(&foundCell(found));
}
