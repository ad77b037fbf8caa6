// metaObjectC: construction, the node and its ancestors, and finding children (see
// metaObjectC.h; editing is in metaObjectC_edit.cpp, files and texts in metaObjectC_text.cpp).

#include "model/meta/metaObjectC.h"

#include "model/meta/internal/childPositionCache.h"

#include "model/meta/metaNodeCompareInterfaceC.h"
#include "model/meta/metaTreeApi.h"

#include <limits>

metaObjectC::metaObjectC(metaTreePtrT node, int32_t owns) : metaObjectVirtualDataBaseC(node, owns) {
    // Reached as a base part, the handle was built by the most derived class.
    bindIfEmpty(node, owns);
}

metaObjectC::metaObjectC(const metaObjectC& source, int32_t ownsOverride)
    : metaObjectVirtualDataBaseC(source, ownsOverride) {
    assignIfEmpty(source, ownsOverride);
}

metaObjectC metaObjectC::createKeyNode(const mzComStringC& key, int32_t owns) {
    return metaObjectC(metaApi::newNamedNode(key), owns);
}

mzComStringC metaObjectC::typeName() const {
    if (!metaApi::isNameNode(getNodeHandle())) {
        return mzComStringC();
    }
    return metaApi::getTag(getNodeHandle());
}

int32_t metaObjectC::hasName() const {
    return metaApi::isNameNode(getNodeHandle()) ? 1 : 0;
}

int32_t metaObjectC::hasTag(const mzComStringC& tag) const {
    return metaNodeCompareKeyC(tag).matches(getNodeHandle()) ? 1 : 0;
}

metaTreePtrT metaObjectC::parent() const {
    return metaApi::getParent(getNodeHandle());
}

metaTreePtrT metaObjectC::ancestorByKey(const mzComStringC& key) const {
    metaTreePtrT ancestor = parent();
    if (key.isEmpty()) {
        return ancestor;
    }
    metaNodeCompareKeyC matcher(key);
    while (ancestor != 0 && !matcher.matches(ancestor)) {
        ancestor = metaApi::getParent(ancestor);
    }
    return ancestor;
}

metaTreePtrT metaObjectC::outermostAncestorByKey(const mzComStringC& key) const {
    if (key.isEmpty()) {
        return rootNode();
    }
    metaNodeCompareKeyC matcher(key);
    metaTreePtrT outermost = 0;
    for (metaTreePtrT ancestor = parent(); ancestor != 0; ancestor = metaApi::getParent(ancestor)) {
        if (matcher.matches(ancestor)) {
            outermost = ancestor;
        }
    }
    return outermost;
}

metaTreePtrT metaObjectC::rootNode() const {
    metaTreePtrT root = parent();
    for (metaTreePtrT above = root; above != 0; above = metaApi::getParent(above)) {
        root = above;
    }
    return root;
}

int32_t metaObjectC::compareWith(const metaObjectC& other, uint32_t caseMode) const {
    // Asked even for an empty façade: no node orders before a node, so "empty" is never
    // answered as "equal" to a façade that has one.
    return metaApi::compareNodes(getNodeHandle(), other.getNodeHandle(), caseMode);
}

metaTreePtrT metaObjectC::cloneNode(int32_t flag) const {
    if (flag != 0) {
        return metaApi::cloneTreeAlt(getNodeHandle());
    }
    return metaApi::cloneTree(getNodeHandle());
}

metaTreePtrT metaObjectC::firstChild() const {
    return metaApi::getFirstChild(getNodeHandle());
}

int32_t metaObjectC::childCount() const {
    return childPositionCache::count(getNodeHandle());
}

metaTreePtrT metaObjectC::childAtPosition(uint32_t index) const {
    if (index > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
        return 0; // no node holds that many children
    }
    return childPositionCache::childAt(getNodeHandle(), static_cast<int32_t>(index));
}

metaTreePtrT metaObjectC::childNamedAt(const mzComStringC& key) const {
    return findChildByKey(firstChild(), key, 0);
}

int32_t metaObjectC::hasChildNamed(const mzComStringC& key) const {
    return childNamedAt(key) != 0 ? 1 : 0;
}

int32_t metaObjectC::countChildrenByKey(const mzComStringC& key) const {
    metaNodeCompareKeyC matcher(key);
    return countMatching(firstChild(), matcher, 0);
}

metaTreePtrT metaObjectC::childByKeyNr(int32_t n, const mzComStringC& key) const {
    metaNodeCompareKeyNrC matcher(key, n);
    return findMatchingNode(firstChild(), matcher, 0);
}

metaTreePtrT metaObjectC::childByKey(const mzComStringC& key) {
    if (hasNode() == 0) {
        return 0;
    }
    if (const metaTreePtrT found = childNamedAt(key)) {
        return found;
    }
    const metaTreePtrT made = metaApi::newNamedNode(key);
    if (!metaApi::appendChildren(made, getNodeHandle())) {
        metaApi::releaseNode(made);
        return 0;
    }
    return made;
}

metaTreePtrT metaObjectC::childByName(const char* key) {
    return childByKey(mzComStringC(key));
}
