// m3dMemberC, a member of an assembly ("MEMBER"): a document with its placement.
#pragma once

#include "model/m3d/m3dDocumentContainerC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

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
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dMemberC> = "MEMBER";
