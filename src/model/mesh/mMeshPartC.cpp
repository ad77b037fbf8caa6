// mMeshPartC: the new part node, the children of a part, and its registration as the class of
// "MESHPART" nodes (see mMeshPartC.h).

#include "model/mesh/mMeshPartC.h"

#include "model/mesh/internal/meshKeys.h"

#include "model/meta/metaObjectInterfaceHelperC.h"
#include "model/meta/metaTreeApi.h"

mMeshPartC::mMeshPartC(newNodeT) : mMeshDocC(metaApi::newNamedNode(keyword()), 1) {}

mMeshPartPrefsC mMeshPartC::getPartPreferences() {
    return mMeshPartPrefsC(object().childByName(meshKeys::kMeshPartPrefs), 0);
}

mMeshPartPointsC mMeshPartC::getPoints() {
    return mMeshPartPointsC(object().childByName(meshKeys::kPoints), 0);
}

mMeshPartNormalsC mMeshPartC::getNormals() {
    return mMeshPartNormalsC(object().childByName(meshKeys::kNormals), 0);
}

mMeshPatchesC mMeshPartC::getPatches() {
    return mMeshPatchesC(object().childByName(meshKeys::kPatches), 0);
}

mMeshPartThreadsC mMeshPartC::getThreads() {
    return mMeshPartThreadsC(object().childByName(meshKeys::kThreads), 0);
}

mMeshPrefsC mMeshPartC::getPreferences() {
    return getPartPreferences();
}

namespace {

// Handed out through the mMesh3dBaseC part, which document callers convert back to
// mMeshDocC.
VORMNX_MODEL_CLASS_ROW(kMMeshPartCInMMeshDocC, mMeshPartC, mMesh3dBaseC, mMeshDocC);

} // namespace
