// The catalogue's access to the meta tree service the plug-in shares: the KivoMetaApi.so beside
// the core library, opened by path, and small readers of its nodes.
#pragma once

#include <string>
#include <vector>

#include "kivocat/Variant.h"
#include "metatree/IMetaTreeApi.h"

namespace kivocat::internal {

/// The tree service (opened on first use from the core library's folder); null with *error.
IMetaTreeApi* treeApi(std::string* error);

/// A node's tag ("" for tokens without one).
std::u16string tagOf(IMetaTreeApi& api, metaTreePtrT node);
/// The node's children, in order.
std::vector<metaTreePtrT> childrenOf(IMetaTreeApi& api, metaTreePtrT node);
/// A node and its following siblings.
std::vector<metaTreePtrT> chainOf(IMetaTreeApi& api, metaTreePtrT first);
/// A token's value: a string as text, an integer number as i4, another number as r8, a variant
/// token as its value, a name token as its tag; false for a name node.
bool tokenValue(IMetaTreeApi& api, metaTreePtrT node, variantC* out);
/// The 1-based line of a node.
uint32_t lineOf(IMetaTreeApi& api, metaTreePtrT node);

} // namespace kivocat::internal
