// m3dPartItemsC: the first feature of a kind, the application of alternate histories, and its
// registration as the class of "ITEMS" nodes (see m3dPartItemsC.h).

#include "model/features/m3dPartItemsC.h"

#include "model/meta/metaObjEnumC.h"
#include "model/meta/metaObjectInterfaceHelperC.h"
#include "model/meta/metaTreeApi.h"

namespace {

// Looks up a part's feature by tag and applies the alternate histories of chosen kinds, in a walk
// over the direct children that ends at the first failure. The row here enters the class in the
// m3dGeomOpBaseC family.
VORMNX_MODEL_CLASS_ROW(kM3dPartItemsCInM3dGeomOpBaseC, m3dPartItemsC, m3dGeomOpBaseC,
                       m3dGeomOpBaseC);

bool tagListed(const pageMemC<mzComStringC>& tags, const mzComStringC& tag) {
    for (uint64_t i = 0; i < tags.count(); ++i) {
        if (tags.at(i) == tag) {
            return true;
        }
    }
    return false;
}

} // namespace

m3dFeatGenC m3dPartItemsC::getFeature(const mzComStringC& tag) const {
    return m3dFeatGenC(static_cast<const m3dGeomOpBaseC&>(*this).childNamedAt(tag), 0);
}

int32_t m3dPartItemsC::applyAlternateHistories(int32_t mode, const pageMemC<mzComStringC>& tags) {
    if (mode != 0 && mode != 1) {
        return 1;
    }
    metaObjEnumC walk = metaObjEnumC::begin(static_cast<const m3dGeomOpBaseC&>(*this));
    for (bool more = walk.isValid(); more; more = walk.next()) {
        const metaTreePtrT child = walk.current();
        if (child == 0) {
            break;
        }
        const bool listed = metaApi::isNameNode(child) && tagListed(tags, metaApi::getTag(child));
        // Mode 0 takes the listed children, mode 1 the others: with CUT as the only tag, a CUT
        // child is applied in mode 0 and skipped in mode 1. A child that is no name node counts as
        // unlisted.
        if (listed == (mode == 0) && m3dFeatGenC(child, 0).applyAlternateHistory() == 0) {
            return 0;
        }
    }
    return 1;
}
