// m3dParamDocumentC: its document list and its registration as the class of "PDOC" nodes (see
// m3dParamDocumentC.h).

#include "model/param/m3dParamDocumentC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// Handed out through the m3dGeomOpBaseC part, which document callers convert back to
// m3dDocumentC.
VORMNX_MODEL_CLASS_ROW(kM3dParamDocumentCInM3dDocumentC, m3dParamDocumentC, m3dGeomOpBaseC,
                       m3dDocumentC);

} // namespace

pageMemC<metaTreePtrT> m3dParamDocumentC::collectAllDocuments() {
    return ownNodeList();
}
