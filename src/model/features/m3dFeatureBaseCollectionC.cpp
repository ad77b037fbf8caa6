// m3dFeatureBaseCollectionC: lookups, renames, name suffixes and the inversion of solid operations
// over a collection of features, and the scale and transform of its children.

#include "model/features/m3dFeatureBaseCollectionC.h"

#include "model/m3d/m3dDocumentC.h"
#include "model/m3d/m3dPartDetailLevelC.h"

#include "model/meta/metaObjEnumC.h"
#include "model/meta/metaTreeApi.h"

// Works on the direct children of one collection node and, through them, on the alternate
// histories nested below. Scale and transform first let geomOpArgumentsC judge the argument, so a
// refused one returns 0 before a child is touched. The search by name carries the renames:
// appendNameSuffix calls renameFeature for each child, which finds the feature, renames it and
// then has renameReferences bring the references into line. Histories are fetched with
// childNamedAt, which creates nothing. The casts to m3dGeomOpBaseC pick one of the two base parts,
// both of which view the same node.
int32_t m3dFeatureBaseCollectionC::scale(double factor) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dFeatureBaseCollectionC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    return scaleListChildren(factor);
}

int32_t m3dFeatureBaseCollectionC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dFeatureBaseCollectionC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    return transformListChildren(matrix);
}

m3dFeatGenC m3dFeatureBaseCollectionC::findFeatureByName(const mzComStringC& name) {
    if (!hasNode()) {
        return m3dFeatGenC();
    }
    // A frozen walk: the reads append NAME children but never restart the search.
    metaObjEnumC walk = metaObjEnumC::begin(static_cast<const m3dGeomOpBaseC&>(*this), true);
    for (bool more = walk.isValid(); more; more = walk.next()) {
        m3dFeatGenC feature(walk.current(), 0);
        mzComStringC featureName;
        // A feature is compared before its own history is entered, so among equal names the outer
        // one wins over those nested in it, and a match in an earlier child's history wins over a
        // later child.
        if (feature.getName(featureName) == name) {
            return feature;
        }
        // Only a history that exists is searched: a query never unrolls a pattern.
        const metaTreePtrT history = feature.childNamedAt(m3dFeatAlternateHistoryC::keyword());
        if (history != 0) {
            m3dFeatGenC found = m3dFeatAlternateHistoryC(history, 0).findFeatureByName(name);
            if (found.hasNode()) {
                return found;
            }
        }
    }
    return m3dFeatGenC();
}

int32_t m3dFeatureBaseCollectionC::collectAxes(pageMemC<featureAxisS>& axes) const {
    if (!hasNode()) {
        return static_cast<int32_t>(axes.count());
    }
    // Frozen: asking a feature may append keys to it, which must not restart the walk.
    metaObjEnumC walk = metaObjEnumC::begin(static_cast<const m3dGeomOpBaseC&>(*this), true);
    for (bool more = walk.isValid(); more; more = walk.next()) {
        pageMemC<featureAxisS> own;
        (void)m3dFeatGenC(walk.current(), 0).collectAxes(own);
        axes.appendAll(own);
    }
    // Counts the whole list, not just the additions: with 2 records held on entry and two children
    // giving 3 and 0, the result is 5.
    return static_cast<int32_t>(axes.count());
}

bool m3dFeatureBaseCollectionC::isPartItems() const {
    const metaTreePtrT node = getNodeHandle();
    // The node kind is tested first, so a tag is read only from a name node. A collection tagged
    // HISTORY gives false.
    return metaApi::isNameNode(node) && metaApi::getTag(node) == mzComStringC("ITEMS", -1);
}

int32_t m3dFeatureBaseCollectionC::renameReferences(const mzComStringC& oldName,
                                                    const mzComStringC& newName) {
    int32_t count = 0;
    for (metaTreePtrT child = metaApi::getFirstChild(getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        count += m3dFeatGenC(child, 0).renameReference(oldName, newName);
    }
    return count;
}

bool m3dFeatureBaseCollectionC::renameFeature(const mzComStringC& oldName,
                                              const mzComStringC& newName) {
    // The search enters nested histories, so the renamed feature need not be a direct child, while
    // the references are followed from the direct children of this collection.
    m3dFeatGenC feature = findFeatureByName(oldName);
    if (!feature.hasNode()) {
        return false;
    }
    feature.setName(newName);
    renameReferences(oldName, newName);
    const metaTreePtrT part =
        static_cast<const m3dGeomOpBaseC&>(*this).ancestorByKey(mzComStringC("PART", -1));
    // Outside a PART there is no detail level to update, and the rename still counts as done.
    if (part != 0) {
        pageMemC<mzComStringC> names;
        names.append(newName);
        m3dDocumentC(part, 0).getDetailLevel().updateExcludeFeatureLists(oldName, names);
    }
    return true;
}

bool m3dFeatureBaseCollectionC::appendNameSuffix(const mzComStringC& suffix) {
    bool any = false;
    for (metaTreePtrT child = metaApi::getFirstChild(getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        any = true;
        mzComStringC oldName;
        // Read before the rename, because renameFeature looks the feature up by this name. With
        // the suffix "_1" a child "A" becomes "A_1".
        m3dFeatGenC(child, 0).getName(oldName);
        renameFeature(oldName, oldName + suffix);
    }
    return any;
}

void m3dFeatureBaseCollectionC::invertSolidOperations() {
    const mzComStringC base("BASE", -1);
    const mzComStringC cut("CUT", -1);
    for (int32_t i = 0; i < count(); ++i) {
        m3dFeatGenC feature(childAt(i), 0);
        // The tag is read once and the branches exclude each other, so a BASE just turned into CUT
        // is not turned back in the same pass. The history of a BASE or CUT feature itself is not
        // entered.
        const mzComStringC tag = feature.typeName();
        if (tag == base) {
            feature.setTag(cut);
        } else if (tag == cut) {
            feature.setTag(base);
        } else if (const metaTreePtrT history =
                       feature.childNamedAt(m3dFeatAlternateHistoryC::keyword());
                   history != 0) {
            // Only an existing history: unrolling a pattern here would copy its base feature as
            // it was just inverted and then invert the copies back.
            m3dFeatAlternateHistoryC(history, 0).invertSolidOperations();
        }
    }
}
