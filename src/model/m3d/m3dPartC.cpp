// m3dPartC: its document lists and its registrations as the class of "PART" nodes (see
// m3dPartC.h).

#include "model/m3d/m3dPartC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// One helper class serves both families: the document and the geometry operations of a
// PART node get one prototype each, both handed out through the m3dGeomOpBaseC part, which
// document callers convert back to m3dDocumentC.
VORMNX_MODEL_CLASS_ROW(kInM3dDocumentC, m3dPartC, m3dGeomOpBaseC, m3dDocumentC);
VORMNX_MODEL_CLASS_ROW(kInM3dGeomOpBaseC, m3dPartC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace

pageMemC<metaTreePtrT> m3dPartC::collectLeafDocuments() {
    return ownNodeList();
}

pageMemC<metaTreePtrT> m3dPartC::collectAllDocuments() {
    return ownNodeList();
}
