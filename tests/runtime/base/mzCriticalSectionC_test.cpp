// Tests of the lock record: its states from zero-filled to initialised and back, the first
// enter made by several threads at once, and the guard's single leave.

#include "runtime/base/mzCriticalSectionC.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

TEST(mzCriticalSectionC, movesBetweenItsStatesAsEnteredAndDeleted) {
    struct stepS {
        const char* label;
        void (*action)(mzCriticalSectionC*);
        bool initialisedAfter;
    };
    // clang-format off
    const stepS steps[] = {
        {"leave on zero-filled record",  [](mzCriticalSectionC* l) { criticalSectionLeave(l); },  false},
        {"delete on zero-filled record", [](mzCriticalSectionC* l) { criticalSectionDelete(l); }, false},
        {"first enter",                  [](mzCriticalSectionC* l) { criticalSectionEnter(l); },  true},
        {"leave",                        [](mzCriticalSectionC* l) { criticalSectionLeave(l); },  true},
        {"delete",                       [](mzCriticalSectionC* l) { criticalSectionDelete(l); }, false},
        {"second delete",                [](mzCriticalSectionC* l) { criticalSectionDelete(l); }, false},
        {"enter after delete",           [](mzCriticalSectionC* l) { criticalSectionEnter(l); },  true},
        {"leave again",                  [](mzCriticalSectionC* l) { criticalSectionLeave(l); },  true},
        {"delete again",                 [](mzCriticalSectionC* l) { criticalSectionDelete(l); }, false},
        {"stamp marks",                  [](mzCriticalSectionC* l) { criticalSectionStampMarks(l); }, true},
        {"clear marks",                  [](mzCriticalSectionC* l) { criticalSectionClearMarks(l); }, false},
    };
    // clang-format on
    auto lock = std::make_unique<mzCriticalSectionC>();
    std::memset(static_cast<void*>(lock.get()), 0, sizeof(mzCriticalSectionC));
    EXPECT_FALSE(criticalSectionIsInitialised(lock.get()));
    for (const stepS& step : steps) {
        step.action(lock.get());
        EXPECT_EQ(criticalSectionIsInitialised(lock.get()), step.initialisedAfter) << step.label;
    }
}

TEST(mzCriticalSectionC, byteCopyIsNotInitialisedAtItsNewAddress) {
    mzCriticalSectionC original{};
    criticalSectionEnter(&original);
    criticalSectionLeave(&original);
    ASSERT_TRUE(criticalSectionIsInitialised(&original));
    mzCriticalSectionC copy;
    std::memcpy(static_cast<void*>(&copy), &original, sizeof copy);
    EXPECT_FALSE(criticalSectionIsInitialised(&copy));
    // The copy starts a lock of its own on first enter.
    criticalSectionEnter(&copy);
    EXPECT_TRUE(criticalSectionIsInitialised(&copy));
    criticalSectionLeave(&copy);
    criticalSectionDelete(&copy);
    criticalSectionDelete(&original);
}

TEST(mzCriticalSectionC, firstEnterByManyThreadsInitialisesOnce) {
    // Were the record initialised twice, two threads would hold two different platform locks
    // at once and the plain counter below would lose increments (and race under TSan).
    for (int round = 0; round < 50; ++round) {
        mzCriticalSectionC lock{};
        int64_t counter = 0;
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int i = 0; i < 8; ++i) {
            threads.emplace_back([&] {
                while (!go.load()) {
                }
                for (int n = 0; n < 100; ++n) {
                    criticalSectionEnter(&lock);
                    ++counter;
                    criticalSectionLeave(&lock);
                }
            });
        }
        go = true;
        for (std::thread& thread : threads) {
            thread.join();
        }
        ASSERT_EQ(counter, 800) << "round " << round;
        criticalSectionDelete(&lock);
    }
}

TEST(mzCriticalSectionC, guardReleasedTwiceLeavesOnce) {
    static mzCriticalSectionC lock; // a zero-initialised static: the record's usual home
    criticalSectionEnter(&lock);
    {
        mzCriticalSectionGuardC guard(&lock);
        guard.release();
        guard.release();
    }
    // The outer enter still holds the lock: another thread gets it only after the last leave.
    std::atomic<bool> entered{false};
    std::thread other([&] {
        criticalSectionEnter(&lock);
        entered = true;
        criticalSectionLeave(&lock);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(entered.load());
    criticalSectionLeave(&lock);
    other.join();
    EXPECT_TRUE(entered.load());
}
