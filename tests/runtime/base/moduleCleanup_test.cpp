// Tests of the clean-up list: the order of the walk, failing entries, registrations after the
// walk, concurrent registrations, the clean-up of one module, and the walk at process exit.

#include "runtime/base/moduleCleanup.h"

#include "runtime/base/modulesGlobal.h"
#include "runtime/base/mzTlsGlobal.h"
#include "testModule.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Clean-up functions take no arguments, so they report what ran through this shared list.
std::mutex s_cleanupMutex;
std::vector<int> s_ran;

void record(int id) {
    std::lock_guard<std::mutex> lock(s_cleanupMutex);
    s_ran.push_back(id);
}

// Swapping empties the shared list in the same step. Tests also call this first, to drop what
// earlier ones left behind.
std::vector<int> takeRan() {
    std::lock_guard<std::mutex> lock(s_cleanupMutex);
    std::vector<int> ran;
    ran.swap(s_ran);
    return ran;
}

void cleanupA() {
    record(1);
}
void cleanupB() {
    record(2);
}
void cleanupC() {
    record(3);
}
void cleanupD() {
    record(4);
}
// Records itself before throwing, so the list proves that the entry ran and that the walk went on
// after it.
void throwingCleanup() {
    record(99);
    throw std::runtime_error("clean-up failed");
}

std::atomic<int32_t> s_counted{0};
void countingCleanup() {
    ++s_counted;
}

} // namespace

TEST(mzCleanupListC, walkRunsHighestPriorityFirstAndSurvivesThrowingEntries) {
    takeRan();
    mzCleanupListC list;
    // Registered out of order on purpose: the priorities 1000, 10, 0, -5000 and the lowest 32-bit
    // value give 1, 99, 2, 3, 4.
    list.add(&cleanupC, -5000);
    list.add(&cleanupD, -2147483647 - 1);
    list.add(&throwingCleanup, 10);
    list.add(&cleanupA, 1000);
    list.add(&cleanupB, 0);
    list.runAll();
    EXPECT_EQ(takeRan(), (std::vector<int>{1, 99, 2, 3, 4}));
}

TEST(mzCleanupListC, registrationAfterTheWalkNeverRuns) {
    takeRan();
    mzCleanupListC list;
    list.add(&cleanupA, 0);
    list.runAll();
    list.add(&cleanupB, 0);
    // The second walk runs nothing, yet the late entry stays in the list and is still counted.
    list.runAll();
    EXPECT_EQ(takeRan(), std::vector<int>{1});
    EXPECT_EQ(list.entryCount(&cleanupB), 1u);
}

TEST(mzCleanupListC, concurrentRegistrationsLoseNoEntry) {
    s_counted = 0;
    mzCleanupListC list;
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            // Holds the threads back until all are started, so that their registrations overlap.
            while (!go.load()) {
            }
            for (int n = 0; n < 200; ++n) {
                // All threads use the same priorities 0 to 199 with the same function, and each
                // registration must be kept as its own entry: 8 times 200 gives 1600.
                list.add(&countingCleanup, n);
            }
        });
    }
    go = true;
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(list.entryCount(&countingCleanup), 1600u);
    list.runAll();
    EXPECT_EQ(s_counted.load(), 1600);
}

TEST(mzCleanupListC, moduleCleanupRunsOnlyThatModulesEntriesAndSlots) {
    takeRan();
    const testModuleS& module = testModule();
    int32_t runsBefore = module.m_cleanupRuns();
    int32_t destroyedBefore = module.m_destroyedValues();
    // The process's list is shared with other tests, so the checks compare with the counts taken
    // beforehand.
    size_t ownBefore = processCleanupList().entryCount(&cleanupA);

    registerModuleCleanup(module.m_cleanup, 5);
    // Has the same priority as the module's entry, so the two differ by the module that holds the
    // function.
    registerModuleCleanup(&cleanupA, 5);
    int32_t moduleSlot = tlsSlotAlloc(module.m_slotDestructor);
    *tlsSlotValue(moduleSlot) = 77;

    // The module is identified by an address inside it, here that of its clean-up function.
    runModuleCleanup(reinterpret_cast<const void*>(module.m_cleanup));

    EXPECT_EQ(module.m_cleanupRuns(), runsBefore + 1);
    EXPECT_EQ(processCleanupList().entryCount(module.m_cleanup), 0u);
    EXPECT_TRUE(takeRan().empty()) << "an entry of another module ran";
    EXPECT_EQ(processCleanupList().entryCount(&cleanupA), ownBefore + 1);
    EXPECT_EQ(module.m_destroyedValues(), destroyedBefore + 1);
    EXPECT_EQ(*tlsSlotValue(moduleSlot), 0u);
    // The clean-up destroyed the value and reset it to 0, but the slot itself is still allocated
    // and is given back here.
    tlsSlotRelease(moduleSlot);
}

TEST(mzCleanupListC, processListIsWalkedAtExit) {
    // Re-executes the binary for the child: other threads (of a sanitizer) may be running.
    std::string previousStyle = testing::FLAGS_gtest_death_test_style;
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The text is matched against the child's standard error, which is why the registered function
    // writes there.
    EXPECT_EXIT(
        {
            registerModuleCleanup([] { std::fputs("walked at exit\n", stderr); }, 0);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "walked at exit");
    testing::FLAGS_gtest_death_test_style = previousStyle;
}
