// mMeshMembersC: the assembly that holds the member list (see mMeshMembersC.h).

#include "model/mesh/mMeshMembersC.h"

#include "model/mesh/mMeshAsmC.h"

mMeshAsmC mMeshMembersC::getAssembly() const {
    return mMeshAsmC(object().parent(), 0);
}
