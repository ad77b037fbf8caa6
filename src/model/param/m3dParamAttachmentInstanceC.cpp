// m3dParamAttachmentInstanceC: the IDENT of its attachment, the model instances naming it, and its
// registration as the class of "PATTACHI" nodes (see m3dParamAttachmentInstanceC.h).

#include "model/param/m3dParamAttachmentInstanceC.h"

#include "model/param/internal/paramReferenceAccess.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

// Gives one use of an attachment the identity of its definition and finds the model instances that
// use it. getIdent follows the attachment reference and reports through the shared metaValueValid,
// so a caller must read that flag before another call rewrites it. The reverse search scans the
// document's model instances.
mzComStringC m3dParamAttachmentInstanceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamAttachmentInstanceC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamAttachmentInstanceCInM3dParamEntityC, m3dParamAttachmentInstanceC,
                       m3dParamEntityC, m3dParamEntityC);

} // namespace

namespace refs = paramReferenceAccess;

mzComStringC m3dParamAttachmentInstanceC::getIdent() {
    m3dParamAttachmentC attachment = getAttachment();
    // An instance that names no attachment clears the flag here, which separates this empty text
    // from an IDENT that is stored but empty.
    if (attachment.hasNode() == 0) {
        metaValueValid = 0;
        return mzComStringC();
    }
    return attachment.getIdent(&metaValueValid);
}

pageMemC<m3dParamModelInstanceC> m3dParamAttachmentInstanceC::getReferencingModelInstances() {
    pageMemC<m3dParamModelInstanceC> owners;
    refs::collectReferencingOwners(
        *this, owners, [](m3dParamDocumentC& d) { return d.getModelInstanceCount(); },
        [](m3dParamDocumentC& d, int32_t i) { return d.getModelInstance(i); },
        [](m3dParamModelInstanceC& m) { return m.getAttachmentInstanceRefCount(); },
        [](m3dParamModelInstanceC& m, int32_t j) { return m.getAttachmentInstance(j); });
    return owners;
}
