// m3dPartItemsC: the expansions of a part's features that the part document runs over its item
// list (see m3dPartItemsC.h).

#include "model/features/m3dPartItemsC.h"

#include "model/meta/metaTreeApi.h"

int32_t m3dPartItemsC::expandPatterns() {
    const m3dGeomOpBaseC& list = *this;
    const mzComStringC patternTag("FEATPATTERN", -1);
    bool metPattern = false;
    for (int32_t i = list.childCount() - 1; i >= 0; --i) {
        const metaTreePtrT child = list.childAtPosition(static_cast<uint32_t>(i));
        if (!metaApi::isNameNode(child) || metaApi::getTag(child) != patternTag) {
            continue;
        }
        metPattern = true;
        (void)m3dFeatGenC(child, 0).applyAlternateHistory();
    }
    return metPattern ? 1 : 0;
}

bool m3dPartItemsC::expandBodyFeatures(uint32_t selection) {
    (void)selection;
    return false;
}

bool m3dPartItemsC::expandSweeps() {
    return false;
}

bool m3dPartItemsC::expandDraftedExtrudes() {
    return false;
}
