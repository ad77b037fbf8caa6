// mMeshGeomRepContentC: the content document of a mesh representation, the operations handed to
// it, and its registration as the class of "MESHREPCONTENT" nodes (see mMeshGeomRepContentC.h).

#include "model/mesh/mMeshGeomRepContentC.h"

#include "model/mesh/internal/meshKeys.h"
#include "model/mesh/mMeshDocC.h"
#include "model/meta/metaTreeApi.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// The content as a mesh document, reached through the virtual content slot.
mMeshDocC contentDocument(mMeshGeomRepContentC& representation) {
    return mMeshDocC(representation.getContent().getNodeHandle(), 0);
}

} // namespace

int32_t mMeshGeomRepContentC::scale(double factor) {
    contentDocument(*this).scale(factor);
    return 1;
}

int32_t mMeshGeomRepContentC::transform(const matrixC4x4<double>& matrix) {
    contentDocument(*this).transform(matrix);
    return 1;
}

void mMeshGeomRepContentC::setUnitBase(double unitBase, bool recursive) {
    contentDocument(*this).setUnitBase(unitBase, recursive);
}

metaObjectC mMeshGeomRepContentC::getContent() {
    metaTreePtrT content = childNamedAt(mzComStringC(meshKeys::kMeshPart));
    if (content == 0) {
        content = childNamedAt(mzComStringC(meshKeys::kMeshAsm));
    }
    return metaObjectC(content, 0);
}

void mMeshGeomRepContentC::setContent(const mMeshDocC& document) {
    const metaTreePtrT node = document.getNodeHandle();
    if (hasNode() == 0 || node == 0) {
        return;
    }
    const bool isCloned = document.owns() != 0;
    if (!isCloned) {
        // Only the document moves: appended where it stands, it would take its later siblings.
        (void)metaApi::detach(node);
    }
    (void)insertNode(0, 0, node, isCloned ? 1 : 0);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kMMeshGeomRepContentCInMGeomRepresentationC, mMeshGeomRepContentC,
                       mGeomRepresentationC, mGeomRepresentationC);

} // namespace
