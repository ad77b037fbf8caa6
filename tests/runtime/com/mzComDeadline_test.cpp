// Tests of the runtime's deadlines: the never-passing value, a short deadline passing for
// good, and the split of the deadline into seconds and milliseconds.

#include "runtime/com/mzComDeadline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Each deadline is built from a span in milliseconds and then asked whether it has passed and how
// much time is left. Tests that depend on the clock check bounds rather than exact values, so a
// slow machine does not break them.
TEST(mzComDeadline, neverPassingDeadlineStaysOpen) {
    mzComDeadline never(mzComDeadline::kNever);
    EXPECT_EQ(never.seconds(), 4294967295);
    EXPECT_EQ(never.milliseconds(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(never.isExpired());
    }
    // 2^40 ms is about 1.1e12, while 4294967295 seconds are about 4.3e12 ms, which leaves room for
    // the time already on the clock.
    EXPECT_GT(never.remainingMs(), int64_t(1) << 40)
        << "it counts to its stored second, far beyond 32 bits of milliseconds";
}

TEST(mzComDeadline, shortDeadlineExpiresForGood) {
    mzComDeadline deadline(20);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The second condition ends the loop after ten seconds, so a deadline that fails to pass gives
    // a failed check and not a hang.
    while (!deadline.isExpired() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(deadline.isExpired());
    EXPECT_EQ(deadline.remainingMs(), 0);
    EXPECT_TRUE(deadline.isExpired()) << "a passed deadline stays passed";
}

TEST(mzComDeadline, remainingTimeCountsDownFromTheGivenSpan) {
    mzComDeadline deadline(10000);
    const int64_t remaining = deadline.remainingMs();
    EXPECT_GT(remaining, 0);
    EXPECT_LE(remaining, 10000);
    EXPECT_FALSE(deadline.isExpired());
}

TEST(mzComDeadline, millisecondsStayBelowOneThousand) {
    // 999, 1000 and 1001 lie around the step to a full second; the last span is near the top of 32
    // bits.
    const uint32_t spans[] = {0, 1, 999, 1000, 1001, 123456, 4294967294U};
    for (const uint32_t span : spans) {
        const mzComDeadline deadline(span);
        EXPECT_GE(deadline.milliseconds(), 0) << span;
        EXPECT_LT(deadline.milliseconds(), 1000) << span;
    }
}

} // namespace
