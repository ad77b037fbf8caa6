// m3dDocumentC: the model type of a document and the rewrites of its features: their alternate
// histories applied, the inversion of its solid operations and the reduction to one level of
// detail (see m3dDocumentC.h).

#include "model/m3d/m3dDocumentC.h"

#include "model/m3d/m3dPartDetailLevelC.h"

#include "model/features/m3dPartItemsC.h"

#include "model/meta/metaObjStrC.h"

mzComStringC m3dDocumentC::getModelType() {
    return metaObjKeyC(object().childByName("MTYP"), 0).getName();
}

bool m3dDocumentC::isNegative() {
    return getModelType() == mzComStringC("NEG", -1);
}

int32_t m3dDocumentC::applyPartItemAlternates() {
    // Mode 1 with no keyword listed: every feature, whatever its keyword.
    return getPartItems().applyAlternateHistories(1, pageMemC<mzComStringC>());
}

void m3dDocumentC::invertSolidOperations() {
    getPartItems().invertSolidOperations();
}

bool m3dDocumentC::applyDetailLevel(const mzComStringC& levelName) {
    m3dPartDetailLevelC levels = getDetailLevel();
    m3dPartDetailLevelEntryC entry = levels.findEntry(levelName);
    if (!entry.hasNode()) {
        return false;
    }
    m3dPartItemsC items = getPartItems();
    const m3dPartDetailLevelExcludeFeatureListC excluded = entry.getExcludeFeatureList();
    for (int32_t i = 0; i < excluded.count(); ++i) {
        const m3dFeatGenC feature = items.findFeatureByName(excluded.stringAt(i));
        if (!feature.hasNode()) {
            continue;
        }
        // Detached with the owns bit set, the view deletes the feature's subtree as it ends.
        metaObjectC doomed(feature.getNodeHandle(), 0);
        (void)doomed.detach(1);
    }
    levels.getEntries().removeAll();
    return true;
}
