// metaObjectC: adding, replacing, moving and removing children, and giving a node another
// node's content (see metaObjectC.h).

#include "model/meta/metaObjectC.h"

#include "model/meta/metaTreeApi.h"

// Changes the tree below the façade's node through metaApi calls; no state is kept here beyond the
// façade's node handle and its ownership. Added content is linked by appendUnder or, at a chosen
// sibling, by insertNode: a nonzero clone links a copy and leaves the given node alone, while 0
// links the node itself. Removals by key or position find the child first and hand it to
// dropChild. Methods that answer a node use 0 for nothing found or linked.
metaTreePtrT metaObjectC::appendUnder(metaTreePtrT parent, metaTreePtrT node, int32_t clone) {
    if (parent == 0 || node == 0) {
        return 0;
    }
    const metaTreePtrT linked = clone != 0 ? metaApi::cloneTree(node) : node;
    if (metaApi::appendChildren(linked, parent)) {
        return linked;
    }
    // Only a copy made here is released after a refused link; the caller's own node stays with the
    // caller.
    if (linked != node) {
        metaApi::releaseNode(linked);
    }
    return 0;
}

int32_t metaObjectC::dropChild(metaTreePtrT child) {
    if (child == 0) {
        return 0;
    }
    // The child leaves its chain before the release, so its siblings stay in the tree.
    metaApi::releaseNode(metaApi::detach(child));
    return 1;
}

metaTreePtrT metaObjectC::addNamedChild(const mzComStringC& key, const metaObjectC& other,
                                        int32_t clone) {
    if (hasNode() == 0) {
        return 0;
    }
    const metaTreePtrT child = metaApi::createNamedChild(getNodeHandle(), key, -1);
    if (child != 0 && other.hasNode() != 0) {
        (void)appendUnder(child, other.getNodeHandle(), clone); // refused links leave it empty
    }
    return child;
}

metaTreePtrT metaObjectC::addChild(const mzComStringC& key) {
    // The empty façade has no node, so the new child gets no content.
    return addNamedChild(key, metaObjectC(), 0);
}

metaTreePtrT metaObjectC::attachNode(metaTreePtrT node, int32_t clone) {
    return appendUnder(getNodeHandle(), node, clone);
}

metaTreePtrT metaObjectC::insertNode(metaTreePtrT before, metaTreePtrT after, metaTreePtrT node,
                                     int32_t clone) {
    if (hasNode() == 0 || node == 0) {
        return 0;
    }
    if (before == 0 && after == 0) {
        return appendUnder(getNodeHandle(), node, clone);
    }
    const metaTreePtrT linked = clone != 0 ? metaApi::cloneTree(node) : node;
    // When both neighbours are given, before wins and after is ignored.
    const bool isLinked =
        before != 0 ? metaApi::insertBefore(linked, before) : metaApi::insertAfter(linked, after);
    if (isLinked) {
        return linked;
    }
    if (linked != node) {
        metaApi::releaseNode(linked);
    }
    return 0;
}

metaTreePtrT metaObjectC::moveChild(int32_t from, int32_t to) {
    if (from < 0) {
        return 0;
    }
    const metaTreePtrT moved = childAtPosition(static_cast<uint32_t>(from));
    if (moved == 0 || from == to) {
        return moved;
    }
    // -1 means the end of the chain; other negative targets answer 0 with nothing moved.
    if (to == -1) {
        metaApi::detach(moved);
        return metaApi::appendChildren(moved, getNodeHandle()) ? moved : 0;
    }
    // The target is looked up while the moved child is still linked, so both positions refer to
    // the old order, and a missing target leaves the tree unchanged. Moving A of A, B, C, D to C's
    // position gives B, A, C, D.
    const metaTreePtrT target = to < 0 ? 0 : childAtPosition(static_cast<uint32_t>(to));
    if (target == 0) {
        return 0;
    }
    metaApi::detach(moved);
    return metaApi::insertBefore(moved, target) ? moved : 0;
}

metaTreePtrT metaObjectC::setNamedChild(const mzComStringC& key, metaTreePtrT node, int32_t clone) {
    return setNamedChildNr(0, key, node, clone);
}

metaTreePtrT metaObjectC::setNamedChildNr(int32_t n, const mzComStringC& key, metaTreePtrT node,
                                          int32_t clone) {
    if (hasNode() == 0) {
        return 0;
    }
    metaTreePtrT child = childByKeyNr(n, key);
    // An existing child keeps its place and loses only its children. If none matches, one child is
    // created, whatever n was.
    if (child != 0) {
        metaApi::removeChildren(child);
    } else {
        child = metaApi::createNamedChild(getNodeHandle(), key, -1);
    }
    (void)appendUnder(child, node, clone); // no node: the child stays empty
    return child;
}

metaTreePtrT metaObjectC::setChildContentAt(uint32_t index, metaTreePtrT node, int32_t clone) {
    const metaTreePtrT child = childAtPosition(index);
    // Unlike setNamedChildNr, a missing child is not created.
    if (child == 0) {
        return 0;
    }
    metaApi::removeChildren(child);
    (void)appendUnder(child, node, clone);
    return child;
}

void metaObjectC::assignContent(metaTreePtrT other, int32_t keepOwn) {
    const metaTreePtrT node = getNodeHandle();
    if (node == 0 || other == 0 || node == other) {
        return;
    }
    // The copy is taken before this node's children go, so that another node below this one
    // gives its content too, and it carries all the other node's children, in order.
    const metaTreePtrT copy = metaApi::cloneTree(other);
    if (copy == 0) {
        return;
    }
    metaApi::removeChildren(node);
    // With keepOwn set, the node's own content stays and only its children are replaced.
    if (keepOwn == 0) {
        metaApi::copyContent(node, copy);
    }
    if (const metaTreePtrT children = metaApi::getFirstChild(copy)) {
        metaApi::appendChildren(children, node);
    }
    // The children now hang below this node, so the release takes only what is left of the copy.
    metaApi::releaseNode(copy);
}

void metaObjectC::removeChildren() {
    (void)metaApi::removeChildren(getNodeHandle());
}

int32_t metaObjectC::removeChildByKey(const mzComStringC& key) {
    return dropChild(childNamedAt(key));
}

int32_t metaObjectC::removeChildAt(uint32_t index) {
    return dropChild(childAtPosition(index));
}

int32_t metaObjectC::removeChildByKeyNr(int32_t n, const mzComStringC& key) {
    return dropChild(childByKeyNr(n, key));
}

void metaObjectC::removeNode(metaTreePtrT node, int32_t release) {
    if (hasNode() == 0 || node == 0) {
        return;
    }
    metaApi::detach(node);
    // With release 0 the node lives on, unlinked, for the caller to place or release.
    if (release != 0) {
        metaApi::releaseNode(node);
    }
}

int32_t metaObjectC::detach(int32_t owns) {
    if (hasNode() == 0) {
        return 0;
    }
    metaApi::detach(getNodeHandle());
    // Ownership is set anew because the unlinked node no longer has a parent tree to hold it.
    setOwns(owns);
    return 1;
}

int32_t metaObjectC::setTag(const mzComStringC& tag) {
    return metaApi::setTag(getNodeHandle(), tag) ? 1 : 0;
}
