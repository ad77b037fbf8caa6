// Tests of thread references and the starter: start once, wait once, the finished flag, the
// calling thread's reference, and forced termination refused.

#include "runtime/base/mzThreadRefC.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Shared by the test and its worker thread, and left true at the end, so a test must reset it
// before it starts a thread.
std::atomic<bool> s_release{false};

// Keeps the thread running until the test sets the flag, so the checks made meanwhile cannot race
// with its end. The low 32 bits of the argument become the exit code.
uint32_t waitForRelease(uint64_t argument) {
    while (!s_release.load()) {
        mzThreadRefC::sleep(1);
    }
    return static_cast<uint32_t>(argument);
}

uint32_t exitThroughTheRuntime(uint64_t argument) {
    // This call does not come back, which is why the function has no return statement.
    mzThreadRefC::exitCurrentThread(static_cast<uint32_t>(argument));
}

} // namespace

TEST(mzThreadStarterC, startsOnceAndIsWaitedForOnce) {
    s_release = false;
    mzThreadStarterC starter;
    ASSERT_TRUE(starter.start(&waitForRelease, 259));
    EXPECT_FALSE(starter.start(&waitForRelease, 1)) << "a starter that holds a handle";
    EXPECT_TRUE(starter.isRunning());
    EXPECT_FALSE(starter.isCurrentThread());
    // The refusal must leave the thread untouched: it later returns 259 in the normal way.
    EXPECT_FALSE(starter.terminate());
    mzThreadRefC copy = starter;
    EXPECT_TRUE(copy == starter);
    s_release = true;
    uint32_t exitCode = 0;
    EXPECT_TRUE(starter.wait(&exitCode));
    EXPECT_EQ(exitCode, 259u);
    // The first wait used up the starter's handle, so there is nothing left to wait for.
    EXPECT_FALSE(starter.wait());
    // The copy still holds a handle: the thread returned 259, yet it is not running.
    EXPECT_FALSE(copy.isRunning());
    EXPECT_FALSE(mzThreadRefC::isThreadAlive(copy.id()));
}

TEST(mzThreadStarterC, threadEndedThroughTheRuntimeGivesItsExitCode) {
    mzThreadStarterC starter;
    ASSERT_TRUE(starter.start(&exitThroughTheRuntime, 17));
    uint32_t exitCode = 0;
    EXPECT_TRUE(starter.wait(&exitCode));
    EXPECT_EQ(exitCode, 17u);
}

TEST(mzThreadRefC, referenceToTheCallingThread) {
    mzThreadRefC self = mzThreadRefC::current();
    EXPECT_EQ(self.id(), mzThreadRefC::currentThreadId());
    EXPECT_TRUE(mzThreadRefC::isCallingThread(self.id()));
    EXPECT_TRUE(self.isRunning());
    EXPECT_TRUE(self.isCurrentThread());
    EXPECT_FALSE(self.wait()) << "waiting for oneself would never end";
    EXPECT_TRUE(mzThreadRefC::isProcessAlive(mzThreadRefC::currentProcessId()));
    // A cleared reference has id 0, and its queries and requests answer false.
    self.clear();
    EXPECT_EQ(self.id(), 0u);
    EXPECT_FALSE(self.isRunning());
    EXPECT_FALSE(self.terminate());
}
