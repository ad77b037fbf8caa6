// The entries of a part's levels of detail ("PARTLODENTS" of "PARTLODENT"), each a named level
// with the list of the features it leaves out ("PARTLODEXCFEATLST").
#pragma once

#include "model/m3d/m3dBaseObjC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjListContainerC.h"
#include "model/meta/metaObjStrC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

// Every class here: owns bit and copy rule as metaObjectC; default-constructed it views no node
// and owns none.

/// The names of the features a level leaves out, in order, one string each (a name may occur
/// more than once; names compare case-sensitively with the features' "NAME").
class m3dPartDetailLevelExcludeFeatureListC : public metaObjListStrContainerC {
public:
    m3dPartDetailLevelExcludeFeatureListC() = default;
    /// Views (owns 0) or owns the node.
    m3dPartDetailLevelExcludeFeatureListC(metaTreePtrT node, int32_t owns)
        : metaObjListStrContainerC(node, owns) {}
    ~m3dPartDetailLevelExcludeFeatureListC() override = default;

    /// "PARTLODEXCFEATLST", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("PARTLODEXCFEATLST", -1); }
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }
};

/// One level of detail: its "NAME" and its exclusion list.
class m3dPartDetailLevelEntryC : public m3dBaseObjC {
public:
    m3dPartDetailLevelEntryC() = default;
    /// Views (owns 0) or owns the node.
    m3dPartDetailLevelEntryC(metaTreePtrT node, int32_t owns) : m3dBaseObjC(node, owns) {}
    ~m3dPartDetailLevelEntryC() override = default;

    /// "PARTLODENT", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("PARTLODENT", -1); }
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// The "NAME" text (appended when missing); "" when it holds none.
    mzComStringC getName() { return metaObjStrC(childByName("NAME"), 0).getString(); }
    void setName(const mzComStringC& name) { metaObjStrC(childByName("NAME"), 0).setString(name); }
    /// "PARTLODEXCFEATLST" (appended when missing), a view not owning it.
    m3dPartDetailLevelExcludeFeatureListC getExcludeFeatureList() {
        return m3dPartDetailLevelExcludeFeatureListC(
            childByKey(m3dPartDetailLevelExcludeFeatureListC::keyword()), 0);
    }
};

/// The levels of a part, in child order; only "PARTLODENT" children count.
class m3dPartDetailLevelEntriesC : public metaObjKeyContainerTemplateC<m3dPartDetailLevelEntryC> {
public:
    m3dPartDetailLevelEntriesC() = default;
    /// Views (owns 0) or owns the node.
    m3dPartDetailLevelEntriesC(metaTreePtrT node, int32_t owns)
        : metaObjKeyContainerTemplateC(node, owns) {}
    ~m3dPartDetailLevelEntriesC() override = default;

    /// "PARTLODENTS", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("PARTLODENTS", -1); }
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// The index-th entry (from 0); a view without node when there is none.
    m3dPartDetailLevelEntryC getEntry(int32_t index) const { return at(index); }
    /// Detaches and deletes every "PARTLODENT" child; other children stay.
    void removeAll() { (void)removeAllByKey(m3dPartDetailLevelEntryC::keyword()); }
};
