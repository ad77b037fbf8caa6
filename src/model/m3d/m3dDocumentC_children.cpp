// m3dDocumentC: the standard children of a 3D document, its connection points and its bounding
// box (see m3dDocumentC.h).

#include "model/m3d/m3dDocumentC.h"

#include "model/m3d/m3dBoundingBoxC.h"
#include "model/m3d/m3dConnectionsC.h"
#include "model/m3d/m3dPartDetailLevelC.h"

#include "model/features/m3dPartItemsC.h"

// Hands out views, none owning its node, of a document's standard children, each found by its
// class's keyword. The getters go through childByKey, which appends a missing child, while the
// presence tests use hasChildNamed and create nothing.
m3dConnectionsC m3dDocumentC::getConnections() {
    return m3dConnectionsC(object().childByKey(m3dConnectionsC::keyword()), 0);
}

bool m3dDocumentC::hasConnections() const {
    return object().hasChildNamed(m3dConnectionsC::keyword()) != 0;
}

m3dBoundingBoxC m3dDocumentC::getBoundingBox() {
    return m3dBoundingBoxC(object().childByKey(m3dBoundingBoxC::keyword()), 0);
}

// Ask this before getBoundingBox when the document must stay unchanged: after that getter the
// child exists, so the answer is true.
bool m3dDocumentC::hasBoundingBox() const {
    return object().hasChildNamed(m3dBoundingBoxC::keyword()) != 0;
}

m3dPartItemsC m3dDocumentC::getPartItems() {
    return m3dPartItemsC(object().childByKey(m3dPartItemsC::keyword()), 0);
}

m3dPartDetailLevelC m3dDocumentC::getDetailLevel() {
    return m3dPartDetailLevelC(object().childByKey(m3dPartDetailLevelC::keyword()), 0);
}
