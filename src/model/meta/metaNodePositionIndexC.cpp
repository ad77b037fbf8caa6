// The node position index and the identity search (see metaNodePositionIndexC.h).

#include "model/meta/metaNodePositionIndexC.h"

#include "model/meta/metaTreeApi.h"

#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kMaxEntries = std::numeric_limits<int32_t>::max() - 1;

// Shell sort of the entry numbers by key(entry), gaps ..., 40, 13, 4, 1: the first gap is 1
// for fewer than 18 entries, else the first of 4, 13, 40, ... not below n / 9. An entry moves
// down only past greater keys, so equal keys keep their order within a pass.
template <class Key>
void shellSort(pageMemC<int32_t, metaNodePositionIndexC::kBlockSize>& entries, Key key) {
    const uint64_t n = entries.count();
    if (n < 1) {
        return;
    }
    uint64_t gap = 1;
    if (n / 9 >= 2) {
        gap = 4;
        while (gap < n / 9) {
            gap = 3 * gap + 1;
        }
    }
    for (; gap > 0; gap /= 3) {
        for (uint64_t i = gap; i < n; ++i) {
            const int32_t moving = entries.at(i);
            const auto movingKey = key(moving);
            uint64_t j = i;
            for (; j >= gap && key(entries.at(j - gap)) > movingKey; j -= gap) {
                entries.at(j) = entries.at(j - gap);
            }
            entries.at(j) = moving;
        }
    }
}

// The binary search over sorted entries: the place of target, or where it would stand; -1 for
// no entries. The caller tests the entry there for equality.
template <class Key>
int64_t searchEntries(const pageMemC<int32_t, metaNodePositionIndexC::kBlockSize>& entries,
                      uint64_t target, Key key) {
    if (entries.isEmpty()) {
        return -1;
    }
    uint64_t lo = 0;
    uint64_t hi = entries.count();
    for (;;) {
        const uint64_t mid = (lo + hi) / 2;
        const uint64_t atMid = key(entries.at(mid));
        if (target == atMid) {
            return static_cast<int64_t>(mid);
        }
        if (target > atMid) {
            lo = mid;
        } else {
            hi = mid;
        }
        if (hi - lo <= 1) {
            return static_cast<int64_t>((lo + hi) / 2);
        }
    }
}

// The chain from first and every subtree below it, searched for the identity down to the
// depth limit; depth is that of first's chain. The children of a node of that chain are not
// entered when they start with the excluded node.
metaTreePtrT searchDownward(metaTreePtrT first, int32_t depth, int32_t upperLimit,
                            uint64_t identity, metaTreePtrT excluded) {
    // Each entry: the next node of a chain still to search, and that chain's depth.
    std::vector<std::pair<metaTreePtrT, int32_t>> pending{{first, depth}};
    while (!pending.empty()) {
        auto& [node, level] = pending.back();
        if (node == 0) {
            pending.pop_back();
            continue;
        }
        const metaTreePtrT current = node;
        const int32_t currentLevel = level;
        node = metaApi::getNext(current);
        if (metaApi::getIdentity(current) == identity) {
            return current;
        }
        const metaTreePtrT child = metaApi::getFirstChild(current);
        if (child != 0 && currentLevel + 1 <= upperLimit &&
            !(currentLevel == depth && child == excluded)) {
            pending.emplace_back(child, currentLevel + 1);
        }
    }
    return 0;
}

// The identity search from start with the limits; excluded as in the second form.
metaTreePtrT searchOutward(metaTreePtrT start, int32_t lowerLimit, int32_t upperLimit,
                           uint64_t identity, metaTreePtrT excluded) {
    int32_t depth = 0;
    for (metaTreePtrT from = start; from != 0;) {
        if (depth < lowerLimit || depth > upperLimit) {
            return 0;
        }
        if (const metaTreePtrT found =
                searchDownward(from, depth, upperLimit, identity, excluded)) {
            return found;
        }
        const metaTreePtrT parent = metaApi::getParent(from);
        if (parent == 0 || parent == excluded) {
            return 0;
        }
        // From the parent on, the subtree just searched is not entered again when it heads
        // the parent's children, and the climb never turns back down to it.
        excluded = from;
        from = parent;
        --depth;
    }
    return 0;
}

} // namespace

void metaNodePositionIndexC::setRoot(metaTreePtrT root) {
    m_root = root;
    m_builtStamp = -1;
    m_nodes.resize(0);
    m_byHandle.resize(0);
    m_byIdentity.resize(0);
}

void metaNodePositionIndexC::refresh(int32_t force) {
    if (m_root == 0) {
        return;
    }
    if (force == 0 && m_builtStamp != -1) {
        return;
    }
    if (metaApi::getStamp() == m_builtStamp) {
        return;
    }
    listDocumentOrder();
    sortEntries();
    m_builtStamp = metaApi::getStamp();
}

void metaNodePositionIndexC::listDocumentOrder() {
    m_nodes.resize(0);
    // The following siblings of the nodes whose subtrees are being listed.
    std::vector<metaTreePtrT> resume;
    metaTreePtrT node = m_root;
    while (node != 0 && m_nodes.count() < static_cast<uint64_t>(kMaxEntries)) {
        m_nodes.append(node);
        const metaTreePtrT child = metaApi::getFirstChild(node);
        const metaTreePtrT next = metaApi::getNext(node);
        if (child != 0) {
            if (next != 0) {
                resume.push_back(next);
            }
            node = child;
        } else if (next != 0) {
            node = next;
        } else if (!resume.empty()) {
            node = resume.back();
            resume.pop_back();
        } else {
            node = 0;
        }
    }
}

void metaNodePositionIndexC::sortEntries() {
    const uint64_t n = m_nodes.count();
    m_byHandle.resize(0);
    m_byIdentity.resize(0);
    // Identities are read once per node for the sort; lookups ask the service again.
    std::vector<uint64_t> identities(n);
    for (uint64_t e = 0; e < n; ++e) {
        m_byHandle.append(static_cast<int32_t>(e));
        identities[e] = metaApi::getIdentity(m_nodes.at(e));
        if (identities[e] != 0) {
            m_byIdentity.append(static_cast<int32_t>(e));
        }
    }
    shellSort(m_byHandle, [this](int32_t e) { return m_nodes.at(static_cast<uint64_t>(e)); });
    shellSort(m_byIdentity,
              [&identities](int32_t e) { return identities[static_cast<size_t>(e)]; });
}

int32_t metaNodePositionIndexC::count() {
    refresh(0);
    return static_cast<int32_t>(m_nodes.count());
}

int32_t metaNodePositionIndexC::positionOf(metaTreePtrT node) {
    refresh(0);
    const int64_t at = searchEntries(
        m_byHandle, node, [this](int32_t e) { return m_nodes.at(static_cast<uint64_t>(e)); });
    if (at < 0) {
        return 0;
    }
    const int32_t entry = m_byHandle.at(static_cast<uint64_t>(at));
    return m_nodes.at(static_cast<uint64_t>(entry)) == node ? entry + 1 : 0;
}

metaTreePtrT metaNodePositionIndexC::nodeAt(int32_t position) {
    refresh(0);
    if (position <= 0 || static_cast<uint64_t>(position) > m_nodes.count()) {
        return 0;
    }
    return m_nodes.at(static_cast<uint64_t>(position) - 1);
}

metaTreePtrT metaNodePositionIndexC::nodeByIdentity(uint64_t identity) {
    refresh(0);
    if (identity == 0) {
        return 0; // released nodes read as identity 0: they must not be found
    }
    const auto identityOf = [this](int32_t e) {
        return metaApi::getIdentity(m_nodes.at(static_cast<uint64_t>(e)));
    };
    const int64_t at = searchEntries(m_byIdentity, identity, identityOf);
    if (at < 0) {
        return 0;
    }
    const int32_t entry = m_byIdentity.at(static_cast<uint64_t>(at));
    return identityOf(entry) == identity ? m_nodes.at(static_cast<uint64_t>(entry)) : 0;
}

metaTreePtrT metaNodePositionIndexC::findByIdentity(metaTreePtrT start, int32_t lowerLimit,
                                                    int32_t upperLimit, uint64_t identity) {
    const int32_t lower =
        lowerLimit == std::numeric_limits<int32_t>::min() ? lowerLimit : -std::abs(lowerLimit);
    return searchOutward(start, lower, upperLimit, identity, 0);
}

metaTreePtrT metaNodePositionIndexC::findByIdentity(metaTreePtrT start, uint64_t identity,
                                                    metaTreePtrT excluded) {
    return searchOutward(start, -1000, 1000, identity, excluded);
}
