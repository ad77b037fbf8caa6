// mMeshPatchesC: the append of a patch and the part that holds the list (see mMeshPatchesC.h).

#include "model/mesh/mMeshPatchesC.h"

#include "model/mesh/internal/meshKeys.h"
#include "model/mesh/mMeshPartC.h"

mMeshPatchC mMeshPatchesC::addPatch() {
    return mMeshPatchC(object().addChild(mzComStringC(meshKeys::kPatch)), 0);
}

mMeshPartC mMeshPatchesC::getPart() const {
    return mMeshPartC(object().parent(), 0);
}
