// The NX part tag on a document node.
#include "model/m3d/mUGDocumentC.h"

#include "model/meta/metaObjStrC.h"

namespace {

constexpr const char* kPartTagKey = "PT";

} // namespace

uint32_t getPartTag(const metaObjectC& document) {
    int32_t found = 0;
    // NX tags are unsigned; the tree keeps them as 32-bit integers.
    return static_cast<uint32_t>(
        metaObjIntC(document.childNamedAt(mzComStringC(kPartTagKey)), 0).getInt(&found));
}

void setPartTag(metaObjectC& document, uint32_t tag) {
    if (!document.hasNode()) {
        return;
    }
    metaObjIntC(document.childByKey(mzComStringC(kPartTagKey)), 0)
        .setInt(static_cast<int32_t>(tag));
}
