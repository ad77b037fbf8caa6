// mUGMemberC, the NX-side view of a member of a neutral assembly ("MEMBER"): the form in which
// members travel to the NX utility functions and the mate operations; the NX part tag of the
// member's document is that document's "PT" (getPartTag on the document).
#pragma once

#include "model/m3d/m3dMemberC.h"

#include <cstdint>

/// A member seen from the NX side; it replaces no operation of m3dMemberC. Copies are views by
/// the copy rule of metaObjectC; default-constructed it views no node (filled later by the mate
/// operations). One thread at a time.
class mUGMemberC : public m3dMemberC {
public:
    mUGMemberC() = default;
    /// A second view of the member's node; the owns bit is taken from the source.
    explicit mUGMemberC(const m3dMemberC& member) : metaObjectVirtualDataBaseC(member, -1) {}
    /// Views (owns 0) or owns the node.
    mUGMemberC(metaTreePtrT node, int32_t owns) : m3dMemberC(node, owns) {}
    ~mUGMemberC() override = default;
};
