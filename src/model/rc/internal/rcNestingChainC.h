// rcNestingChainC, the chain of records a recursive build or lookup of runtime classes is inside,
// and the scope that enters one record for the length of a call: runtime classes come from
// catalogue data, where a class may name itself as its base, so every recursion is bounded.
#pragma once

#include "metatree/IMetaTreeApi.h"

#include <cstdint>
#include <vector>

/// The nodes entered, outermost first. A node already on the chain, or a chain already holding
/// kMaxDepth nodes, is refused. Lives for one top-level call on one thread.
class rcNestingChainC {
public:
    static constexpr int32_t kMaxDepth = 64;

    enum class refusalE { None, Cycle, TooDeep };

    /// Why the node may not be entered now; None when it may.
    refusalE refusalFor(metaTreePtrT node) const;
    void enter(metaTreePtrT node) { m_nodes.push_back(node); }
    void leave() { m_nodes.pop_back(); }

private:
    std::vector<metaTreePtrT> m_nodes;
};

/// Enters the node for the scope's lifetime when the chain allows it (entered() says whether).
class rcNestingScopeC {
public:
    rcNestingScopeC(rcNestingChainC& chain, metaTreePtrT node)
        : m_chain(chain), m_refusal(chain.refusalFor(node)) {
        if (m_refusal == rcNestingChainC::refusalE::None) {
            m_chain.enter(node);
        }
    }
    ~rcNestingScopeC() {
        if (entered()) {
            m_chain.leave();
        }
    }
    rcNestingScopeC(const rcNestingScopeC&) = delete;
    rcNestingScopeC& operator=(const rcNestingScopeC&) = delete;

    bool entered() const { return m_refusal == rcNestingChainC::refusalE::None; }
    rcNestingChainC::refusalE refusal() const { return m_refusal; }

private:
    rcNestingChainC& m_chain;
    rcNestingChainC::refusalE m_refusal;
};
