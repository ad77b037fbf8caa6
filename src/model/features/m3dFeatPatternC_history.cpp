// m3dFeatPatternC: the pattern's alternate history (its unrolled copies) and its application in
// place of the pattern, the expansion of every pattern of an item list or of the leaf documents
// of a document (see m3dFeatPatternC.h, m3dPartItemsC.h and m3dDocumentC.h).

#include "model/features/m3dFeatPatternC.h"

#include "model/features/featPatternUnroll.h"
#include "model/features/m3dPartItemsC.h"
#include "model/features/m3dPlaneC.h"

#include "model/m3d/m3dDocumentC.h"
#include "model/m3d/m3dPartC.h"

#include "model/meta/metaObjEnumC.h"
#include "model/meta/metaTreeApi.h"

m3dFeatureBaseCollectionC m3dFeatPatternC::getAlternateHistory() {
    if (!hasNode()) {
        return m3dFeatureBaseCollectionC();
    }
    if (const metaTreePtrT history = childNamedAt(m3dFeatAlternateHistoryC::keyword());
        history != 0) {
        return m3dFeatAlternateHistoryC(history, 0);
    }
    mzComStringC name;
    getName(name);
    featPatternUnrollContextC context(name);
    // A pattern that cannot be unrolled gets no HISTORY: applying it then fails and the pattern
    // stays, for its builder to report, instead of vanishing.
    if (unrollPattern(*this, context) == 0) {
        return m3dFeatureBaseCollectionC();
    }
    m3dFeatAlternateHistoryC history(childByKey(m3dFeatAlternateHistoryC::keyword()), 0);
    context.emitInto(history, 0);
    return history;
}

int32_t m3dFeatPatternC::applyAlternateHistory() {
    if (!hasNode()) {
        return 0;
    }
    const m3dFeatureBaseCollectionC items = getParentCollection();
    const m3dPartC part = items.getParentPart();
    // Only a pattern of a part's own feature list: one in a construction list or a history is
    // built by whatever holds it.
    if (!items.isPartItems() || !part.object().hasTag(m3dPartC::keyword())) {
        return 0;
    }
    m3dFeatureBaseCollectionC history = getAlternateHistory();
    if (!history.hasNode()) {
        return 0;
    }
    metaTreePtrT previous = getNodeHandle();
    metaObjectC list(items.getNodeHandle(), 0);
    for (metaTreePtrT child = metaApi::getFirstChild(history.getNodeHandle()); child != 0;) {
        const metaTreePtrT next = metaApi::getNext(child);
        metaApi::detach(child);
        previous = list.insertNode(0, previous, child, 0);
        child = next;
    }
    // The node, with the emptied HISTORY and the layout, is released with this façade.
    detach(1);
    return 1;
}

bool m3dPartItemsC::applyPatternAlternates() {
    const m3dGeomOpBaseC& list = *this;
    bool met = false;
    for (int32_t i = list.childCount() - 1; i >= 0; --i) {
        const metaTreePtrT child = list.childAtPosition(static_cast<uint32_t>(i));
        if (isFeatPatternHandle(child)) {
            met = true;
            m3dFeatPatternC pattern(child, 0);
            (void)pattern.m3dFeatPatternC::applyAlternateHistory();
        }
    }
    return met;
}

int32_t m3dDocumentC::expandLeafDocumentPatterns() {
    int32_t applied = 0;
    const pageMemC<metaTreePtrT> leaves = collectLeafDocuments();
    for (uint64_t i = 0; i < leaves.count(); ++i) {
        m3dPartItemsC items = m3dPartC(leaves.at(i), 0).getPartItems();
        // A plain walk: after a pattern is applied it starts again from the first child, where
        // the applied patterns are gone, so each pattern is applied once.
        metaObjEnumC walk = metaObjEnumC::begin(static_cast<const m3dGeomOpBaseC&>(items));
        for (bool more = walk.isValid(); more;) {
            const metaTreePtrT child = walk.current();
            if (child == 0) {
                break;
            }
            more = walk.next();
            if (isFeatPatternHandle(child)) {
                m3dFeatPatternC pattern(child, 0);
                applied += pattern.m3dFeatPatternC::applyAlternateHistory();
            }
        }
    }
    return applied;
}
