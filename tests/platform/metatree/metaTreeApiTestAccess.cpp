// Test access to the tree service library (see metaTreeApiTestAccess.h).

#include "metaTreeApiTestAccess.h"

#include <gtest/gtest.h>

#include "metatree/metaTreeTestControls.h"
#include "os/osLibrary.h"

namespace metaTreeApiTestAccess {

// Only builds the path and loads nothing, so a test can ask whether the library is loaded yet.
std::string libraryPath() {
    return std::string(VORMNX_PRODUCT_BIN_DIR) + "/KivoMetaApi.so";
}

void* symbol(const char* name) {
    static std::string error;
    // Loaded on the first call and never closed here, so one use keeps the library in the process.
    // The error text is declared first because this initializer writes to it. The check below runs
    // on every call, so each test that needs the library fails, not just the first.
    static void* const module = osLoadLibrary(libraryPath(), &error);
    EXPECT_NE(module, nullptr) << "cannot load " << libraryPath() << ": " << error;
    return osLibrarySymbol(module, name);
}

// Asked for once and then shared by all callers; stays null if the entry isn't found.
IMetaTreeApi* service() {
    static IMetaTreeApi* const api = [] {
        IMetaTreeApi* made = nullptr;
        if (auto entry = reinterpret_cast<getIMetaTreeApiFn>(symbol("getIMetaTreeApi"))) {
            entry(&made);
        }
        return made;
    }();
    return api;
}

int64_t liveNodeCount() {
    auto count = reinterpret_cast<metaTreeTestLiveNodeCountFn>(symbol("metaTreeTestLiveNodeCount"));
    EXPECT_NE(count, nullptr) << "the library exports no live-node count";
    // -1 can't be mistaken for a real count.
    return count != nullptr ? count() : -1;
}

bool skipNodeNumbers(uint64_t next) {
    auto skip =
        reinterpret_cast<metaTreeTestSkipNodeNumbersFn>(symbol("metaTreeTestSkipNodeNumbers"));
    EXPECT_NE(skip, nullptr) << "the library exports no number control";
    return skip != nullptr && skip(next);
}

} // namespace metaTreeApiTestAccess
