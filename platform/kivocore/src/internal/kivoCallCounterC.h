// Call counts of the value services for the test controls, kept so that counting costs the
// calling threads no shared write: each thread counts in a cell of its own.
#pragma once

#include <atomic>
#include <cstdint>

// The counts kept.
enum class kivoCountedCallsE { Variant, VariantArray, Count };

// The cells of one thread: written only by it (a load and a store, no locked add), read by
// the totals.
struct kivoCallCellsS {
    std::atomic<uint64_t> m_counts[int32_t(kivoCountedCallsE::Count)] = {};
};

// The calling thread's cells, null before its first count and once it is ending. A plain
// pointer in the static thread block (initial-exec): every call of the services reads it.
[[gnu::tls_model("initial-exec")]] extern constinit thread_local kivoCallCellsS* t_kivoCallCells;

// One count of calls. Each thread counts into its own cell, folded into the total when the
// thread ends. Any thread may call; one instance per kind of count, never destroyed.
class kivoCallCounterC {
public:
    static constexpr int32_t kMaxCounters = int32_t(kivoCountedCallsE::Count);

    constexpr explicit kivoCallCounterC(kivoCountedCallsE counted) : m_id(int32_t(counted)) {}
    kivoCallCounterC(const kivoCallCounterC&) = delete;
    kivoCallCounterC& operator=(const kivoCallCounterC&) = delete;

    // Inline: it runs in every call of the services.
    void count() {
        kivoCallCellsS* cells = t_kivoCallCells;
        if (cells == nullptr) {
            countFirst();
            return;
        }
        std::atomic<uint64_t>& cell = cells->m_counts[m_id];
        cell.store(cell.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
    // The calls of all threads so far.
    uint64_t total() const;

private:
    // Counts a call of a thread without cells: registers them, or counts as an ended thread.
    void countFirst();

    int32_t m_id;
};
