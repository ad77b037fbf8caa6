// m3dPartC: its blocks and lists, its document lists and its registrations as the class of
// "PART" nodes (see m3dPartC.h).

#include "model/m3d/m3dPartC.h"

#include "model/m3d/m3dDocumentDisplayC.h"
#include "model/m3d/m3dPartAttrC.h"
#include "model/m3d/m3dPartConstructionItemsC.h"
#include "model/m3d/m3dPartDocPrefsC.h"
#include "model/m3d/m3dPartExprC.h"
#include "model/m3d/m3dToolDocumentsC.h"

#include "model/doc/mGeomRepresentationsC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// One helper class serves both families: the document and the geometry operations of a
// PART node get one prototype each, both handed out through the m3dGeomOpBaseC part, which
// document callers convert back to m3dDocumentC.
VORMNX_MODEL_CLASS_ROW(kM3dPartCInM3dDocumentC, m3dPartC, m3dGeomOpBaseC, m3dDocumentC);
VORMNX_MODEL_CLASS_ROW(kM3dPartCInM3dGeomOpBaseC, m3dPartC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace

mzComStringC m3dPartC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dPartC>);
}

m3dPartC m3dPartC::ofParentNode(const metaObjectC& object) {
    return m3dPartC(object.parent(), 0);
}

m3dPartAttrC m3dPartC::getPartAttributes() {
    return m3dPartAttrC(object().childByKey(m3dPartAttrC::keyword()), 0);
}

m3dDocAttrC m3dPartC::getAttributes() {
    return m3dDocAttrC(object().childByKey(m3dPartAttrC::keyword()), 0);
}

pageMemC<mzComStringC> m3dPartC::getDocumentNamePrefixes() {
    if (!object().hasNode()) {
        return pageMemC<mzComStringC>();
    }
    return getPartAttributes().getDocumentNamePrefix().allStrings();
}

m3dPartDocPrefsC m3dPartC::getPartPreferences() {
    return m3dPartDocPrefsC(object().childByKey(m3dPartDocPrefsC::keyword()), 0);
}

m3dDocPrefsC m3dPartC::getPreferences() {
    return m3dDocPrefsC(object().childByKey(m3dPartDocPrefsC::keyword()), 0);
}

m3dPartConstructionItemsC m3dPartC::getConstructionItems() {
    return m3dPartConstructionItemsC(object().childByKey(m3dPartConstructionItemsC::keyword()), 0);
}

m3dDocumentDisplayC m3dPartC::getDisplayPlacement() {
    return m3dDocumentDisplayC(object().childByKey(m3dDocumentDisplayC::keyword()), 0);
}

bool m3dPartC::hasDisplayPlacement() const {
    return object().hasChildNamed(m3dDocumentDisplayC::keyword()) != 0;
}

bool m3dPartC::hasConstructionItems() const {
    return object().hasChildNamed(m3dPartConstructionItemsC::keyword()) != 0;
}

m3dToolDocumentsC m3dPartC::getToolDocuments() {
    return m3dToolDocumentsC(object().childByKey(m3dToolDocumentsC::keyword()), 0);
}

bool m3dPartC::hasToolDocuments() const {
    return object().hasChildNamed(m3dToolDocumentsC::keyword()) != 0;
}

mGeomRepresentationsC m3dPartC::getGeomRepresentations() {
    return mGeomRepresentationsC(object().childByKey(mGeomRepresentationsC::keyword()), 0);
}

bool m3dPartC::hasGeomRepresentations() const {
    return object().hasChildNamed(mGeomRepresentationsC::keyword()) != 0;
}

m3dPartExprC m3dPartC::getExpressions() {
    return m3dPartExprC(object().childByKey(m3dPartExprC::keyword()), 0);
}

pageMemC<metaTreePtrT> m3dPartC::collectLeafDocuments() {
    return ownNodeList();
}

pageMemC<metaTreePtrT> m3dPartC::collectAllDocuments() {
    return ownNodeList();
}
