// Test controls of the tree service library: what tests reach by symbol name in the loaded
// library to see what the service holds. The plug-in itself never calls them.
#pragma once

#include <cstdint>

/// Symbol "metaTreeTestLiveNodeCount": the number of nodes alive in the process.
typedef int64_t (*metaTreeTestLiveNodeCountFn)();
/// Symbol "metaTreeTestSkipNodeNumbers": the calling thread's next node gets the 64-bit number
/// given, which must lie past every number handed out so far (false otherwise); the numbers
/// between are never used. Lets a test reach numbers whose low 32 bits repeat.
typedef bool (*metaTreeTestSkipNodeNumbersFn)(uint64_t next);
