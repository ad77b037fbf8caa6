// Copying and comparing nodes inside the core: one node's content, whole subtrees, and the
// ordering of subtrees that the comparison and pattern operations share.
#pragma once

#include "core/internal/treeStoreC.h"

#include <cstdint>

namespace metatree {

// A new unlinked node with the content of `source` (kind, tag or value, location), or 0 when
// memory runs out. Counted as created; the stamp is the caller's to change.
std::uint32_t copyOneNode(treeStoreC& store, threadCacheC& cache, std::uint32_t source);
// A new unlinked deep copy of the node and its subtree, or 0 (nothing left behind) when memory
// runs out. Walks without recursion.
std::uint32_t copySubtree(treeStoreC& store, threadCacheC& cache, std::uint32_t source);
// Orders the own content of two nodes (kind, then tag, text or value); -1, 0 or 1. With
// `exact` texts compare unit by unit, otherwise upper-cased.
int compareOwnContent(const treeStoreC& store, const nodeC& first, const nodeC& second, bool exact);
// Orders two subtrees: own content, then the children in order, a missing child first.
int compareSubtrees(const treeStoreC& store, std::uint32_t first, std::uint32_t second, bool exact);

} // namespace metatree
