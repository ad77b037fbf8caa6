// m3dAsmC: its blocks, its document lists, the requests it hands to the member documents and its
// registrations as the class of "ASSEMBLY" nodes (see m3dAsmC.h).

#include "model/m3d/m3dAsmC.h"

#include "model/m3d/m3dAsmAttrC.h"
#include "model/m3d/m3dAsmDocPrefsC.h"
#include "model/m3d/m3dMembersC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// Calls visit on the document of every member in order (a member without document is skipped).
// The members are a local view: a nested dispatch to this same class rebinds the prototype that
// runs this loop, and binds it back before it returns.
template <class Visit> void forEachMemberDocument(const m3dAsmC& assembly, Visit visit) {
    const m3dMembersC members(assembly.getNodeHandle(), 0);
    const int32_t count = members.getMemberCount();
    for (int32_t i = 0; i < count; ++i) {
        m3dDocumentC document = members.getMember(i).getDocument();
        if (document.hasNode() != 0) {
            visit(document);
        }
    }
}

// One helper class serves both families: the document and the geometry operations of an
// ASSEMBLY node get one prototype each, both handed out through the m3dGeomOpBaseC part,
// which document callers convert back to m3dDocumentC.
VORMNX_MODEL_CLASS_ROW(kM3dAsmCInM3dDocumentC, m3dAsmC, m3dGeomOpBaseC, m3dDocumentC);
VORMNX_MODEL_CLASS_ROW(kM3dAsmCInM3dGeomOpBaseC, m3dAsmC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace

mzComStringC m3dAsmC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAsmC>);
}

m3dAsmAttrC m3dAsmC::getAsmAttributes() {
    return m3dAsmAttrC(object().childByKey(m3dAsmAttrC::keyword()), 0);
}

m3dAsmDocPrefsC m3dAsmC::getAsmPreferences() {
    return m3dAsmDocPrefsC(object().childByKey(m3dAsmDocPrefsC::keyword()), 0);
}

pageMemC<mzComStringC> m3dAsmC::getDocumentNamePrefixes() {
    if (!object().hasNode()) {
        return pageMemC<mzComStringC>();
    }
    return getAsmAttributes().getDocumentNamePrefix().allStrings();
}

pageMemC<metaTreePtrT> m3dAsmC::collectLeafDocuments() {
    pageMemC<metaTreePtrT> leaves;
    forEachMemberDocument(
        *this, [&](m3dDocumentC& document) { leaves.appendAll(document.collectLeafDocuments()); });
    return leaves;
}

pageMemC<metaTreePtrT> m3dAsmC::collectAllDocuments() {
    pageMemC<metaTreePtrT> documents = ownNodeList();
    forEachMemberDocument(*this, [&](m3dDocumentC& document) {
        documents.appendAll(document.collectAllDocuments());
    });
    return documents;
}

void m3dAsmC::expandPatterns(bool recursive) {
    if (recursive) {
        forEachMemberDocument(*this, [](m3dDocumentC& document) { document.expandPatterns(true); });
    }
}

void m3dAsmC::expandBodyFeatures(bool recursive) {
    if (recursive) {
        forEachMemberDocument(*this,
                              [](m3dDocumentC& document) { document.expandBodyFeatures(true); });
    }
}

void m3dAsmC::expandSweeps(bool recursive) {
    if (recursive) {
        forEachMemberDocument(*this, [](m3dDocumentC& document) { document.expandSweeps(true); });
    }
}

void m3dAsmC::expandDraftedExtrudes(bool recursive) {
    if (!recursive) {
        return;
    }
    forEachMemberDocument(*this,
                          [](m3dDocumentC& document) { document.expandDraftedExtrudes(true); });
}

m3dDocAttrC m3dAsmC::getAttributes() {
    return m3dDocAttrC(object().childByKey(m3dAsmAttrC::keyword()), 0);
}

m3dDocPrefsC m3dAsmC::getPreferences() {
    return m3dDocPrefsC(object().childByKey(m3dAsmDocPrefsC::keyword()), 0);
}
