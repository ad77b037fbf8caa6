// The keyed container (see metaObjKeyContainerC.h).

#include "model/meta/metaObjKeyContainerC.h"

#include "model/meta/internal/tokenChainC.h"
#include "model/meta/metaNodeCompareInterfaceC.h"
#include "model/meta/metaTreeApi.h"
#include "model/meta/nodeReadRecord.h"

metaObjKeyContainerC& metaObjKeyContainerC::operator=(const metaObjKeyContainerC& source) {
    metaObjectC::operator=(source);
    m_cache.invalidate();
    return *this;
}

metaTreePtrT metaObjKeyContainerC::anyChildAt(int32_t index) const {
    return m_cache.childAt(getNodeHandle(), index);
}

metaTreePtrT metaObjKeyContainerC::childByKeyAt(const mzComStringC& key, int32_t index) const {
    const metaTreePtrT found = m_cache.childAtByKey(getNodeHandle(), index, key);
    if (found == 0 && index >= 0) {
        // One of the key asked for is missing: a node standing there may be it, misspelt.
        nodeReads::markMissed(getNodeHandle(), key);
    }
    return found;
}

metaTreePtrT metaObjKeyContainerC::firstByKey(const mzComStringC& key) const {
    return childByKeyAt(key, 0);
}

metaTreePtrT metaObjKeyContainerC::lastByKey(const mzComStringC& key) const {
    const int32_t n = countByKey(key);
    return n > 0 ? childByKeyAt(key, n - 1) : 0;
}

int32_t metaObjKeyContainerC::countByKey(const mzComStringC& key) const {
    return m_cache.countByKey(getNodeHandle(), key);
}

int32_t metaObjKeyContainerC::collectByKey(const mzComStringC& key,
                                           pageMemC<metaTreePtrT>& out) const {
    return m_cache.collectByKey(getNodeHandle(), out, key);
}

int32_t metaObjKeyContainerC::indexOfByKey(const mzComStringC& key, metaTreePtrT node) const {
    if (node == 0) {
        return -1;
    }
    int32_t index = 0;
    for (metaTreePtrT child = findChildByKey(metaApi::getFirstChild(getNodeHandle()), key, 0);
         child != 0; child = findNextByKey(child, key, 0)) {
        if (child == node) {
            return index;
        }
        ++index;
    }
    return -1;
}

metaTreePtrT metaObjKeyContainerC::resizeByKey(const mzComStringC& key, int32_t index) {
    if (hasNode() == 0 || index < 0) {
        return 0;
    }
    const int32_t missing = index - countByKey(key) + 1;
    if (missing > 0) {
        // Asked for one of the key that is not there: a node standing there may be it, misspelt.
        nodeReads::markMissed(getNodeHandle(), key);
        appendNamed(key, missing);
    }
    return childByKeyAt(key, index);
}

void metaObjKeyContainerC::ensureCountByKey(const mzComStringC& key, int32_t n) {
    if (hasNode() == 0) {
        return;
    }
    const int32_t missing = n - countByKey(key);
    if (missing > 0) {
        appendNamed(key, missing);
    }
}

int32_t metaObjKeyContainerC::removeAt(int32_t index) {
    return index >= 0 ? removeChildAt(static_cast<uint32_t>(index)) : 0;
}

int32_t metaObjKeyContainerC::removeByKeyAt(const mzComStringC& key, int32_t index) {
    return index >= 0 ? removeChildByKeyNr(index, key) : 0;
}

int32_t metaObjKeyContainerC::removeAllByKey(const mzComStringC& key) {
    int32_t removed = 0;
    metaTreePtrT child = findChildByKey(metaApi::getFirstChild(getNodeHandle()), key, 0);
    while (child != 0) {
        // Found before the child goes, so the walk goes on from a node still in the tree.
        metaTreePtrT cursor = child;
        const metaTreePtrT next = findNextByKey(cursor, key, 0);
        metaApi::releaseNode(metaApi::detach(child));
        ++removed;
        child = next;
    }
    return removed;
}

metaTreePtrT metaObjKeyContainerC::copyChildrenTo(const metaObjectC& other) const {
    const metaTreePtrT first = metaApi::getFirstChild(getNodeHandle());
    if (first == 0 || other.hasNode() == 0) {
        return 0;
    }
    return metaApi::insertCopy(other.getNodeHandle(), first, 1);
}

int32_t metaObjKeyContainerC::copyChildrenCollect(const metaObjectC& target,
                                                  pageMemC<metaTreePtrT>& out) const {
    // Each child is copied on its own (its chain left behind), so the walk stays on this node's
    // children and never visits the copies it makes.
    for (metaTreePtrT child = metaApi::getFirstChild(getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        const metaTreePtrT copy = metaApi::insertCopy(target.getNodeHandle(), child, 0);
        if (copy == 0) {
            break;
        }
        out.append(copy);
    }
    return static_cast<int32_t>(out.count());
}

void metaObjKeyContainerC::appendNamed(const mzComStringC& key, int32_t missing) {
    // Name nodes, not name tokens: each new child takes values of its own (a point its numbers),
    // and only a name node can hold children in a tree written as text.
    tokenChainC chain;
    for (int32_t i = 0; i < missing; ++i) {
        chain.add(metaApi::newNamedNode(key));
    }
    (void)chain.appendTo(getNodeHandle()); // a refused chain is released with the builder
}
