// Tests of the per-thread slot manager: index reuse, cells of slots allocated later, clearing,
// values of ended threads, and fresh cells after everything was cleared.

#include "runtime/base/mzTlsGlobal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Slots allocated through slotGuardC or directly carry recordDestroyed as their destructor, so
// values the manager destroys land in s_destroyed, whichever thread they came from. A test stores
// values through tlsSlotValue, provokes a clear, a thread's end or a full clear, and compares what
// takeDestroyed returns with what it stored. The list belongs to the whole process, so tests that
// check it drain it first. Worker threads are steered by atomic flags, because the moment of a
// store relative to a clear decides which path destroys the value.
std::mutex s_tlsMutex;
std::vector<uint64_t> s_destroyed;

void recordDestroyed(uint64_t value) {
    std::lock_guard<std::mutex> lock(s_tlsMutex);
    s_destroyed.push_back(value);
}

// Swapping with an empty vector hands the values over and resets the list in one locked step.
// Sorting makes the result comparable, as values of several threads have no fixed order.
std::vector<uint64_t> takeDestroyed() {
    std::lock_guard<std::mutex> lock(s_tlsMutex);
    std::vector<uint64_t> destroyed;
    destroyed.swap(s_destroyed);
    std::sort(destroyed.begin(), destroyed.end());
    return destroyed;
}

// Allocates a slot for a test and releases it at the end.
class slotGuardC {
public:
    slotGuardC() : m_slot(tlsSlotAlloc(&recordDestroyed)) {}
    ~slotGuardC() { tlsSlotRelease(m_slot); }
    // A copy would release the same index a second time.
    slotGuardC(const slotGuardC&) = delete;
    slotGuardC& operator=(const slotGuardC&) = delete;
    int32_t slot() const { return m_slot; }

private:
    int32_t m_slot;
};

} // namespace

TEST(mzTlsGlobal, releasedIndexIsHandedOutAgain) {
    int32_t first = tlsSlotAlloc(&recordDestroyed);
    int32_t second = tlsSlotAlloc(&recordDestroyed);
    int32_t third = tlsSlotAlloc(&recordDestroyed);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    // Freeing the middle index leaves a gap between two held ones, and the next allocation must
    // fill it.
    tlsSlotRelease(second);
    int32_t again = tlsSlotAlloc(&recordDestroyed);
    EXPECT_EQ(again, second);
    // again equals second, so listing both would release one index twice.
    for (int32_t slot : {first, again, third}) {
        tlsSlotRelease(slot);
    }
    EXPECT_THROW(tlsSlotAlloc(nullptr), std::invalid_argument);
}

TEST(mzTlsGlobal, slotAllocatedAfterFirstAccessGetsAZeroCell) {
    slotGuardC early;
    *tlsSlotValue(early.slot()) = 5;
    // This thread already has cells when late is allocated, so the access below must provide one
    // more without losing early's 5.
    slotGuardC late;
    uint64_t* cell = tlsSlotValue(late.slot());
    EXPECT_EQ(*cell, 0u);
    *cell = 6;
    EXPECT_EQ(*tlsSlotValue(early.slot()), 5u);
    EXPECT_EQ(*tlsSlotValue(late.slot()), 6u);
    *tlsSlotValue(early.slot()) = 0;
    *tlsSlotValue(late.slot()) = 0;
}

TEST(mzTlsGlobal, indexNotAllocatedIsOutOfRange) {
    slotGuardC slot;
    EXPECT_NO_THROW(tlsSlotValue(slot.slot()));
    EXPECT_THROW(tlsSlotValue(-1), std::out_of_range);
    EXPECT_THROW(tlsSlotValue(1 << 20), std::out_of_range);
}

TEST(mzTlsGlobal, clearDestroysEachNonZeroValueOnceAndLeavesZero) {
    takeDestroyed();
    slotGuardC slot;
    *tlsSlotValue(slot.slot()) = 100;
    std::vector<std::thread> threads;
    // Threads that stay alive while the slot is cleared: two with values, one with 0.
    std::atomic<int> ready{0};
    // Keeps the threads alive until the checks are done; if they ended earlier, their exit and not
    // the clear would destroy the values.
    std::atomic<bool> checked{false};
    for (uint64_t value : {101u, 102u, 0u}) {
        // value is copied for each thread because the loop variable changes; the flags and the
        // slot are shared by reference and must outlive the joins.
        threads.emplace_back([&, value] {
            *tlsSlotValue(slot.slot()) = value;
            ++ready;
            while (!checked.load()) {
                std::this_thread::yield();
            }
        });
    }
    while (ready.load() < 3) {
        std::this_thread::yield();
    }
    // Called on the main thread, yet it must reach the cells of the three spinning ones: of 100,
    // 101, 102 and 0, only the 0 goes unreported.
    tlsSlotClear(slot.slot());
    EXPECT_EQ(takeDestroyed(), (std::vector<uint64_t>{100, 101, 102}));
    EXPECT_EQ(*tlsSlotValue(slot.slot()), 0u);
    checked = true;
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_TRUE(takeDestroyed().empty()) << "a cleared value was destroyed again at thread exit";
}

TEST(mzTlsGlobal, endedThreadsValuesAreDestroyed) {
    takeDestroyed();
    slotGuardC slot;
    std::thread worker([&] { *tlsSlotValue(slot.slot()) = 42; });
    // The check needs the worker's exit clean-up to be finished, hence the join before the list is
    // read.
    worker.join();
    EXPECT_EQ(takeDestroyed(), std::vector<uint64_t>{42});
}

TEST(mzTlsGlobal, cellsAreFreshAfterClearAll) {
    takeDestroyed();
    slotGuardC slot;
    *tlsSlotValue(slot.slot()) = 7;
    std::atomic<bool> cleared{false};
    std::atomic<bool> stored{false};
    // Starts at 1 so that the final comparison with 0 also fails if the worker never wrote it. The
    // join orders that write before the read.
    uint64_t seenAfterClear = 1;
    std::thread worker([&] {
        *tlsSlotValue(slot.slot()) = 8;
        stored = true;
        while (!cleared.load()) {
            std::this_thread::yield();
        }
        // The array this thread had is gone; it must get a new one, not the freed one.
        seenAfterClear = *tlsSlotValue(slot.slot());
        *tlsSlotValue(slot.slot()) = 9;
    });
    while (!stored.load()) {
        std::this_thread::yield();
    }
    tlsClearAll();
    EXPECT_EQ(takeDestroyed(), (std::vector<uint64_t>{7, 8}));
    EXPECT_EQ(*tlsSlotValue(slot.slot()), 0u);
    cleared = true;
    worker.join();
    EXPECT_EQ(seenAfterClear, 0u);
    // The 9 went into the array made after the clear, so thread exit must find that new array too.
    EXPECT_EQ(takeDestroyed(), std::vector<uint64_t>{9});
}

TEST(mzTlsGlobal, threadExitDestroysTheCallersValues) {
    takeDestroyed();
    slotGuardC slot;
    std::thread worker([&] {
        *tlsSlotValue(slot.slot()) = 11;
        tlsThreadExit();
        // Taking the 11 here leaves the list empty, so the check after the join shows that the
        // real thread exit does not destroy it again.
        EXPECT_EQ(takeDestroyed(), std::vector<uint64_t>{11});
        EXPECT_EQ(*tlsSlotValue(slot.slot()), 0u);
    });
    worker.join();
    EXPECT_TRUE(takeDestroyed().empty());
}
