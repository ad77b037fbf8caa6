// m3dMembersC, the members of an assembly: the "MEMBER" children of a node (in practice an
// "ASSEMBLY") read as an indexed list, and scaled member by member.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"
#include "model/m3d/m3dMemberC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"

#include <cstdint>

class m3dAsmC;

/// The member list of a node: only its "MEMBER" children are counted and indexed, in child
/// order. Its container part and its geometry part view one node, which no class is registered
/// for as a list (an assembly's node is the assembly's). Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none. The members answered never own their
/// node. Counting and indexing go through the container's child-node cache, under its lock.
class m3dMembersC : public metaObjKeyContainerTemplateC<m3dMemberC>, public m3dGeomOpBaseC {
public:
    m3dMembersC() = default;
    /// Views (owns 0) or owns the node.
    m3dMembersC(metaTreePtrT node, int32_t owns)
        : metaObjKeyContainerTemplateC(node, owns), m3dGeomOpBaseC(node, owns) {}
    ~m3dMembersC() override = default;

    /// The number of "MEMBER" children (0 for an empty view).
    int32_t getMemberCount() const { return count(); }
    /// A view of the index-th "MEMBER" child; a view without node when there is none.
    m3dMemberC getMember(int32_t index) const { return at(index); }
    /// The "MEMBER" children in child order, found by one walk. A loop that changes the tree
    /// between members holds this list: every change of a tree resets the child-node cache, so
    /// counting and indexing again after each member would walk the children from the first
    /// each time. The handles stay valid while no member node is deleted.
    pageMemC<metaTreePtrT> memberNodes() const;
    /// The member's position among the "MEMBER" children; -1 when it is not one of them.
    int32_t indexOfMember(const m3dMemberC& member) const { return indexOf(member); }
    /// The viewed node itself as an assembly (not owning; include m3dAsmC.h).
    m3dAsmC getAssembly() const;

    /// Slot 0: every "MEMBER" child scaled through its class (its document, then its
    /// placement's translation); 1, or 0 with nothing changed for a refused factor
    /// (m3dGeomOpBaseC::isUsableScaleFactor). Slot 1 is the dispatching version of the base,
    /// which reaches the class of the node's tag.
    int32_t scale(double factor) override;
    /// Every member's "MAT" (appended when missing) becomes MAT·matrix, in order (the members
    /// found once, memberNodes); the member documents stay as they are. 1, or 0 with nothing
    /// changed for a matrix with an element that is not finite.
    int32_t transformPlacements(const matrixC4x4<double>& matrix);
};
