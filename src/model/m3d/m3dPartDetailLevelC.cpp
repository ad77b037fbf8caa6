// m3dPartDetailLevelC: the update of the excluded feature lists of the levels of detail.

#include "model/m3d/m3dPartDetailLevelC.h"

#include "model/meta/metaObjListContainerC.h"
#include "model/meta/metaTreeApi.h"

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
            for (uint64_t n = 0; n < newNames.count(); ++n) {
                updated.append(newNames.at(n));
            }
        }
        list.setStrings(updated);
    }
}
