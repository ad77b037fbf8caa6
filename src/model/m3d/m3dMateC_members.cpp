// m3dMateC: its list, its member references and their resolving to the two members and their
// connection points (see m3dMateC.h).

#include "model/m3d/m3dMateC.h"

#include "model/m3d/m3dAsmC.h"
#include "model/m3d/m3dConnPointC.h"
#include "model/m3d/m3dConnectionsC.h"
#include "model/m3d/m3dMateMembersC.h"
#include "model/m3d/m3dMatesC.h"
#include "model/m3d/m3dMemberC.h"
#include "model/m3d/m3dPartC.h"
#include "model/m3d/memberPath.h"
#include "model/m3d/memberReference.h"

namespace {

// The connection point of that name in the "CONNECT" child (appended when missing) of the
// member's "PART".
m3dConnPointC pointOfMemberPart(const m3dMemberC& member, const mzComStringC& name) {
    // The part is looked up without being created, so callers test holdsPart first. getConnections
    // may append the "CONNECT" list, so even resolving a point can change the part.
    return m3dPartC(member.childNamedAt(m3dPartC::keyword()), 0).getConnections().findByName(name);
}

// Whether the member is a "MEMBER" node that holds a "PART".
bool holdsPart(const m3dMemberC& member) {
    // The tag test comes first because a reference that selects nothing leaves a member without
    // node. A member holding a sub-assembly instead of a part fails the second test.
    return isMemberNode(member) && member.hasChildNamed(m3dPartC::keyword()) != 0;
}

} // namespace

m3dMatesC m3dMateC::getMates() const {
    return m3dMatesC(parent(), 0);
}

m3dMateMembersC m3dMateC::getMateMembers() {
    return m3dMateMembersC(childByKey(m3dMemberC::keyword()), 0);
}

bool m3dMateC::findMembers(m3dMemberC& first, m3dMemberC& second) {
    const m3dAsmC assembly = getMates().getAssembly();
    // Returning before the references are read keeps the outputs untouched and spares a mate
    // outside an assembly an appended "MEMBER" list.
    if (!assembly.isAssembly()) {
        return false;
    }
    // The answers of the next three calls are dropped on purpose: both lookups must run so that
    // both outputs are assigned, and the tag tests at the end decide the result.
    stringPairC firstPath;
    stringPairC secondPath;
    (void)getMateMemberReferences(*this, firstPath, secondPath);
    (void)findMemberByPath(firstPath, first, assembly);
    (void)findMemberByPath(secondPath, second, assembly);
    return isMemberNode(first) && isMemberNode(second);
}

bool m3dMateC::resolveConnectionPoints(m3dConnPointC& first, m3dConnPointC& second) {
    stringPairC firstPath;
    stringPairC secondPath;
    if (getMateMemberReferences(*this, firstPath, secondPath) == 0) {
        return false;
    }
    const m3dAsmC assembly = getMates().getAssembly();
    // The members are resolved into locals, and the outputs are assigned only after the last check
    // that can return false.
    m3dMemberC firstMember;
    m3dMemberC secondMember;
    (void)findMemberByPath(firstPath, firstMember, assembly);
    (void)findMemberByPath(secondPath, secondMember, assembly);
    if (!holdsPart(firstMember) || !holdsPart(secondMember)) {
        return false;
    }
    mzComStringC firstName;
    mzComStringC secondName;
    if (getMateMembers().getConnectionPointNames(firstName, secondName) == 0) {
        return false;
    }
    first = pointOfMemberPart(firstMember, firstName);
    second = pointOfMemberPart(secondMember, secondName);
    return true;
}

int32_t m3dMateC::setMembers(const m3dDocumentContainerC& first, const mzComStringC& firstPoint,
                             const m3dDocumentContainerC& second, const mzComStringC& secondPoint) {
    const m3dAsmC assembly = getMates().getAssembly();
    mzComStringC firstText;
    // Both texts are made before the "MEMBER" list is fetched, since fetching can append it. A
    // failure on the second text therefore leaves neither a half-written pair nor a new empty
    // list.
    if (memberReferenceText(firstText, assembly, first, firstPoint).isEmpty()) {
        return 0;
    }
    mzComStringC secondText;
    if (memberReferenceText(secondText, assembly, second, secondPoint).isEmpty()) {
        return 0;
    }
    return getMateMembers().setReferenceTexts(firstText, secondText);
}

// The mate is not const because getMateMembers may append the list.
int32_t getMateMemberReferences(m3dMateC& mate, stringPairC& first, stringPairC& second) {
    return mate.getMateMembers().getMemberReferences(first, second);
}
