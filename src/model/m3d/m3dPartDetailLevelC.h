// m3dPartDetailLevelC, the levels of detail of a part ("PARTLOD"): each level a named, simplified
// version of the part without the features its entry lists, and the update of those lists when a
// feature is renamed or replaced.
#pragma once

#include "model/m3d/m3dBaseObjC.h"
#include "model/m3d/m3dPartDetailLevelEntryC.h"

#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The "PARTLOD" block: "PARTLODENTS" { "PARTLODENT" { NAME, "PARTLODEXCFEATLST" strings } ... }.
/// Level and feature names compare case-sensitively. Reading an entry's name or list appends it
/// empty when missing. Owns bit and copy rule as metaObjectC.
class m3dPartDetailLevelC : public m3dBaseObjC {
public:
    m3dPartDetailLevelC() = default;
    /// Views (owns 0) or owns the node.
    m3dPartDetailLevelC(metaTreePtrT node, int32_t owns) : m3dBaseObjC(node, owns) {}
    ~m3dPartDetailLevelC() override = default;

    /// "PARTLOD", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("PARTLOD", -1); }

    /// "PARTLODENTS" (appended when missing), a view not owning it.
    m3dPartDetailLevelEntriesC getEntries();
    /// The first entry whose name equals the name; a view without node when none does.
    m3dPartDetailLevelEntryC findEntry(const mzComStringC& name);
    /// The name of every entry, in entry order.
    pageMemC<mzComStringC> getEntryNames();
    /// Whether an entry named levelName (every one of that name) lists featureName.
    bool isFeatureExcluded(const mzComStringC& levelName, const mzComStringC& featureName);

    /// In the excluded-feature list of every entry, the last string equal to oldName is replaced
    /// by the new names in their order; entries that do not list oldName are unchanged. Only
    /// entries and lists that exist are visited (nothing is created).
    void updateExcludeFeatureLists(const mzComStringC& oldName,
                                   const pageMemC<mzComStringC>& newNames);
};
