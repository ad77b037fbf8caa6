// Tests of the platform's recursive lock: re-entry by its holder and exclusion of others.

#include "os/osCriticalSection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

TEST(osCriticalSection, isReenteredByItsHolder) {
    osCriticalSectionS section;
    osInitializeCriticalSection(&section);
    osEnterCriticalSection(&section);
    osEnterCriticalSection(&section);
    osLeaveCriticalSection(&section);
    // Still held once: another thread must wait until the last leave.
    std::atomic<bool> entered{false};
    std::thread other([&] {
        osEnterCriticalSection(&section);
        entered = true;
        osLeaveCriticalSection(&section);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(entered.load());
    osLeaveCriticalSection(&section);
    other.join();
    EXPECT_TRUE(entered.load());
    osDeleteCriticalSection(&section);
}

TEST(osCriticalSection, excludesOtherThreads) {
    osCriticalSectionS section;
    osInitializeCriticalSection(&section);
    int64_t counter = 0; // plain on purpose: only the section protects it
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            for (int n = 0; n < 1000; ++n) {
                osEnterCriticalSection(&section);
                ++counter;
                osLeaveCriticalSection(&section);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(counter, 8000);
    osDeleteCriticalSection(&section);
}
