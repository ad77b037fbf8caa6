// m3dPartItemsC: the expansions of a part's features that the part document runs over its item
// list (see m3dPartItemsC.h). None of the rewrites is built yet: each says so in the log and
// changes nothing.

#include "model/features/m3dPartItemsC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

#include "runtime/com/mzLogChannel.h"

int32_t m3dPartItemsC::expandPatterns() {
    const m3dGeomOpBaseC& list = *this;
    const mzComStringC patternTag("FEATPATTERN", -1);
    for (int32_t i = 0; i < list.childCount(); ++i) {
        const metaTreePtrT child = list.childAtPosition(static_cast<uint32_t>(i));
        if (!metaApi::isNameNode(child) || metaApi::getTag(child) != patternTag) {
            continue;
        }
        // The name is read without appending a NAME: the pattern stays exactly as it is.
        const mzComStringC name =
            metaObjStrC(metaObjectC(child, 0).childNamedAt(mzComStringC("NAME", -1)), 0)
                .getString();
        MZ_LOG_INFO("m3dPartItemsC::expandPatterns: unrolling feature patterns is not built "
                    "yet; pattern '" +
                    name + "' is left as it is");
    }
    return 0;
}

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
