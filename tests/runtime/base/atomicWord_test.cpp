// Tests of the atomic word operations: results under contention and at the range ends.

#include "runtime/base/atomicWord.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>
#include <vector>

TEST(atomicWord, addsAndExchangesWithoutLosingUpdates) {
    int32_t count32 = 0;
    int64_t count64 = 0;
    int32_t claims = 0;
    int32_t owner = 0;
    std::vector<std::thread> threads;
    for (int i = 1; i <= 8; ++i) {
        // The number is captured by value because the loop changes it while the threads run. It
        // starts at 1, since 0 in the owner word means that nobody has claimed it.
        threads.emplace_back([&, i] {
            for (int n = 0; n < 1000; ++n) {
                atomicAdd32(&count32, 1);
                atomicAdd64(&count64, 2);
            }
            if (atomicCompareExchange32(&owner, 0, i)) {
                atomicAdd32(&claims, 1);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Adding 0 reads the word: 8 threads with 1000 additions of 1 give 8000, and additions of 2
    // give 16000.
    EXPECT_EQ(atomicAdd32(&count32, 0), 8000);
    EXPECT_EQ(atomicAdd64(&count64, 0), 16000);
    EXPECT_EQ(claims, 1) << "exactly one thread wins the exchange from 0";
    EXPECT_NE(owner, 0);
}

TEST(atomicWord, answersTheValueAfterTheOperation) {
    int32_t word = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(atomicAdd32(&word, 1), std::numeric_limits<int32_t>::min()) << "wraps around";
    int64_t wide = -5;
    EXPECT_EQ(atomicAdd64(&wide, 7), 2);
    int value = 0;
    void* cell = nullptr;
    // The cell holds null, not the expected address, so the exchange fails and leaves null for the
    // next call to match.
    EXPECT_FALSE(atomicCompareExchangePtr(&cell, &value, &value));
    EXPECT_TRUE(atomicCompareExchangePtr(&cell, nullptr, &value));
    EXPECT_EQ(cell, &value);
}
