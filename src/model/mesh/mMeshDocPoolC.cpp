// mMeshDocPoolC: the entries of the document pool (see mMeshDocPoolC.h).

#include "model/mesh/mMeshDocPoolC.h"

#include "model/mesh/mMeshDocC.h"
#include "model/meta/metaTreeApi.h"

int32_t mMeshDocPoolC::addNode(metaTreePtrT node, bool clone) {
    if (object().hasNode() == 0 || node == 0) {
        return -1;
    }
    if (!clone) {
        // Only this node moves: appended where it stands, it would take its later siblings.
        (void)metaApi::detach(node);
    }
    if (object().insertNode(0, 0, node, clone ? 1 : 0) == 0) {
        return -1;
    }
    return count() - 1;
}

mMeshDocC mMeshDocPoolC::getDocument(int32_t position) const {
    if (position < 0 || position >= count()) {
        return mMeshDocC();
    }
    return mMeshDocC(childAt(position), 0);
}
