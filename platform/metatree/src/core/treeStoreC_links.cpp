// The structure of the node store: linking and unlinking nodes, freeing subtrees, and the
// ancestor test that keeps links from making cycles. All walks are loops over the parent links,
// never recursion, so any depth is safe.
#include "core/internal/treeStoreC.h"

namespace metatree {

void treeStoreC::unlink(std::uint32_t index) {
    nodeC& node = at(index);
    std::uint32_t parent = node.parent;
    if (parent != 0) {
        nodeC& owner = at(parent);
        std::uint32_t first = owner.firstChild;
        std::uint32_t last = at(first).prev;
        if (first == index) {
            owner.firstChild = node.next;
            if (node.next != 0) {
                at(node.next).prev = last; // the new first child names the last child
            }
        } else {
            at(node.prev).next = node.next;
            if (node.next != 0) {
                at(node.next).prev = node.prev;
            } else {
                at(first).prev = node.prev; // the node was the last child
            }
        }
    } else {
        if (node.prev != 0) {
            at(node.prev).next = node.next;
        }
        if (node.next != 0) {
            at(node.next).prev = node.prev;
        }
    }
    node.parent = 0;
    node.prev = 0;
    node.next = 0;
}

void treeStoreC::linkAfter(std::uint32_t index, std::uint32_t after) {
    nodeC& node = at(index);
    nodeC& anchor = at(after);
    node.parent = anchor.parent;
    node.prev = after;
    node.next = anchor.next;
    if (anchor.next != 0) {
        at(anchor.next).prev = index;
    } else if (anchor.parent != 0) {
        at(at(anchor.parent).firstChild).prev = index; // the new last child
    }
    anchor.next = index;
}

void treeStoreC::linkBefore(std::uint32_t index, std::uint32_t before) {
    std::uint32_t parent = at(before).parent;
    if (parent != 0 && at(parent).firstChild == before) {
        linkFirstChild(index, parent);
        return;
    }
    nodeC& node = at(index);
    nodeC& anchor = at(before);
    node.parent = parent;
    node.next = before;
    node.prev = anchor.prev;
    if (anchor.prev != 0) {
        at(anchor.prev).next = index;
    }
    anchor.prev = index;
}

void treeStoreC::linkFirstChild(std::uint32_t index, std::uint32_t parent) {
    nodeC& owner = at(parent);
    nodeC& node = at(index);
    std::uint32_t first = owner.firstChild;
    node.parent = parent;
    node.next = first;
    if (first == 0) {
        node.prev = index; // the only child is also the last
    } else {
        node.prev = at(first).prev;
        at(first).prev = index;
    }
    owner.firstChild = index;
}

void treeStoreC::linkLastChild(std::uint32_t index, std::uint32_t parent) {
    std::uint32_t last = lastChildOf(parent);
    if (last != 0) {
        linkAfter(index, last);
        return;
    }
    linkFirstChild(index, parent);
}

std::int64_t treeStoreC::releaseSubtree(threadCacheC& cache, std::uint32_t index) {
    // Pre-order walk, the order the parser builds in: a node is freed before its children, and
    // the walk climbs back through freed parents, whose links stay as they were until the slots
    // are handed out again. The magazines filled meanwhile stay with this walk until it ends,
    // so no other thread takes a slot whose links the walk still reads.
    std::int64_t freed = 0;
    magazineC* held = nullptr;
    // Slots freed one after the other go to the magazine as one run.
    std::uint32_t runFirst = 0;
    std::uint32_t runLength = 0;
    // A parsed tree lies in slots one after the other: the next node's record is then the one
    // after this one's, known before its index is read.
    auto recordOf = [this](std::uint32_t to, std::uint32_t from, nodeC* fromRecord) {
        return to == from + 1 && (to & (kChunkNodes - 1)) != 0 ? fromRecord + 1 : &at(to);
    };
    // The next sibling of each ancestor of the first kKeptDepth levels, read as it was freed, so
    // climbing back reads no record; deeper ones climb through their parents' links.
    constexpr std::uint32_t kKeptDepth = 64;
    std::uint32_t nextOfLevel[kKeptDepth];
    std::uint32_t depth = 0; // of `current` below `index`, whose own siblings stay
    std::uint32_t current = index;
    nodeC* node = &at(current);
    for (;;) {
        const std::uint32_t child = node->firstChild;
        std::uint32_t next = depth == 0 ? 0 : node->next;
        empty(*node);
        ++freed;
        if (runLength != 0 && current == runFirst + runLength) {
            ++runLength;
        } else {
            if (runLength != 0) {
                noteFreedRun(runFirst, runLength);
                recycleRun(cache, runFirst, runLength, held);
            }
            runFirst = current;
            runLength = 1;
        }
        if (child != 0) {
            if (depth < kKeptDepth) {
                nextOfLevel[depth] = next;
            }
            ++depth;
            node = recordOf(child, current, node);
            current = child;
            continue;
        }
        // The subtree of `current` is freed: on to its next sibling, or that of the nearest
        // ancestor that has one. `node` stays the record of `current` (or, beyond the kept
        // levels, of the ancestor reached), and so the next record is found in the row.
        while (next == 0 && depth != 0) {
            --depth;
            if (depth < kKeptDepth) {
                next = nextOfLevel[depth];
            } else {
                current = node->parent;
                node = &at(current);
                next = node->next;
            }
        }
        if (next == 0) {
            break;
        }
        node = recordOf(next, current, node);
        current = next;
    }
    noteFreedRun(runFirst, runLength);
    recycleRun(cache, runFirst, runLength, held);
    handOver(held);
    if (cache.isRetired) {
        // An ended thread keeps nothing: what it freed goes to the store at once.
        std::lock_guard<std::mutex> guard(m_lock);
        returnToStoreLocked(cache);
    }
    noteReleased(freed);
    return freed;
}

bool treeStoreC::isWithin(std::uint32_t index, std::uint32_t root) const {
    for (std::uint32_t current = index; current != 0; current = at(current).parent) {
        if (current == root) {
            return true;
        }
    }
    return false;
}

} // namespace metatree
