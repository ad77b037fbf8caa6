// Tests of per-thread values held in one slot: each thread its own value, made on first use;
// clearing and the end of a thread free the values.

#include "runtime/base/mzThreadLocalStorageMgrT.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

std::atomic<int32_t> g_alive{0};

// A value that counts its lives.
struct countedValueS {
    countedValueS() { ++g_alive; }
    ~countedValueS() { --g_alive; }
    countedValueS(const countedValueS&) = delete;
    countedValueS& operator=(const countedValueS&) = delete;
    int32_t m_number = 0;
};

using storeT = mzThreadLocalStorageMgrT<countedValueS>;

TEST(mzThreadLocalStorageMgrT, eachThreadHasItsOwnValue) {
    storeT* store = storeT::instance();
    store->clear();
    const int32_t alive = g_alive;
    store->local().m_number = 7;
    EXPECT_EQ(&store->local(), &store->local()) << "made once per thread";

    std::vector<std::thread> threads;
    std::atomic<int32_t> fresh{0};
    for (int32_t t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            if (store->local().m_number == 0) {
                ++fresh;
            }
            store->local().m_number = t + 100;
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(fresh, 4) << "every thread started from a new value";
    EXPECT_EQ(store->local().m_number, 7) << "the others did not touch this thread's value";
    EXPECT_EQ(g_alive, alive + 1) << "ended threads freed their values";

    store->clear();
    EXPECT_EQ(g_alive, alive);
    EXPECT_EQ(store->local().m_number, 0) << "a fresh value after clearing";
}

} // namespace
