// A time-out value of the runtime: an absolute point in system time, in seconds and
// milliseconds, that once found passed stays passed.
#pragma once

#include <cstdint>

/// A deadline. Plain value owned by its user; not for concurrent use by two threads.
class mzComDeadline {
public:
    /// The value that gives a deadline never passing (2 to the power 32, minus 1).
    static constexpr uint32_t kNever = 4294967295U;

    /// Now plus milliseconds (milliseconds kept below 1000), or, for kNever, a deadline that
    /// never passes (seconds 4294967295, milliseconds 0).
    explicit mzComDeadline(uint32_t milliseconds);

    /// False for a never-passing deadline; otherwise true once now has reached the deadline
    /// (remembered: later calls answer true without looking at the clock).
    bool isExpired();

    /// Milliseconds left until the deadline, 0 once it has passed. A never-passing deadline
    /// counts to its stored second.
    int64_t remainingMs();

    int64_t seconds() const { return m_seconds; }
    int64_t milliseconds() const { return m_milliseconds; }

private:
    // Marks the deadline passed when now has reached it; answers whether it has passed.
    bool testPassed();

    int64_t m_seconds;
    int64_t m_milliseconds;
    bool m_passed = false;
};
