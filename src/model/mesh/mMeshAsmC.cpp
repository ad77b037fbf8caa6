// mMeshAsmC: the children of a mesh assembly and its registration as the class of "MESHASM"
// nodes (see mMeshAsmC.h).

#include "model/mesh/mMeshAsmC.h"

#include "model/mesh/internal/meshKeys.h"
#include "model/mesh/mMeshDocPoolC.h"
#include "model/mesh/mMeshMembersC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mMeshAsmPrefsC mMeshAsmC::getAsmPreferences() {
    return mMeshAsmPrefsC(object().childByName(meshKeys::kMeshAsmPrefs), 0);
}

mMeshMembersC mMeshAsmC::getMembers() {
    return mMeshMembersC(object().childByName(meshKeys::kMembers), 0);
}

mMeshDocPoolC mMeshAsmC::getDocPool() {
    return mMeshDocPoolC(object().childByName(meshKeys::kDocPool), 0);
}

mMeshPrefsC mMeshAsmC::getPreferences() {
    return getAsmPreferences();
}

namespace {

// Handed out through the mMesh3dBaseC part, which document callers convert back to
// mMeshDocC.
VORMNX_MODEL_CLASS_ROW(kMMeshAsmCInMMeshDocC, mMeshAsmC, mMesh3dBaseC, mMeshDocC);

} // namespace
