// Builds a chain of new free nodes in creation order and hands it to a parent in one step, the
// way the writers of lists and values put several new children under a node.
#pragma once

#include "model/meta/metaTreeApi.h"

/// Each added node is linked after the one added before it; appendTo makes the chain the last
/// children of the parent, in order. Nodes not handed on (no appendTo, or a failed one) are
/// released when the builder ends. A local of one call on one thread.
class tokenChainC {
public:
    tokenChainC() = default;
    tokenChainC(const tokenChainC&) = delete;
    tokenChainC& operator=(const tokenChainC&) = delete;
    ~tokenChainC();

    /// Links the free node after the last one; a node that cannot be linked is released.
    void add(metaTreePtrT node);
    /// Appends the chain as the last children of the parent; false when there is nothing to
    /// append or the service refused (the chain is then released at the end).
    bool appendTo(metaTreePtrT parent);

private:
    metaTreePtrT m_first = 0;
    metaTreePtrT m_last = 0;
};
