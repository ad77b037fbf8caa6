// The node matchers and the searches over chains and subtrees (see metaNodeCompareInterfaceC.h).
// The walks run without recursion: they climb back through the parents, so a deep tree costs no
// machine stack.

#include "model/meta/metaNodeCompareInterfaceC.h"

#include "model/meta/metaObjectC.h"
#include "model/meta/metaTreeApi.h"
#include "model/meta/nodeReadRecord.h"

namespace {

bool isNamed(metaTreePtrT node, const mzComStringC& key) {
    return metaApi::isNameNode(node) && metaApi::getTag(node) == key;
}

// The depth for the children of a node searched with depth.
int32_t childDepth(int32_t depth) {
    return depth < 0 ? depth : depth - 1;
}

// Visits the chain from start and, to the depth, the subtrees below it, in search order, and
// calls visit on each node until it answers true; answers the node it stopped at, or 0.
template <class Visit> metaTreePtrT walk(metaTreePtrT start, int32_t depth, Visit&& visit) {
    int32_t level = 0; // levels below the start chain
    for (metaTreePtrT node = start; node != 0;) {
        if (visit(node)) {
            return node;
        }
        const bool mayDescend = depth < 0 || level < depth;
        const metaTreePtrT child = mayDescend ? metaApi::getFirstChild(node) : 0;
        if (child != 0) {
            node = child;
            ++level;
            continue;
        }
        // On to the next sibling, climbing out of the chains that have ended.
        for (metaTreePtrT next = metaApi::getNext(node);; next = metaApi::getNext(node)) {
            if (next != 0) {
                node = next;
                break;
            }
            if (level == 0) {
                return 0;
            }
            node = metaApi::getParent(node);
            --level;
        }
    }
    return 0;
}

// The step of findNextMatching and findPreviousMatching along the cursor's chain.
metaTreePtrT findAlong(metaTreePtrT& cursor, metaNodeCompareInterfaceC& matcher, int32_t depth,
                       metaTreePtrT (*step)(metaTreePtrT)) {
    for (cursor = step(cursor); cursor != 0; cursor = step(cursor)) {
        if (matcher.matches(cursor)) {
            nodeReads::markRead(cursor);
            return cursor;
        }
        const metaTreePtrT child = depth != 0 ? metaApi::getFirstChild(cursor) : 0;
        if (child == 0) {
            continue;
        }
        if (const metaTreePtrT found = findMatchingNode(child, matcher, childDepth(depth))) {
            return found;
        }
    }
    return 0;
}

} // namespace

bool metaNodeCompareKeyC::matches(metaTreePtrT node) {
    return isNamed(node, m_key);
}

bool metaNodeCompareKeyNrC::matches(metaTreePtrT node) {
    if (!isNamed(node, m_key)) {
        return false;
    }
    if (m_remaining == 0) {
        return true;
    }
    --m_remaining;
    return false;
}

bool metaNodeCompareKeyPartC::matches(metaTreePtrT node) {
    return metaApi::isNameNode(node) && metaApi::getTag(node).contains(m_key);
}

bool metaNodeCompareKeyDoubleC::matches(metaTreePtrT node) {
    if (!isNamed(node, m_key)) {
        return false;
    }
    const metaTreePtrT value = metaApi::getFirstChild(node);
    return metaApi::isNumber(value) && metaApi::getDouble(value) == m_value;
}

bool metaNodeCompareKeyStrC::matches(metaTreePtrT node) {
    if (!isNamed(node, m_key)) {
        return false;
    }
    const metaTreePtrT value = metaApi::getFirstChild(node);
    return metaApi::isString(value) && metaApi::getString(value) == m_text;
}

bool metaNodeCompareDoubleC::matches(metaTreePtrT node) {
    return metaApi::isNumber(node) && metaApi::getDouble(node) == m_value;
}

bool metaNodeCompareStrC::matches(metaTreePtrT node) {
    return metaApi::isString(node) && metaApi::getString(node) == m_text;
}

bool metaNodeCompareStrPartC::matches(metaTreePtrT node) {
    return metaApi::isString(node) && metaApi::getString(node).contains(m_text);
}

metaTreePtrT findMatchingNode(metaTreePtrT start, metaNodeCompareInterfaceC& matcher,
                              int32_t depth) {
    const metaTreePtrT found =
        walk(start, depth, [&](metaTreePtrT node) { return matcher.matches(node); });
    nodeReads::markRead(found);
    return found;
}

metaTreePtrT findChildByKey(metaTreePtrT start, const mzComStringC& key, int32_t depth) {
    metaNodeCompareKeyC matcher(key);
    const metaTreePtrT found = findMatchingNode(start, matcher, depth);
    if (found == 0 && start != 0 && nodeReads::recording()) {
        // A key the model lacks where it was asked: a node there that nothing read may be it.
        nodeReads::markMissed(metaApi::getParent(start), key);
    }
    return found;
}

metaTreePtrT findNextMatching(metaTreePtrT& cursor, metaNodeCompareInterfaceC& matcher,
                              int32_t depth) {
    return findAlong(cursor, matcher, depth, &metaApi::getNext);
}

metaTreePtrT findNextByKey(metaTreePtrT& cursor, const mzComStringC& key, int32_t depth) {
    metaNodeCompareKeyC matcher(key);
    return findNextMatching(cursor, matcher, depth);
}

metaTreePtrT findPreviousMatching(metaTreePtrT& cursor, metaNodeCompareInterfaceC& matcher,
                                  int32_t depth) {
    return findAlong(cursor, matcher, depth, &metaApi::getPrevious);
}

metaTreePtrT findPreviousByKey(metaTreePtrT& cursor, const mzComStringC& key, int32_t depth) {
    metaNodeCompareKeyC matcher(key);
    return findPreviousMatching(cursor, matcher, depth);
}

int32_t countMatching(metaTreePtrT start, metaNodeCompareInterfaceC& matcher, int32_t depth) {
    int32_t count = 0;
    // A count takes nothing of what it counts: the nodes stay unread until something takes them.
    (void)walk(start, depth, [&](metaTreePtrT node) {
        if (matcher.matches(node)) {
            ++count;
        }
        return false;
    });
    return count;
}

metaTreePtrT findChildMatching(const metaObjectC& container, const metaObjectC& pattern) {
    const metaTreePtrT first = metaApi::getFirstChild(container.getNodeHandle());
    if (first == 0 || pattern.hasNode() == 0) {
        return 0;
    }
    return metaApi::findMatching(first, pattern.getNodeHandle(), 1);
}
