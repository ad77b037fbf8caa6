// m3dDocumentContainerC: the held document, its replacement, and the container's scale and
// transform of document and placement (see m3dDocumentContainerC.h).

#include "model/m3d/m3dDocumentContainerC.h"

#include "model/m3d/m3dAsmC.h"
#include "model/m3d/m3dPartC.h"
#include "model/m3d/matrixC4x4.h"

#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"
#include "model/meta/nodeReadRecord.h"

namespace {

mzComStringC partKey() {
    return mzComStringC(metaObjectClassKeyword<m3dPartC>);
}

mzComStringC assemblyKey() {
    return mzComStringC(metaObjectClassKeyword<m3dAsmC>);
}

// Whether the node is the container's own node or one of its ancestors: such a node cannot be
// put under the container.
bool isSelfOrAncestor(const metaObjectC& container, metaTreePtrT node) {
    for (metaTreePtrT at = container.getNodeHandle(); at != 0; at = metaApi::getParent(at)) {
        if (at == node) {
            return true;
        }
    }
    return false;
}

// A container that holds no document was looked into for both: a misspelt PART may stand there.
void markNoDocument(const metaObjectC& container) {
    nodeReads::markMissed(container.getNodeHandle(), partKey());
    nodeReads::markMissed(container.getNodeHandle(), assemblyKey());
}

// The held document's node: the first "PART" child, else the first "ASSEMBLY" child; 0 for none.
metaTreePtrT documentNode(const metaObjectC& container) {
    const metaTreePtrT part = container.childNamedAt(partKey());
    const metaTreePtrT document = part != 0 ? part : container.childNamedAt(assemblyKey());
    if (document == 0) {
        markNoDocument(container);
    }
    return document;
}

} // namespace

m3dDocumentC m3dDocumentContainerC::getDocument() const {
    return m3dDocumentC(documentNode(*this), 0);
}

mzComStringC m3dDocumentContainerC::getDocumentName() const {
    m3dDocumentC document = getDocument();
    return metaObjStrC(document.object().childByName("NAME"), 0).getString();
}

m3dPartC m3dDocumentContainerC::getPart() {
    if (!hasChildNamed(partKey()) && hasChildNamed(assemblyKey())) {
        return m3dPartC();
    }
    if (!hasChildNamed(partKey())) {
        markNoDocument(*this);
    }
    return m3dPartC(childByKey(partKey()), 0);
}

m3dAsmC m3dDocumentContainerC::getAssembly() {
    if (!hasChildNamed(assemblyKey()) && hasChildNamed(partKey())) {
        return m3dAsmC();
    }
    if (!hasChildNamed(assemblyKey())) {
        markNoDocument(*this);
    }
    return m3dAsmC(childByKey(assemblyKey()), 0);
}

bool m3dDocumentContainerC::isPart() const {
    return hasChildNamed(partKey()) != 0;
}

bool m3dDocumentContainerC::isAssembly() const {
    return hasChildNamed(assemblyKey()) != 0;
}

void m3dDocumentContainerC::setDocument(metaTreePtrT node, bool clone) {
    const metaTreePtrT current = documentNode(*this);
    if (hasNode() == 0 || node == 0 ||
        (!clone && (node == current || isSelfOrAncestor(*this, node)))) {
        return;
    }
    // The new document is taken out of its place (or copied) before the current one is deleted:
    // it may lie inside the current document's tree.
    const metaTreePtrT incoming = clone ? metaApi::cloneTree(node) : node;
    if (!clone) {
        (void)metaApi::detach(incoming);
    }
    if (current != 0) {
        // The temporary view owns the detached document and deletes its tree as it ends.
        (void)m3dDocumentC(current, 0).object().detach(1);
    }
    (void)attachNode(incoming, 0);
}

int32_t m3dDocumentContainerC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dDocumentContainerC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    (void)getDocument().scale(factor);
    scalePlacement(factor);
    return 1;
}

int32_t m3dDocumentContainerC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dDocumentContainerC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    (void)getDocument().transform(matrix);
    transformPlacement(matrix);
    return 1;
}

void m3dDocumentContainerC::scalePlacement(double factor) {
    scaleMatrixTranslation(childByKey(mObjMatrix4x4C::keyword()), factor);
}

void m3dDocumentContainerC::transformPlacement(const matrixC4x4<double>& matrix) {
    const matrixC4x4<double> placement = getTransformMatrix(*this);
    matrixC4x4<double> moved;
    // M·T: the document's points go through the placement first, then through the transform.
    (void)multiplyMatrix4x4(matrix, moved, placement);
    setTransformMatrix(*this, moved);
}
