// m3dMemberC, a member of an assembly ("MEMBER"): a document with its placement, the way up to
// the member list and the assembly that hold it, and the tests whether a node is a member.
#pragma once

#include "model/m3d/m3dDocumentContainerC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class m3dAsmC;
class m3dMateMembersC;
class m3dMembersC;

/// An assembly member: its document ("PART" or "ASSEMBLY") and its placement "MAT", which maps
/// the document's coordinates into the assembly's. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none, as the registry makes its prototypes.
class m3dMemberC : public m3dDocumentContainerC {
public:
    m3dMemberC() = default;
    /// Views (owns 0) or owns the node.
    m3dMemberC(metaTreePtrT node, int32_t owns) : m3dDocumentContainerC(node, owns) {}
    ~m3dMemberC() override = default;

    /// "MEMBER", the tag of its nodes.
    static mzComStringC keyword();
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// The parent of the member's node as a member list (not owning; its tag is not checked);
    /// a view without node for an empty façade or a root (include m3dMembersC.h).
    m3dMembersC getOwnerMembers() const;
    /// The parent of the member's node as an assembly (not owning; its tag is not checked); a
    /// view without node for an empty façade or a root (include m3dAsmC.h).
    m3dAsmC getOwnerAssembly() const;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dMemberC> = "MEMBER";

/// Whether the node is a name node tagged "MEMBER" (case-sensitive); false for node 0.
bool isMemberNode(metaTreePtrT node);
/// The same for the node a façade views (false for an empty façade): a member, or a mate's
/// list of member references.
bool isMemberNode(const m3dGeomOpBaseC& object);
bool isMemberNode(const m3dMateMembersC& references);
