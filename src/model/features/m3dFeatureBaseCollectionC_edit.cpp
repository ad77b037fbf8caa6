// m3dFeatureBaseCollectionC: the users of a name, the insertion and lookup of children as
// features, and the resize of a string list (see m3dFeatureBaseCollectionC.h).

#include "model/features/m3dFeatureBaseCollectionC.h"

#include "model/meta/metaObjEnumC.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

// Finds, inserts and hands out the direct children of a collection as features that do not own
// their nodes, so the tree keeps ownership. The lookups return a feature without a node when
// nothing fits, which callers test with hasNode. Insertion is the one place where ownership moves,
// from the object passed in to the tree.
pageMemC<mzComStringC> m3dFeatureBaseCollectionC::collectUsersOf(const mzComStringC& name) {
    pageMemC<mzComStringC> users;
    if (!hasNode()) {
        return users;
    }
    // Frozen: reading the references appends keys, which must not restart the walk.
    metaObjEnumC walk = metaObjEnumC::begin(static_cast<const m3dGeomOpBaseC&>(*this), true);
    for (bool more = walk.isValid(); more; more = walk.next()) {
        m3dFeatGenC child(walk.current(), 0);
        pageMemC<mzComStringC> referred;
        (void)child.collectReferencedNames(referred);
        for (uint64_t i = 0; i < referred.count(); ++i) {
            // No break follows a match: a sweep listing S1, S2, S1 is reported twice when asked
            // about S1.
            if (referred.at(i) == name) {
                mzComStringC childName;
                users.append(child.getName(childName));
            }
        }
    }
    return users;
}

m3dFeatGenC m3dFeatureBaseCollectionC::insertFeatureNode(metaObjectC& object, int32_t clone,
                                                         metaTreePtrT before, metaTreePtrT after) {
    const metaTreePtrT node = object.getNodeHandle();
    const metaTreePtrT linked =
        static_cast<m3dGeomOpBaseC&>(*this).insertNode(before, after, node, clone);
    // With clone set the tree received a copy, so the object keeps its own node. When nothing was
    // linked it keeps it too, and the returned feature has no node.
    if (linked != 0 && clone == 0) {
        // The tree holds the node now: releasing it with the object would cut it out again.
        object.clearOwns();
    }
    return m3dFeatGenC(linked, 0);
}

m3dFeatGenC m3dFeatureBaseCollectionC::featureAt(int32_t index) const {
    // Must come before the cast to unsigned, which would turn -1 into 4294967295.
    if (index < 0) {
        return m3dFeatGenC();
    }
    return m3dFeatGenC(
        static_cast<const m3dGeomOpBaseC&>(*this).childAtPosition(static_cast<uint32_t>(index)), 0);
}

// Walks the whole sibling chain, so the cost grows with the number of children.
m3dFeatGenC m3dFeatureBaseCollectionC::lastFeature() const {
    metaTreePtrT last = 0;
    for (metaTreePtrT child = metaApi::getFirstChild(getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        last = child;
    }
    return m3dFeatGenC(last, 0);
}

m3dFeatGenC m3dFeatureBaseCollectionC::addFeatureNode(const mzComStringC& tag) {
    return m3dFeatGenC(static_cast<m3dGeomOpBaseC&>(*this).addChild(tag), 0);
}

m3dFeatGenC m3dFeatureBaseCollectionC::directChildNamed(const mzComStringC& name) const {
    const mzComStringC nameKey("NAME", -1);
    for (metaTreePtrT child = metaApi::getFirstChild(getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        const metaTreePtrT nameNode = metaObjectC(child, 0).childNamedAt(nameKey);
        int32_t found = 0;
        const mzComStringC childName = metaObjStrC(nameNode, 0).getString(&found);
        // Both tests are needed: a child without a readable NAME must not match a search for an
        // empty name.
        if (nameNode != 0 && found != 0 && childName == name) {
            return m3dFeatGenC(child, 0);
        }
    }
    return m3dFeatGenC();
}

void resizeStringBlockArray(pageMemC<mzComStringC>& list, uint64_t n) {
    list.resize(n);
}
