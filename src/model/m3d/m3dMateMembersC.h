// m3dMateMembersC, the member references of a mate (its "MEMBER" list): two texts, each a
// connection point name and a member path, "point@path".
#pragma once

#include "model/m3d/m3dBaseObjC.h"
#include "model/m3d/stringPairC.h"

#include "model/meta/metaObjListContainerC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A mate's list of member references: string tokens, entry 0 the first reference, entry 1 the
/// second (a missing entry reads as the empty text; further entries are kept and not used). Its
/// model part and its list part view one node. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none.
///
/// The readers of paths and names answer 0, with the outputs untouched, when the list's node is
/// not tagged "MEMBER" (an empty view included); 1 otherwise.
class m3dMateMembersC : public m3dBaseObjC, public metaObjListStrContainerC {
public:
    m3dMateMembersC() = default;
    /// Views (owns 0) or owns the node.
    m3dMateMembersC(metaTreePtrT node, int32_t owns)
        : m3dBaseObjC(node, owns), metaObjListStrContainerC(node, owns) {}
    ~m3dMateMembersC() override = default;

    /// The raw texts of entries 0 and 1; 1.
    int32_t getReferenceTexts(mzComStringC& first, mzComStringC& second) const;
    /// The member path pair of each entry (memberPathOf).
    int32_t getMemberReferences(stringPairC& first, stringPairC& second) const;
    /// The connection point name of each entry (connectionPointNameOf).
    int32_t getConnectionPointNames(mzComStringC& first, mzComStringC& second) const;
    /// Appends empty entries until there are at least two, then writes entries 0 and 1; 1.
    int32_t setReferenceTexts(const mzComStringC& first, const mzComStringC& second);
    /// Replaces the connection point name of entry 0 by first and that of entry 1 by second,
    /// keeping both member paths (replaceConnectionPointName), and writes both as
    /// setReferenceTexts does.
    int32_t renameConnectionPoints(const mzComStringC& first, const mzComStringC& second);
};
