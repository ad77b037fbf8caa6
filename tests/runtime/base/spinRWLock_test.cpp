// Tests of the spin reader/writer lock: exclusion of writers, sharing among readers, and its
// guards.

#include "runtime/base/spinRWLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

// Threads contend for one spinRWLock through scoped guards in Exclusive or Shared mode, and what
// they read or wrote shows who was able to overlap. Where a test must show that a thread is
// blocked, it sleeps briefly, checks that a flag is still unset, then releases the lock and joins
// the thread.
TEST(spinRWLock, writersExcludeEachOtherAndReaders) {
    spinRWLock lock;
    int64_t value = 0; // plain on purpose: only the lock protects it
    std::atomic<bool> tornReadSeen{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            for (int n = 0; n < 200; ++n) {
                spinRWLockGuardC guard(&lock, spinRWLockModeE::Exclusive);
                // Two separate steps leave value odd in between, so a reader that sees an odd
                // number ran alongside a writer.
                value += 1;
                value += 1;
            }
        });
        threads.emplace_back([&] {
            for (int n = 0; n < 200; ++n) {
                spinRWLockGuardC guard(&lock, spinRWLockModeE::Shared);
                if (value % 2 != 0) {
                    tornReadSeen = true;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // 4 writers times 200 rounds times 2 steps; a lost update would give less.
    EXPECT_EQ(value, 1600);
    EXPECT_FALSE(tornReadSeen.load());
}

TEST(spinRWLock, readersShareAndAWriterWaitsForThem) {
    spinRWLock lock;
    spinRWLockGuardC first(&lock, spinRWLockModeE::Shared);
    std::thread secondReader([&] { spinRWLockGuardC second(&lock, spinRWLockModeE::Shared); });
    secondReader.join(); // would never return if readers excluded each other
    std::atomic<bool> written{false};
    std::thread writer([&] {
        spinRWLockGuardC guard(&lock, spinRWLockModeE::Exclusive);
        written = true;
    });
    // Gives the writer time to reach the lock. On a slow machine the check may pass without the
    // writer having tried, but it does not fail wrongly.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(written.load());
    // Has to come before the join, since the writer waits for this guard.
    first.release();
    writer.join();
    EXPECT_TRUE(written.load());
}

TEST(spinRWLock, guardsReleaseOnceAndIgnoreANullLock) {
    spinRWLock lock;
    {
        spinRWLockGuardC guard(&lock, spinRWLockModeE::Exclusive);
        guard.release();
        // The second call must change nothing; releasing twice would upset the lock words that the
        // acquire below depends on.
        guard.release();
    }
    {
        spinRWLockGuardC guard(&lock, spinRWLockModeE::Shared);
        guard.release();
        guard.release();
    }
    spinRWLockGuardC nullExclusive(nullptr, spinRWLockModeE::Exclusive);
    spinRWLockGuardC nullShared(nullptr, spinRWLockModeE::Shared);
    // Both words are back at zero: an exclusive acquire succeeds at once and excludes readers.
    lock.acquireExclusive();
    std::atomic<bool> read{false};
    std::thread reader([&] {
        spinRWLockGuardC guard(&lock, spinRWLockModeE::Shared);
        read = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(read.load());
    lock.releaseExclusive();
    reader.join();
    EXPECT_TRUE(read.load());
}
