// Test access to the tree service library of the build's product folder: its entry point and
// its test controls, looked up by symbol name in the loaded library.
#pragma once

#include <cstdint>
#include <string>

#include "metatree/IMetaTreeApi.h"

namespace metaTreeApiTestAccess {

// The full path of the library in the build's product folder.
std::string libraryPath();
// The address of an exported symbol of the library (loading it on first use); null when it has
// none. Fails the calling test when the library cannot be loaded.
void* symbol(const char* name);
// The service as its entry point hands it out.
IMetaTreeApi* service();
// The number of nodes alive in the service.
int64_t liveNodeCount();
// The calling thread's next node gets the given number (see metaTreeTestSkipNodeNumbers).
bool skipNodeNumbers(uint64_t next);

} // namespace metaTreeApiTestAccess
