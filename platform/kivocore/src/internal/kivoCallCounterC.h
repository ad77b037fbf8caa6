// Call counts of the value services for the test controls, kept so that counting costs the
// calling threads no shared write: each thread counts in a cell of its own.
#pragma once

#include <cstdint>

// The counts kept.
enum class kivoCountedCallsE { Variant, VariantArray, Count };

// One count of calls. Each thread counts into its own cell, folded into the total when the
// thread ends. Any thread may call; one instance per kind of count, never destroyed.
class kivoCallCounterC {
public:
    static constexpr int32_t kMaxCounters = int32_t(kivoCountedCallsE::Count);

    constexpr explicit kivoCallCounterC(kivoCountedCallsE counted) : m_id(int32_t(counted)) {}
    kivoCallCounterC(const kivoCallCounterC&) = delete;
    kivoCallCounterC& operator=(const kivoCallCounterC&) = delete;

    void count();
    // The calls of all threads so far.
    uint64_t total() const;

private:
    int32_t m_id;
};
