// Per-thread call counts of the value services: a thread's cells are registered while it runs
// and folded into the totals of ended threads when it ends.

#include "internal/kivoCallCounterC.h"

#include <atomic>
#include <mutex>
#include <new>
#include <vector>

namespace {

// The cells of running threads and the counts of ended ones.
struct callRegistryS {
    std::mutex m_lock; // guards m_running
    std::vector<kivoCallCellsS*> m_running;
    std::atomic<uint64_t> m_ended[kivoCallCounterC::kMaxCounters] = {};
};

callRegistryS& callRegistry() {
    static callRegistryS* const registry = new callRegistryS;
    return *registry;
}

thread_local bool t_callCellsClosed = false;

struct callCellsReleaserS {
    ~callCellsReleaserS() {
        t_callCellsClosed = true;
        kivoCallCellsS* cells = t_kivoCallCells;
        if (cells == nullptr) {
            return;
        }
        callRegistryS& registry = callRegistry();
        std::lock_guard guard(registry.m_lock);
        for (int32_t i = 0; i < kivoCallCounterC::kMaxCounters; ++i) {
            registry.m_ended[i] += cells->m_counts[i].load(std::memory_order_relaxed);
        }
        std::erase(registry.m_running, cells);
        t_kivoCallCells = nullptr;
        delete cells;
    }
};
thread_local callCellsReleaserS t_callCellsReleaser;

// Registers cells for the calling thread; null once the thread is ending (or when there is no
// memory for them).
kivoCallCellsS* registeredCells() {
    if (t_callCellsClosed) {
        return nullptr;
    }
    auto* cells = new (std::nothrow) kivoCallCellsS;
    if (cells == nullptr) {
        return nullptr;
    }
    callRegistryS& registry = callRegistry();
    try {
        std::lock_guard guard(registry.m_lock);
        registry.m_running.push_back(cells);
    } catch (const std::bad_alloc&) {
        delete cells;
        return nullptr;
    }
    t_kivoCallCells = cells;
    (void)&t_callCellsReleaser; // registers its destructor for this thread's end
    return cells;
}

void countEnded(int32_t id) {
    ++callRegistry().m_ended[id];
}

} // namespace

// Plain data, so that what runs late in a thread's end still counts (then into the totals of
// ended threads).
[[gnu::tls_model("initial-exec")]] constinit thread_local kivoCallCellsS* t_kivoCallCells = nullptr;

void kivoCallCounterC::countFirst() {
    kivoCallCellsS* cells = registeredCells();
    if (cells == nullptr) {
        countEnded(m_id);
        return;
    }
    ++cells->m_counts[m_id];
}

uint64_t kivoCallCounterC::total() const {
    callRegistryS& registry = callRegistry();
    std::lock_guard guard(registry.m_lock);
    uint64_t sum = registry.m_ended[m_id].load();
    for (const kivoCallCellsS* cells : registry.m_running) {
        sum += cells->m_counts[m_id].load(std::memory_order_relaxed);
    }
    return sum;
}
