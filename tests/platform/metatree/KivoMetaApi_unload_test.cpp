// The service library can be unloaded: a tree large enough to have its store's fresh memory
// faulted in by helper threads starts them, and unloading the library stops and joins them, so
// no thread is left running (or woken into) code that is gone. Runs in a process of its own:
// the library must not be loaded before the test, nor kept loaded by another test.

#include "metaTreeApiTestAccess.h"
#include "testSupport.h"

#include "metatree/IMetaTreeApi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

#include <dlfcn.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define METATREE_TEST_HAS_LSAN 1
#endif
#endif

namespace {

using testSupport::threadsOfProcess;

// A joined thread may still be listed for a moment while the system takes it down: the count
// is read until it is back to the expected one or a few seconds have passed.
std::size_t threadsOfProcessSettledAt(std::size_t expected) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::size_t count = threadsOfProcess();
    while (count != expected && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        count = threadsOfProcess();
    }
    return count;
}

bool isLoaded(const std::string& path) {
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (module == nullptr) {
        return false;
    }
    ::dlclose(module);
    return true;
}

// Store chunks hold 65,536 nodes; memory ahead (and with it the helpers) comes once the store
// holds more than sixteen of them.
constexpr int kNodesPastMemoryAhead = 18 * 65536;

// One tree of that many nodes, made and released on a thread of its own: its thread-local state
// in the library is gone when it ends, so nothing but the test's handle keeps the library.
void growAndReleaseTree(IMetaTreeApi& api) {
    metaTreePtrT root = 0;
    ASSERT_EQ(api.newIntToken(0, &root), 0u);
    for (int i = 1; i < kNodesPastMemoryAhead; ++i) {
        metaTreePtrT node = 0;
        ASSERT_EQ(api.newIntToken(i, &node), 0u);
        ASSERT_EQ(api.prependChild(node, root), 0u);
    }
    EXPECT_EQ(api.releaseNode(root), 0u);
}

TEST(kivoMetaApiUnload, unloadingTheLibraryStopsAndJoinsItsHelperThreads) {
    const std::string path = metaTreeApiTestAccess::libraryPath();
    if (isLoaded(path)) {
        GTEST_SKIP() << "the library is loaded already: run this test alone";
    }
    // A first thread of the process also starts the threads a sanitizer's runtime keeps.
    std::thread([] {}).join();
    const std::size_t before = threadsOfProcess();

    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << ::dlerror();
    auto entry = reinterpret_cast<getIMetaTreeApiFn>(::dlsym(module, "getIMetaTreeApi"));
    ASSERT_NE(entry, nullptr);
    std::thread([entry] {
#ifdef METATREE_TEST_HAS_LSAN
        // The service object and the node store are never freed (they outlive every tree by
        // design); once the library's memory is unmapped, nothing the leak checker scans
        // points at them any more.
        __lsan::ScopedDisabler neverFreed;
#endif
        IMetaTreeApi* api = nullptr;
        entry(&api);
        ASSERT_NE(api, nullptr);
        growAndReleaseTree(*api);
    }).join();
    EXPECT_GT(threadsOfProcess(), before) << "no helper thread was started";

    ASSERT_EQ(::dlclose(module), 0) << ::dlerror();
    ASSERT_FALSE(isLoaded(path)) << "the library stayed loaded";
    EXPECT_EQ(threadsOfProcessSettledAt(before), before) << "helper threads outlived the library";
}

} // namespace
