// The tests of node tags that the feature builders and rewrites share, and the references of a
// feature reduced to those no other referenced feature already holds (see m3dPlaneC.h).

#include "model/features/m3dPlaneC.h"

#include "model/features/m3dFeatureBaseCollectionC.h"

namespace {

bool nodeIsTagged(metaTreePtrT node, const char* keyword) {
    return metaObjectC(node, 0).hasTag(mzComStringC(keyword, -1)) != 0;
}

// The names that the feature of that name in the collection refers to, appended to names.
void appendReferencesOf(m3dFeatureBaseCollectionC& collection, const mzComStringC& name,
                        pageMemC<mzComStringC>& names) {
    m3dFeatGenC feature = collection.findFeatureByName(name);
    if (feature.hasNode()) {
        (void)feature.collectReferencedNames(names);
    }
}

bool nameListed(const pageMemC<mzComStringC>& names, const mzComStringC& name) {
    for (uint64_t i = 0; i < names.count(); ++i) {
        if (names.at(i) == name) {
            return true;
        }
    }
    return false;
}

} // namespace

bool isBaseNode(const metaObjectC& facade) {
    return nodeIsTagged(facade.getNodeHandle(), "BASE");
}

bool isCutNode(const metaObjectC& facade) {
    return nodeIsTagged(facade.getNodeHandle(), "CUT");
}

bool isDrillingNode(const metaObjectC& facade) {
    return nodeIsTagged(facade.getNodeHandle(), "DRILLING");
}

bool isFeatPatternNode(const metaObjectC& facade) {
    return isFeatPatternHandle(facade.getNodeHandle());
}

bool isPlaneNode(const metaObjectC& facade) {
    return isPlaneHandle(facade.getNodeHandle());
}

bool isFeatPatternHandle(metaTreePtrT node) {
    return nodeIsTagged(node, "FEATPATTERN");
}

bool isItemsHandle(metaTreePtrT node) {
    return nodeIsTagged(node, "ITEMS");
}

bool isPlaneHandle(metaTreePtrT node) {
    return nodeIsTagged(node, "PLANE");
}

bool isBasicPlaneNode(const metaObjectC& facade) {
    return isPlaneNode(facade) && m3dPlaneC(facade.getNodeHandle(), 0).isBasicPlane();
}

bool isOffsetPlaneNode(const metaObjectC& facade) {
    return isPlaneNode(facade) && m3dPlaneC(facade.getNodeHandle(), 0).isOffsetPlane();
}

pageMemC<mzComStringC> collectFeatureReferences(m3dFeatureBaseCollectionC& collection,
                                                const mzComStringC& name, int32_t reduce) {
    pageMemC<mzComStringC> listed;
    appendReferencesOf(collection, name, listed);
    if (listed.isEmpty() || reduce == 0) {
        return listed;
    }
    // Every listed feature's own references are read from the whole list first, so the order of
    // the list decides nothing and no entry is skipped while others are left out.
    pageMemC<mzComStringC> referredTo;
    for (uint64_t i = 0; i < listed.count(); ++i) {
        pageMemC<mzComStringC> references;
        appendReferencesOf(collection, listed.at(i), references);
        for (uint64_t k = 0; k < references.count(); ++k) {
            // A feature naming itself refers to no other listed feature.
            if (!(references.at(k) == listed.at(i))) {
                referredTo.append(references.at(k));
            }
        }
    }
    pageMemC<mzComStringC> kept;
    for (uint64_t n = 0; n < listed.count(); ++n) {
        if (!nameListed(referredTo, listed.at(n))) {
            kept.append(listed.at(n));
        }
    }
    // Only features referring to each other in a ring can leave nothing; then none of them
    // stands for the others, and all stay.
    return kept.isEmpty() ? listed : kept;
}
