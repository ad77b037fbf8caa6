// m3dPartItemsC: the expansions of a part's features that the part document runs over its item
// list and that are not built yet: each says so in the log and changes nothing (see
// m3dPartItemsC.h; the patterns are expanded in m3dFeatPatternC_history.cpp).

#include "model/features/m3dPartItemsC.h"

#include "runtime/com/mzLogChannel.h"

bool m3dPartItemsC::expandBodyFeatures(uint32_t selection) {
    MZ_LOG_INFO("m3dPartItemsC::expandBodyFeatures: rewriting extrudes and revolves (selection " +
                mzComStringC::number(selection) +
                ") is not built yet; the features stay as they are");
    return false;
}

bool m3dPartItemsC::expandDraftedExtrudes() {
    MZ_LOG_INFO("m3dPartItemsC::expandDraftedExtrudes: replacing drafted extrudes is not built "
                "yet; the features stay as they are");
    return false;
}
