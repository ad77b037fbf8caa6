// m3dDocumentC: the assembly structure of a document, its members, its mates and the member
// that holds it (see m3dDocumentC.h).

#include "model/m3d/m3dDocumentC.h"

#include "model/m3d/m3dAsmC.h"
#include "model/m3d/m3dMatesC.h"
#include "model/m3d/m3dMemberC.h"
#include "model/m3d/m3dMembersC.h"

bool m3dDocumentC::isAssembly() const {
    return object().hasTag(m3dAsmC::keyword()) != 0;
}

m3dMembersC m3dDocumentC::getMembers() const {
    return m3dMembersC(getNodeHandle(), 0);
}

m3dMatesC m3dDocumentC::getMates() {
    return m3dMatesC(object().childByKey(m3dMatesC::keyword()), 0);
}

m3dMemberC m3dDocumentC::getOwnerMember() const {
    return m3dMemberC(object().parent(), 0);
}
