// m3dAsmC: its document lists and its registrations as the class of "ASSEMBLY" nodes (see
// m3dAsmC.h).

#include "model/m3d/m3dAsmC.h"

#include "model/m3d/m3dMemberC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// Appends, member by member, what the collection answers for each member's document (a member
// without document adds nothing). The members are a local view: a nested dispatch to this same
// class rebinds the prototype that runs this loop, and binds it back before it returns.
template <class Collect>
void appendMemberDocuments(const m3dAsmC& assembly, pageMemC<metaTreePtrT>& documents,
                           Collect collect) {
    const metaObjKeyContainerTemplateC<m3dMemberC> members(assembly.getNodeHandle(), 0);
    const int32_t count = members.count();
    for (int32_t i = 0; i < count; ++i) {
        m3dDocumentC document = members.at(i).getDocument();
        documents.appendAll(collect(document));
    }
}

// One helper class serves both families: the document and the geometry operations of an
// ASSEMBLY node get one prototype each, both handed out through the m3dGeomOpBaseC part,
// which document callers convert back to m3dDocumentC.
VORMNX_MODEL_CLASS_ROW(kInM3dDocumentC, m3dAsmC, m3dGeomOpBaseC, m3dDocumentC);
VORMNX_MODEL_CLASS_ROW(kInM3dGeomOpBaseC, m3dAsmC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace

mzComStringC m3dAsmC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAsmC>);
}

pageMemC<metaTreePtrT> m3dAsmC::collectLeafDocuments() {
    pageMemC<metaTreePtrT> leaves;
    appendMemberDocuments(*this, leaves,
                          [](m3dDocumentC& document) { return document.collectLeafDocuments(); });
    return leaves;
}

pageMemC<metaTreePtrT> m3dAsmC::collectAllDocuments() {
    pageMemC<metaTreePtrT> documents = ownNodeList();
    appendMemberDocuments(*this, documents,
                          [](m3dDocumentC& document) { return document.collectAllDocuments(); });
    return documents;
}
