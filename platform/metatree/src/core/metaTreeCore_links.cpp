// The structural operations of the meta tree service: chains, detaching, linking free nodes
// into trees and creating named children. Links that would put a node below itself are refused.
#include "core/internal/treeStoreC.h"
#include "core/metaTreeCore.h"

namespace metatree {

namespace {

// The node may be moved next to or below `anchor`: it is not the anchor and does not hold it.
bool canLinkAt(const treeStoreC& store, std::uint32_t node, std::uint32_t anchor) {
    return node != 0 && anchor != 0 && !store.isWithin(anchor, node);
}

// Whether `index` is `first` or one of the siblings after it.
bool isInChainFrom(const treeStoreC& store, std::uint32_t first, std::uint32_t index) {
    for (std::uint32_t current = first; current != 0; current = store.at(current).next) {
        if (current == index) {
            return true;
        }
    }
    return false;
}

// Whether `target` lies in the subtree of a node of the chain from `first`. Only the ancestor
// of the target that shares the chain's parent can be in the chain.
bool isBelowChain(const treeStoreC& store, std::uint32_t first, std::uint32_t target) {
    std::uint32_t chainParent = store.at(first).parent;
    for (std::uint32_t current = target; current != 0; current = store.at(current).parent) {
        if (store.at(current).parent == chainParent) {
            return isInChainFrom(store, first, current);
        }
    }
    return false;
}

} // namespace

nodeHandleT getFirstOfChain(nodeHandleT node) {
    const treeStoreC& store = treeStoreC::instance();
    std::uint32_t index = store.indexOf(node);
    if (index == 0) {
        return 0;
    }
    if (store.at(index).parent != 0) {
        return store.handleOf(store.at(store.at(index).parent).firstChild);
    }
    while (store.at(index).prev != 0) {
        index = store.at(index).prev; // a top-level chain: prev is the real previous node
    }
    return store.handleOf(index);
}

nodeHandleT detach(nodeHandleT node) {
    treeStoreC& store = treeStoreC::instance();
    std::uint32_t index = store.indexOf(node);
    if (index == 0) {
        return 0;
    }
    store.unlink(index);
    store.touch();
    return node;
}

std::int32_t countChain(nodeHandleT node) {
    const treeStoreC& store = treeStoreC::instance();
    std::int32_t count = 0;
    for (std::uint32_t index = store.indexOf(node); index != 0 && count < INT32_MAX;
         index = store.at(index).next) {
        ++count;
    }
    return count;
}

bool removeChildren(nodeHandleT node) {
    treeStoreC& store = treeStoreC::instance();
    threadCacheC& cache = treeStoreC::threadCache();
    std::uint32_t index = store.indexOf(node);
    if (index == 0) {
        return false;
    }
    for (std::uint32_t child = store.at(index).firstChild; child != 0;) {
        std::uint32_t next = store.at(child).next;
        store.releaseSubtree(cache, child);
        child = next;
    }
    store.at(index).firstChild = 0;
    store.touch();
    return true;
}

bool prependChild(nodeHandleT node, nodeHandleT parent) {
    treeStoreC& store = treeStoreC::instance();
    std::uint32_t index = store.indexOf(node);
    std::uint32_t owner = store.indexOf(parent);
    if (!canLinkAt(store, index, owner)) {
        return false;
    }
    store.unlink(index);
    store.linkFirstChild(index, owner);
    store.touch();
    return true;
}

bool insertAfter(nodeHandleT node, nodeHandleT after) {
    treeStoreC& store = treeStoreC::instance();
    std::uint32_t index = store.indexOf(node);
    std::uint32_t anchor = store.indexOf(after);
    if (!canLinkAt(store, index, anchor)) {
        return false;
    }
    store.unlink(index);
    store.linkAfter(index, anchor);
    store.touch();
    return true;
}

bool appendSibling(nodeHandleT node, nodeHandleT after) {
    return insertAfter(node, after);
}

bool insertBefore(nodeHandleT node, nodeHandleT before) {
    treeStoreC& store = treeStoreC::instance();
    std::uint32_t index = store.indexOf(node);
    std::uint32_t anchor = store.indexOf(before);
    if (!canLinkAt(store, index, anchor)) {
        return false;
    }
    store.unlink(index);
    store.linkBefore(index, anchor);
    store.touch();
    return true;
}

bool appendChildren(nodeHandleT first, nodeHandleT parent) {
    treeStoreC& store = treeStoreC::instance();
    std::uint32_t head = store.indexOf(first);
    std::uint32_t owner = store.indexOf(parent);
    if (head == 0 || owner == 0 || isBelowChain(store, head, owner)) {
        return false;
    }
    // Cut the chain from `head` off where it stands, then hang it under the new parent.
    nodeC& headNode = store.at(head);
    std::uint32_t before = store.prevOf(head);
    if (before != 0) {
        store.at(before).next = 0;
        if (headNode.parent != 0) {
            store.at(store.at(headNode.parent).firstChild).prev = before; // the new last child
        }
    } else if (headNode.parent != 0) {
        store.at(headNode.parent).firstChild = 0;
    }
    std::uint32_t last = head;
    for (std::uint32_t current = head; current != 0; current = store.at(current).next) {
        store.at(current).parent = owner;
        last = current;
    }
    std::uint32_t ownerLast = store.lastChildOf(owner);
    nodeC& ownerNode = store.at(owner);
    if (ownerLast != 0) {
        store.at(ownerLast).next = head;
        headNode.prev = ownerLast;
        store.at(ownerNode.firstChild).prev = last;
    } else {
        ownerNode.firstChild = head;
        headNode.prev = last;
    }
    store.touch();
    return true;
}

nodeHandleT getSiblingAt(nodeHandleT node, std::uint32_t index) {
    const treeStoreC& store = treeStoreC::instance();
    std::uint32_t current = store.indexOf(node);
    for (std::uint32_t step = 0; step < index && current != 0; ++step) {
        current = store.at(current).next;
    }
    return store.handleOrZero(current);
}

nodeHandleT createNamedChild(nodeHandleT parent, std::u16string_view tag, std::int32_t position) {
    treeStoreC& store = treeStoreC::instance();
    std::uint32_t owner = store.indexOf(parent);
    if (owner == 0) {
        return 0;
    }
    nodeHandleT child = newNamedNode(tag);
    std::uint32_t index = store.indexOf(child);
    if (index == 0) {
        return 0;
    }
    std::uint32_t before = position < 0 ? 0 : store.at(owner).firstChild;
    for (std::int32_t step = 0; step < position && before != 0; ++step) {
        before = store.at(before).next;
    }
    if (before != 0) {
        store.linkBefore(index, before);
    } else {
        store.linkLastChild(index, owner);
    }
    store.touch();
    return child;
}

} // namespace metatree
