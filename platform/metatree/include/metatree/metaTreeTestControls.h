// Test controls of the tree service library: what tests reach by symbol name in the loaded
// library to see what the service holds. The plug-in itself never calls them.
#pragma once

#include <cstdint>

/// Symbol "metaTreeTestLiveNodeCount": the number of nodes alive in the process.
typedef int64_t (*metaTreeTestLiveNodeCountFn)();
