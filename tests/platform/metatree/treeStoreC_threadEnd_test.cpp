// Tests of what the node store does when threads end: node numbers are never handed out twice
// and a thread's unused numbers serve the next threads, an ending thread may still make and
// release nodes after its cache went back to the store, and the helpers that fault memory in
// are stopped and joined with their preparer.
#include "metaTreeTestSupport.h"

#include "core/internal/memoryPreparerC.h"
#include "core/internal/treeStoreC.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <vector>

namespace metatree {
namespace {

using testing::treeGuardC;

// The helper threads of every memory preparer in the process, found by their name: other
// threads (a sanitizer's, those an earlier test is still ending) come and go as they will.
std::size_t preparerHelpers() {
    std::size_t count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name == memoryPreparerC::kHelperName) {
            ++count;
        }
    }
    return count;
}

// The preparer's helpers once they have started and named themselves, or as many as there are
// after five seconds.
std::size_t preparerHelpersAbove(std::size_t before) {
    for (int wait = 0; wait < 500 && preparerHelpers() <= before; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return preparerHelpers();
}

// Many short threads, each leaving one live node: no two live nodes share a number, and the
// numbers a thread did not use go to the next thread instead of being lost (lost ranges once
// made the 32-bit numbers wrap after about a million threads).
TEST(treeStoreThreadEnd, shortThreadsLeaveNoNumberUnusedAndNoneTwice) {
    const int threads = 300;
    std::vector<nodeHandleT> kept(threads, 0);
    for (int t = 0; t < threads; ++t) {
        std::thread([&kept, t] { kept[t] = newIntToken(t); }).join();
    }
    std::set<std::int32_t> numbers;
    for (int t = 0; t < threads; ++t) {
        ASSERT_NE(kept[t], 0u) << "thread " << t;
        EXPECT_TRUE(numbers.insert(getNumber(kept[t])).second) << "thread " << t;
    }
    const std::int64_t spread = std::int64_t{*numbers.rbegin()} - *numbers.begin();
    EXPECT_LT(spread, threads * 4) << "numbers lost with the threads that ended";
    for (nodeHandleT node : kept) {
        releaseNode(node);
    }
}

// A thread-local object made before the thread first used the store is destroyed after the
// store's cache of that thread went back: what it makes and releases then goes through the
// store's locked path, and no slot ends up holding two live nodes.
nodeHandleT g_madeLate = 0;

struct lateUserC {
    bool isArmed = false;
    ~lateUserC() {
        if (!isArmed) {
            return;
        }
        releaseNode(newIntToken(1)); // a release after the cache went back
        g_madeLate = newIntToken(77);
    }
};

TEST(treeStoreThreadEnd, threadEndingAfterItsCacheWentBackKeepsSlotsApart) {
    std::thread([] {
        thread_local lateUserC late;
        late.isArmed = true;
        releaseNode(newIntToken(5)); // the cache is made now, after `late`
    }).join();
    ASSERT_NE(g_madeLate, 0u);
    treeGuardC made(newNamedNode(u"MADE"));
    for (int i = 0; i < 3 * 4096; ++i) {
        appendChildren(newIntToken(i), made.get());
    }
    ASSERT_TRUE(isNumber(g_madeLate)) << "the late node was overwritten";
    EXPECT_EQ(getDouble(g_madeLate), 77.0);
    EXPECT_EQ(countChain(getFirstChild(made.get())), 3 * 4096);
    EXPECT_EQ(getParent(g_madeLate), 0u) << "the late node's slot was taken again";
    releaseNode(g_madeLate);
}

TEST(treeStoreThreadEnd, preparerJoinsItsHelpersWhenDestroyed) {
    // The store's own preparer keeps its helpers while the process lives.
    const std::size_t before = preparerHelpers();
    constexpr std::size_t kBytes = std::size_t{2} << 20;
    void* memory = mapFreshAligned(kBytes, false);
    ASSERT_NE(memory, nullptr);
    {
        auto preparer = std::make_unique<memoryPreparerC>();
        preparer->post(memory, kBytes);
        EXPECT_GT(preparerHelpersAbove(before), before) << "no helper was started";
    }
    EXPECT_EQ(preparerHelpers(), before) << "helpers outlived their preparer";
    // A stopped preparer takes no more work and starts no helper.
    memoryPreparerC stopped;
    stopped.stop();
    stopped.post(memory, kBytes);
    EXPECT_EQ(preparerHelpers(), before);
    ::munmap(memory, kBytes);
}

} // namespace
} // namespace metatree
