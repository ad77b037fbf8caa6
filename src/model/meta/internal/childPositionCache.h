// The position cache of metaObjectC's positional child access: per thread, the children of the
// few nodes asked most recently, so that walking a node's children by position, or asking for
// its child count again and again, costs one step of the tree service per child in all instead
// of one walk from the first child per call.
#pragma once

#include "metatree/IMetaTreeApi.h"

#include <cstdint>

namespace childPositionCache {

/// The index-th child of the node (any tag); 0 when there is none, for a negative index and for
/// node 0. Answers only what the tree holds now: every entry is valid only for the tree
/// service's modification stamp it was filled under (see childNodeCache).
metaTreePtrT childAt(metaTreePtrT node, int32_t index);
/// The number of children of the node; 0 for node 0.
int32_t count(metaTreePtrT node);

} // namespace childPositionCache
