// Tests of platform threads: ids, start and wait with exit codes, the finished flag, and the
// liveness queries.

#include "os/osThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <unistd.h>

namespace {

std::atomic<uint32_t> s_seenId{0};

uint32_t reportIdAndReturn(uint64_t argument) {
    s_seenId = osCurrentThreadId();
    return static_cast<uint32_t>(argument);
}

uint32_t exitEarly(uint64_t argument) {
    osExitThread(static_cast<uint32_t>(argument));
}

// The kernel lets go of an ended thread's task entry shortly after the join returns, so the
// liveness query may still see it for a moment.
bool becomesNotAlive(uint32_t id) {
    for (int attempt = 0; attempt < 2000; ++attempt) {
        if (!osIsThreadAlive(id)) {
            return true;
        }
        usleep(1000);
    }
    return false;
}

} // namespace

TEST(osThread, startedThreadReportsItsIdAndExitCode) {
    struct caseS {
        const char* label;
        osThreadRoutine routine;
        uint64_t argument;
    };
    // 259 is the code an ended Windows thread could not be told apart by; here it is a code.
    const caseS cases[] = {
        {"returns 7", &reportIdAndReturn, 7},
        {"returns 259", &reportIdAndReturn, 259},
        {"exits with 42", &exitEarly, 42},
    };
    for (const caseS& c : cases) {
        uint32_t id = 0;
        osThreadHandle thread = osStartThread(c.routine, c.argument, &id);
        ASSERT_TRUE(thread) << c.label;
        EXPECT_NE(id, 0u) << c.label;
        EXPECT_NE(id, osCurrentThreadId()) << c.label;
        uint32_t exitCode = 0;
        EXPECT_TRUE(osWaitForThread(thread, &exitCode)) << c.label;
        EXPECT_EQ(exitCode, c.argument) << c.label;
        EXPECT_TRUE(osHasThreadFinished(thread)) << c.label;
        EXPECT_TRUE(becomesNotAlive(id)) << c.label;
    }
    osThreadHandle thread = osStartThread(&reportIdAndReturn, 0, nullptr);
    ASSERT_TRUE(osWaitForThread(thread, nullptr));
    EXPECT_NE(s_seenId.load(), osCurrentThreadId());
}

TEST(osThread, waitingForTheCallingThreadAnswersFalse) {
    osThreadHandle self = osCurrentThread();
    EXPECT_EQ(self, osCurrentThread());
    EXPECT_FALSE(osHasThreadFinished(self));
    EXPECT_FALSE(osWaitForThread(self, nullptr));
    EXPECT_FALSE(osWaitForThread(nullptr, nullptr));
}

TEST(osThread, answersLivenessOfThreadsAndProcesses) {
    EXPECT_TRUE(osIsThreadAlive(osCurrentThreadId()));
    EXPECT_TRUE(osIsProcessAlive(osCurrentProcessId()));
    EXPECT_EQ(osCurrentProcessId(), static_cast<uint32_t>(getpid()));
    EXPECT_FALSE(osIsThreadAlive(0));
    EXPECT_FALSE(osIsProcessAlive(0));
}
