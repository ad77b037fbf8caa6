// Deadlines against the system clock, read with millisecond resolution.
#include "runtime/com/mzComDeadline.h"

#include <chrono>

namespace {

// Stores a time-out as an absolute system-clock point, split into seconds and milliseconds, and
// compares later clock readings with it. Both queries go through one test that latches its result,
// so a deadline found passed stays passed even if the clock is set back.
struct nowS {
    int64_t m_seconds;
    int64_t m_milliseconds;
};

nowS now() {
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    return {ms / 1000, ms % 1000};
}

} // namespace

mzComDeadline::mzComDeadline(uint32_t milliseconds) {
    if (milliseconds == kNever) {
        m_seconds = kNever;
        m_milliseconds = 0;
        return;
    }
    const nowS start = now();
    // The remainder carries into the seconds: a start at 999 ms plus 1500 gives 2499, so 2 seconds
    // are added and 499 ms stay.
    const int64_t total = start.m_milliseconds + int64_t(milliseconds);
    m_seconds = start.m_seconds + total / 1000;
    m_milliseconds = total % 1000;
}

bool mzComDeadline::testPassed() {
    if (m_passed) {
        return true;
    }
    const nowS current = now();
    if (current.m_seconds > m_seconds ||
        (current.m_seconds == m_seconds && current.m_milliseconds >= m_milliseconds)) {
        m_passed = true;
    }
    return m_passed;
}

bool mzComDeadline::isExpired() {
    if (m_seconds == kNever) {
        return false;
    }
    return testPassed();
}

int64_t mzComDeadline::remainingMs() {
    if (m_seconds != kNever && testPassed()) {
        return 0;
    }
    const nowS current = now();
    const double remaining = double(m_seconds * 1000 + m_milliseconds) -
                             double(current.m_seconds * 1000 + current.m_milliseconds);
    // The clock is read again after testPassed, so the deadline may pass in between; the clamp
    // keeps the result from going negative.
    return remaining < 0 ? 0 : int64_t(remaining);
}
