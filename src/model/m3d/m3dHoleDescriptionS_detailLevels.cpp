// m3dHoleDescriptionS: the levels of detail of a part follow its drillings, so that a level that
// left out a converted cut or its sketch leaves out the drilling (see m3dHoleDescriptionS.h).

#include "model/m3d/m3dHoleDescriptionS.h"

#include "model/features/m3dFeatureBaseCollectionC.h"
#include "model/features/m3dPartItemsC.h"
#include "model/features/m3dPlaneC.h"

#include "model/m3d/m3dPartC.h"
#include "model/m3d/m3dPartDetailLevelC.h"
#include "model/m3d/m3dPartDetailLevelEntryC.h"

#include "model/meta/metaObjStrC.h"

#include <algorithm>
#include <climits>

namespace {

// The names of the history's features that the list excludes, in history order, and the first
// place in the list that one of them holds (INT_MAX when none).
struct excludedNamesS {
    pageMemC<mzComStringC> names;
    int32_t lowest = INT_MAX;
};

excludedNamesS findExcluded(m3dFeatureBaseCollectionC& history,
                            const m3dPartDetailLevelExcludeFeatureListC& list) {
    excludedNamesS found;
    const int32_t count =
        static_cast<const metaObjectC&>(static_cast<const m3dGeomOpBaseC&>(history)).childCount();
    for (int32_t i = 0; i < count; ++i) {
        mzComStringC name;
        history.featureAt(i).getName(name);
        const int32_t place = list.indexOfString(name);
        if (place != -1) {
            found.names.append(name);
            found.lowest = std::min(found.lowest, place);
        }
    }
    return found;
}

// The first excluded name becomes the drilling's; the others go. Every other place lies after
// the first, so removing them leaves the first where it was.
void excludeDrilling(m3dPartDetailLevelExcludeFeatureListC& list, const excludedNamesS& found,
                     const mzComStringC& drilling) {
    for (uint64_t i = 0; i < found.names.count(); ++i) {
        const int32_t place = list.indexOfString(found.names.at(i));
        if (place == -1) {
            continue; // a name the history holds twice, already handled
        }
        if (place == found.lowest) {
            list.setStringAt(place, drilling);
        } else {
            (void)list.removeChildAt(static_cast<uint32_t>(place));
        }
    }
}

} // namespace

void m3dHoleDescriptionS::updateDetailLevels(const m3dPartC& part) {
    m3dPartC document(part.getNodeHandle(), 0);
    m3dPartItemsC items = document.getPartItems();
    m3dPartDetailLevelEntriesC entries = document.getDetailLevel().getEntries();
    const int32_t itemCount = static_cast<const m3dGeomOpBaseC&>(items).childCount();
    for (int32_t i = 0; i < itemCount; ++i) {
        m3dFeatGenC drilling = items.featureAt(i);
        // Only a drilling that has alternate features can stand for them: asking the creating
        // getter would give every older drilling an empty history that builds nothing.
        if (!isDrillingNode(drilling) || !drilling.hasAlternateHistory()) {
            continue;
        }
        m3dFeatureBaseCollectionC history = drilling.getAlternateHistory();
        mzComStringC name;
        drilling.getName(name);
        for (int32_t e = 0; e < entries.count(); ++e) {
            m3dPartDetailLevelExcludeFeatureListC list =
                entries.getEntry(e).getExcludeFeatureList();
            const excludedNamesS found = findExcluded(history, list);
            excludeDrilling(list, found, name);
        }
    }
}
