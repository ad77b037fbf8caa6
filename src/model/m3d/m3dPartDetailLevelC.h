// m3dPartDetailLevelC, the levels of detail of a part ("PARTLOD"): the update of the excluded
// feature lists of its entries when a feature is renamed or replaced.
#pragma once

#include "model/m3d/m3dBaseObjC.h"

#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The "PARTLOD" block: "PARTLODENTS" { "PARTLODENT" { NAME, "PARTLODEXCFEATLST" strings } ... }.
/// Owns bit and copy rule as metaObjectC.
class m3dPartDetailLevelC : public m3dBaseObjC {
public:
    m3dPartDetailLevelC() = default;
    /// Views (owns 0) or owns the node.
    m3dPartDetailLevelC(metaTreePtrT node, int32_t owns) : m3dBaseObjC(node, owns) {}
    ~m3dPartDetailLevelC() override = default;

    /// "PARTLOD", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("PARTLOD", -1); }

    /// In the excluded-feature list of every entry, the last string equal to oldName is replaced
    /// by the new names in their order; entries that do not list oldName are unchanged. Only
    /// entries and lists that exist are visited (nothing is created).
    void updateExcludeFeatureLists(const mzComStringC& oldName,
                                   const pageMemC<mzComStringC>& newNames);
};
