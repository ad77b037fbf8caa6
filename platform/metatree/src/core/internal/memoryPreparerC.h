// Faulting in fresh memory before it is used: helper threads populate ranges handed to them
// (node chunks the store has mapped ahead of its high water), so the first write to them does
// not wait on the system zeroing and mapping the pages. Zeroing fresh pages is slower than a
// writer filling them, so there are several helpers (up to three, one core left to the writer),
// each taking the oldest range not yet taken. Nothing ever waits for a helper: a range not
// reached yet is faulted in by whoever writes it first, and the contents are zero either way.
// Where the system cannot populate ranges, posting does nothing. The helpers are stopped and
// joined when the preparer is destroyed or stopped (the store's preparer, which lives as long
// as the process, is stopped when the library holding it is unloaded or the process exits).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace metatree {

// Fresh zero memory of `bytes` (a multiple of the page size) aligned to 2 MiB, in huge pages where
// the system has them when asked; null when memory runs out.
void* mapFreshAligned(std::size_t bytes, bool inHugePages);

class memoryPreparerC {
public:
    memoryPreparerC() = default;
    memoryPreparerC(const memoryPreparerC&) = delete;
    memoryPreparerC& operator=(const memoryPreparerC&) = delete;
    ~memoryPreparerC();

    // Asks for the range to be populated in the background; starts the helpers on first use.
    // After stop, nothing is populated: writers fault their pages in themselves.
    void post(void* begin, std::size_t bytes);
    // Ends the helpers and waits for them; ranges not taken yet are dropped.
    void stop();

    static constexpr unsigned kMostHelpers = 3;
    // The name each helper thread carries (as ps and debuggers show it).
    static constexpr const char* kHelperName = "tree-prepare";

private:
    struct rangeC {
        void* begin;
        std::size_t bytes;
    };
    // Starts the helpers; false when not even one thread could be had.
    bool startHelpers();
    void serve();
    void noteStarted(bool isStarted);
    static void beforeFork();
    static void afterForkInParent();
    static void afterForkInChild();

    std::mutex m_lock;
    std::condition_variable m_posted;
    std::deque<rangeC> m_ranges;
    std::vector<std::thread> m_helpers;
    bool m_isStarted = false;
    bool m_isStopping = false;
    bool m_isUnavailable = false; // no helper thread or no populating here
};

} // namespace metatree
