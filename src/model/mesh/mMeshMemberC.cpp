// mMeshMemberC: the values of a member and the pool entry it places (see mMeshMemberC.h).

#include "model/mesh/mMeshMemberC.h"

#include "model/mesh/internal/meshKeys.h"
#include "model/mesh/mMeshAsmC.h"
#include "model/mesh/mMeshDocPoolC.h"
#include "model/mesh/mMeshMembersC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

int32_t mMeshMemberC::getPoolId(int32_t* found) {
    return metaObjIntC(childByName(meshKeys::kPoolId), 0).getInt(found);
}

void mMeshMemberC::setPoolId(int32_t poolId) {
    metaObjIntC(childByName(meshKeys::kPoolId), 0).setInt(poolId);
}

mObjMatrix4x4C mMeshMemberC::getMat() {
    return mObjMatrix4x4C(childByName(meshKeys::kMat), 0);
}

mMemberExplosionMatrixC mMeshMemberC::getExpMat() {
    return mMemberExplosionMatrixC(childByName(meshKeys::kExpMat), 0);
}

matrixC4x4<double> mMeshMemberC::getPlacement() {
    return getMat().getMatrix();
}

void mMeshMemberC::setPlacement(const matrixC4x4<double>& placement) {
    getMat().setMatrix(placement);
}

mMeshDocPoolC mMeshMemberC::assemblyPool() const {
    // Only an assembly has a pool: a member elsewhere adds nothing to what holds it.
    mMeshAsmC assembly = getMembers().getAssembly();
    if (metaApi::getTag(assembly.getNodeHandle()) != mMeshAsmC::keyword()) {
        return mMeshDocPoolC();
    }
    return assembly.getDocPool();
}

mMeshMembersC mMeshMemberC::getMembers() const {
    return mMeshMembersC(parent(), 0);
}

mMeshDocC mMeshMemberC::getDocument() {
    if (hasNode() == 0) {
        return mMeshDocC();
    }
    mMeshDocPoolC pool = assemblyPool();
    int32_t found = 0;
    return pool.getDocument(getPoolId(&found));
}

void mMeshMemberC::setDocument(metaTreePtrT document, bool clone) {
    if (hasNode() == 0) {
        return;
    }
    mMeshDocPoolC pool = assemblyPool();
    const int32_t position = pool.addNode(document, clone);
    if (position >= 0) {
        setPoolId(position);
    }
}

bool mMeshMemberC::isAssembly() {
    return getDocument().isAssembly();
}

bool mMeshMemberC::isPart() {
    return getDocument().isPart();
}
