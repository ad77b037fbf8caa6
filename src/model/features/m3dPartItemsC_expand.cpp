// m3dPartItemsC: the expansions of a part's features that walk its item list and rewrite one
// feature at a time, symmetric extents and drafted extrudes (see m3dPartItemsC.h; the patterns
// are expanded in m3dFeatPatternC_history.cpp, the sweeps in m3dFeatSweepC.cpp).

#include "model/features/m3dPartItemsC.h"

#include "model/features/m3dFeatBodyC.h"

#include "model/meta/metaObjEnumC.h"

namespace {

constexpr uint32_t kEveryBody = 1;
constexpr uint32_t kDraftedExtrudes = 2;
constexpr uint32_t kEveryExtrude = 4;
constexpr uint32_t kEveryRevolve = 8;

bool isSelected(m3dFeatBodyC& body, uint32_t selection) {
    const bool extrude = body.isExtrude();
    const bool revolve = body.isRotate();
    if (!extrude && !revolve) {
        return false;
    }
    if ((selection & kEveryBody) != 0 || ((selection & kEveryExtrude) != 0 && extrude) ||
        ((selection & kEveryRevolve) != 0 && revolve)) {
        return true;
    }
    // A draft angle that is not a number counts as one.
    return (selection & kDraftedExtrudes) != 0 && extrude &&
           m3dFeatExtrudeC(body.getNodeHandle(), 0).getDraftAngle() != 0.0;
}

// Calls the operation on every direct child of the list with a plain walk: after a change it
// goes on from the first child not visited yet, so children inserted by a rewrite are visited
// too and a child is never visited twice.
template <class Operation> void forEachChild(m3dPartItemsC& items, Operation operation) {
    metaObjEnumC walk = metaObjEnumC::begin(static_cast<const m3dGeomOpBaseC&>(items));
    for (bool more = walk.isValid(); more;) {
        const metaTreePtrT child = walk.current();
        if (child == 0) {
            break;
        }
        more = walk.next();
        operation(child);
    }
}

} // namespace

bool m3dPartItemsC::convertBodyFeatures(uint32_t selection) {
    bool rewritten = false;
    forEachChild(*this, [&](metaTreePtrT child) {
        m3dFeatBodyC body(child, 0);
        if (isSelected(body, selection)) {
            rewritten = body.expandSymmetricExtent() || rewritten;
        }
    });
    return rewritten;
}

bool m3dPartItemsC::replaceDraftedExtrudes() {
    forEachChild(*this, [](metaTreePtrT child) {
        // The façade owns the replaced extrude's node afterwards and releases it.
        m3dFeatExtrudeC extrude(child, 0);
        if (extrude.isExtrude() && isDraftedFeature(extrude) && extrude.hasAlternateHistory()) {
            (void)extrude.replaceByAlternateHistory();
        }
    });
    return true;
}
