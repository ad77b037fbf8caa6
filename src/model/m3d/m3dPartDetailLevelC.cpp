// m3dPartDetailLevelC: the lookups of the levels of detail and the update of their excluded
// feature lists (see m3dPartDetailLevelC.h).

#include "model/m3d/m3dPartDetailLevelC.h"

#include "model/meta/metaObjListContainerC.h"
#include "model/meta/metaTreeApi.h"

// Answers which features a level leaves out by walking the entries linearly and comparing names,
// and rewrites the exclusion lists when a feature name is replaced. The lookups go through
// getEntries and the entry accessors, which append missing nodes, so even a query can change the
// tree. The update walks the raw child nodes instead and looks each list up without creating it.
m3dPartDetailLevelEntriesC m3dPartDetailLevelC::getEntries() {
    return m3dPartDetailLevelEntriesC(childByKey(m3dPartDetailLevelEntriesC::keyword()), 0);
}

// The walks below count the entries again after every step: reading a name or a list may add
// children to an entry, never entries, but the count stays the tree's.
m3dPartDetailLevelEntryC m3dPartDetailLevelC::findEntry(const mzComStringC& name) {
    const m3dPartDetailLevelEntriesC entries = getEntries();
    for (int32_t i = 0; i < entries.count(); ++i) {
        m3dPartDetailLevelEntryC entry = entries.getEntry(i);
        if (entry.getName() == name) {
            return entry;
        }
    }
    return m3dPartDetailLevelEntryC();
}

pageMemC<mzComStringC> m3dPartDetailLevelC::getEntryNames() {
    pageMemC<mzComStringC> names;
    const m3dPartDetailLevelEntriesC entries = getEntries();
    for (int32_t i = 0; i < entries.count(); ++i) {
        names.append(entries.getEntry(i).getName());
    }
    return names;
}

bool m3dPartDetailLevelC::isFeatureExcluded(const mzComStringC& levelName,
                                            const mzComStringC& featureName) {
    const m3dPartDetailLevelEntriesC entries = getEntries();
    for (int32_t i = 0; i < entries.count(); ++i) {
        m3dPartDetailLevelEntryC entry = entries.getEntry(i);
        // The name is tested first, so the list is read, and appended if missing, only for entries
        // of that level. A matching entry that lacks the feature does not end the walk, since a
        // later one of the same name may list it.
        if (entry.getName() == levelName &&
            entry.getExcludeFeatureList().indexOfString(featureName) >= 0) {
            return true;
        }
    }
    return false;
}

void m3dPartDetailLevelC::updateExcludeFeatureLists(const mzComStringC& oldName,
                                                    const pageMemC<mzComStringC>& newNames) {
    const metaTreePtrT entries = childNamedAt(mzComStringC("PARTLODENTS", -1));
    const mzComStringC entryTag("PARTLODENT", -1);
    const mzComStringC listTag("PARTLODEXCFEATLST", -1);
    for (metaTreePtrT entry = metaApi::getFirstChild(entries); entry != 0;
         entry = metaApi::getNext(entry)) {
        if (!metaApi::isNameNode(entry) || metaApi::getTag(entry) != entryTag) {
            continue;
        }
        metaObjListStrContainerC list(metaObjectC(entry, 0).childNamedAt(listTag), 0);
        if (!list.hasNode()) {
            continue;
        }
        const pageMemC<mzComStringC> old = list.allStrings();
        // Stays -1 when nothing matches; otherwise each match overwrites the one before. With A,
        // B, A and oldName A it ends at 2, so new names X, Y give A, B, X, Y.
        int64_t last = -1;
        for (uint64_t i = 0; i < old.count(); ++i) {
            if (old.at(i) == oldName) {
                last = static_cast<int64_t>(i);
            }
        }
        if (last < 0) {
            continue;
        }
        pageMemC<mzComStringC> updated;
        for (uint64_t i = 0; i < old.count(); ++i) {
            if (static_cast<int64_t>(i) != last) {
                updated.append(old.at(i));
                continue;
            }
            // Empty newNames simply drop the old string. Names already in the list are not
            // filtered out, so duplicates can arise.
            for (uint64_t n = 0; n < newNames.count(); ++n) {
                updated.append(newNames.at(n));
            }
        }
        list.setStrings(updated);
    }
}
