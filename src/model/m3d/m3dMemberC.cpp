// m3dMemberC: its keyword, its owners, the member tests and its registration as the class of
// "MEMBER" nodes (see m3dMemberC.h).

#include "model/m3d/m3dMemberC.h"

#include "model/m3d/m3dAsmC.h"
#include "model/m3d/m3dMateMembersC.h"
#include "model/m3d/m3dMembersC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"
#include "model/meta/metaTreeApi.h"

mzComStringC m3dMemberC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dMemberC>);
}

m3dMembersC m3dMemberC::getOwnerMembers() const {
    return m3dMembersC(parent(), 0);
}

m3dAsmC m3dMemberC::getOwnerAssembly() const {
    return m3dAsmC(parent(), 0);
}

bool isMemberNode(metaTreePtrT node) {
    return metaApi::isNameNode(node) && metaApi::getTag(node) == m3dMemberC::keyword();
}

bool isMemberNode(const m3dGeomOpBaseC& object) {
    return isMemberNode(object.getNodeHandle());
}

bool isMemberNode(const m3dMateMembersC& references) {
    return isMemberNode(references.getNodeHandle());
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dMemberCInM3dGeomOpBaseC, m3dMemberC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
