// m3dDocumentC: the removal of the negative members of an assembly tree, which keeps the mates
// of the tree pointing at the members they named (see m3dDocumentC.h).

#include "model/m3d/m3dDocumentC.h"

#include "model/m3d/m3dAsmC.h"
#include "model/m3d/m3dMateC.h"
#include "model/m3d/m3dMateMembersC.h"
#include "model/m3d/m3dMatesC.h"
#include "model/m3d/m3dMemberC.h"
#include "model/m3d/m3dMembersC.h"
#include "model/m3d/m3dPartC.h"
#include "model/m3d/memberPath.h"

#include "model/meta/metaTreeApi.h"

#include <algorithm>
#include <vector>

namespace {

// One mate as it stood before the removal: the members its references selected (0 for none) and
// its reference texts.
struct resolvedMateS {
    metaTreePtrT mate = 0;
    metaTreePtrT assembly = 0;
    metaTreePtrT members[2] = {0, 0};
    mzComStringC texts[2];
    mzComStringC pointNames[2];
};

// The assemblies of the tree (the top one first) and its negative members, each level's members
// from the last to the first with a sub-assembly's members before the member that holds it.
struct treeScanS {
    std::vector<metaTreePtrT> assemblies;
    std::vector<metaTreePtrT> negatives;
};

bool holdsNegativePart(const m3dMemberC& member) {
    const metaTreePtrT part = member.childNamedAt(m3dPartC::keyword());
    return part != 0 && m3dPartC(part, 0).isNegative();
}

void scanAssembly(metaTreePtrT assembly, treeScanS& scan) {
    scan.assemblies.push_back(assembly);
    const m3dMembersC members(assembly, 0);
    for (int32_t i = members.getMemberCount() - 1; i >= 0; --i) {
        const m3dMemberC member = members.getMember(i);
        const metaTreePtrT inner = member.childNamedAt(m3dAsmC::keyword());
        if (inner != 0) {
            scanAssembly(inner, scan);
        }
        if (holdsNegativePart(member)) {
            scan.negatives.push_back(member.getNodeHandle());
        }
    }
}

// Every mate of every assembly, with the members its references select now.
std::vector<resolvedMateS> resolveMates(const std::vector<metaTreePtrT>& assemblies) {
    std::vector<resolvedMateS> mates;
    for (const metaTreePtrT assembly : assemblies) {
        const metaTreePtrT list = metaObjectC(assembly, 0).childNamedAt(m3dMatesC::keyword());
        for (metaTreePtrT node = metaApi::getFirstChild(list); node != 0;
             node = metaApi::getNext(node)) {
            m3dMateC mate(node, 0);
            resolvedMateS resolved;
            resolved.mate = node;
            resolved.assembly = assembly;
            m3dMemberC first;
            m3dMemberC second;
            (void)mate.findMembers(first, second);
            resolved.members[0] = isMemberNode(first) ? first.getNodeHandle() : 0;
            resolved.members[1] = isMemberNode(second) ? second.getNodeHandle() : 0;
            m3dMateMembersC references = mate.getMateMembers();
            (void)references.getReferenceTexts(resolved.texts[0], resolved.texts[1]);
            (void)references.getConnectionPointNames(resolved.pointNames[0],
                                                     resolved.pointNames[1]);
            mates.push_back(resolved);
        }
    }
    return mates;
}

bool contains(const std::vector<metaTreePtrT>& nodes, metaTreePtrT node) {
    return node != 0 && std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

// Unlinks the node and deletes it with its subtree.
void deleteNode(metaTreePtrT node) {
    metaObjectC doomed(node, 0);
    (void)doomed.detach(1);
}

// The reference text of one side after the removal: the point name and the member's new path;
// the old text when its member was not found (there is nothing to re-point).
mzComStringC rebuiltReference(const resolvedMateS& mate, int32_t side) {
    if (mate.members[side] == 0) {
        return mate.texts[side];
    }
    stringPairC path;
    if (!buildMemberPath(path, m3dAsmC(mate.assembly, 0), m3dMemberC(mate.members[side], 0))) {
        return mate.texts[side];
    }
    return mate.pointNames[side] + "@" + path.first;
}

} // namespace

int32_t m3dDocumentC::removeNegativeMembers() {
    if (!isAssembly()) {
        return 0;
    }
    treeScanS scan;
    scanAssembly(getNodeHandle(), scan);
    if (scan.negatives.empty()) {
        return 0;
    }
    const std::vector<resolvedMateS> mates = resolveMates(scan.assemblies);
    for (const resolvedMateS& mate : mates) {
        if (contains(scan.negatives, mate.members[0]) ||
            contains(scan.negatives, mate.members[1])) {
            deleteNode(mate.mate);
        }
    }
    for (const metaTreePtrT member : scan.negatives) {
        deleteNode(member);
    }
    for (const resolvedMateS& mate : mates) {
        if (contains(scan.negatives, mate.members[0]) ||
            contains(scan.negatives, mate.members[1])) {
            continue;
        }
        const mzComStringC first = rebuiltReference(mate, 0);
        const mzComStringC second = rebuiltReference(mate, 1);
        if (!(first == mate.texts[0]) || !(second == mate.texts[1])) {
            (void)m3dMateC(mate.mate, 0).getMateMembers().setReferenceTexts(first, second);
        }
    }
    return static_cast<int32_t>(scan.negatives.size());
}
