// The slot numbers of the value services' handle tables: a few free numbers kept per thread in
// front of a shared list, so that a thread making and destroying values takes no shared lock.

#include "internal/kivoSlotTableT.h"

#include <algorithm>
#include <new>
#include <utility>

constexpr int32_t kSlotCachedTables = 8;
constexpr uint32_t kSlotCachedIndexes = 64;
constexpr uint32_t kSlotBatch = 32;

// The free numbers one thread keeps for one table.
struct kivoSlotCacheS {
    uint32_t m_count;
    uint32_t m_indexes[kSlotCachedIndexes];
};

namespace {

std::atomic<int32_t> g_slotTableCount{0};
std::atomic<kivoSlotIndexesC*> g_slotTables[kSlotCachedTables] = {};

// The calling thread's caches (one per table), made on first use. A plain pointer, so that
// what runs late in a thread's end (destructors of other thread objects that destroy values)
// still reads it; once the caches were given back it is null and the thread uses the shared
// lists only. Initial-exec: every making and destroying of a value reads it, and a word of the
// static thread block is far cheaper to reach than the library's dynamic one.
[[gnu::tls_model("initial-exec")]] thread_local kivoSlotCacheS* t_slotCaches = nullptr;
thread_local bool t_slotCachesClosed = false;

// Gives the thread's free numbers back when the thread ends.
struct slotCacheReleaserS {
    ~slotCacheReleaserS() { kivoSlotIndexesC::releaseThreadCaches(); }
};
thread_local slotCacheReleaserS t_slotCacheReleaser;

// Makes the calling thread's caches; null once the thread is ending or without memory.
[[gnu::noinline]] kivoSlotCacheS* madeSlotCaches() {
    if (t_slotCachesClosed) {
        return nullptr;
    }
    t_slotCaches = new (std::nothrow) kivoSlotCacheS[kSlotCachedTables]();
    if (t_slotCaches != nullptr) {
        (void)&t_slotCacheReleaser; // registers its destructor for this thread's end
    }
    return t_slotCaches;
}

} // namespace

kivoSlotIndexesC::kivoSlotIndexesC() : m_id(g_slotTableCount.fetch_add(1)) {
    if (m_id >= kSlotCachedTables) {
        m_id = -1;
        return;
    }
    g_slotTables[m_id].store(this, std::memory_order_release);
}

uint32_t kivoSlotIndexesC::take() {
    kivoSlotCacheS* cache = threadCache();
    if (cache == nullptr) {
        std::lock_guard guard(m_lock);
        return takeLocked();
    }
    if (cache->m_count == 0) {
        refill(*cache);
    }
    return cache->m_indexes[--cache->m_count];
}

void kivoSlotIndexesC::give(uint32_t index) {
    kivoSlotCacheS* cache = threadCache();
    if (cache == nullptr) {
        std::lock_guard guard(m_lock);
        m_free.push_back(index);
        return;
    }
    if (cache->m_count == kSlotCachedIndexes) {
        spill(*cache, kSlotCachedIndexes - kSlotBatch);
    }
    cache->m_indexes[cache->m_count++] = index;
}

void kivoSlotIndexesC::releaseThreadCaches() {
    t_slotCachesClosed = true;
    kivoSlotCacheS* caches = std::exchange(t_slotCaches, nullptr);
    if (caches == nullptr) {
        return;
    }
    const int32_t tables = std::min(g_slotTableCount.load(), kSlotCachedTables);
    for (int32_t id = 0; id < tables; ++id) {
        kivoSlotIndexesC* table = g_slotTables[id].load(std::memory_order_acquire);
        if (table != nullptr && caches[id].m_count > 0) {
            table->spill(caches[id], 0);
        }
    }
    delete[] caches;
}

kivoSlotCacheS* kivoSlotIndexesC::threadCache() {
    if (m_id < 0) {
        return nullptr;
    }
    kivoSlotCacheS* caches = t_slotCaches;
    if (caches == nullptr && (caches = madeSlotCaches()) == nullptr) {
        return nullptr;
    }
    return &caches[m_id];
}

uint32_t kivoSlotIndexesC::takeLocked() {
    if (!m_free.empty()) {
        const uint32_t index = m_free.back();
        m_free.pop_back();
        return index;
    }
    if (m_next >= kMaxSlots) {
        throw std::bad_alloc();
    }
    return m_next++;
}

void kivoSlotIndexesC::refill(kivoSlotCacheS& cache) {
    std::lock_guard guard(m_lock);
    while (cache.m_count < kSlotBatch && (!m_free.empty() || m_next < kMaxSlots)) {
        cache.m_indexes[cache.m_count++] = takeLocked();
    }
    if (cache.m_count == 0) {
        throw std::bad_alloc();
    }
}

void kivoSlotIndexesC::spill(kivoSlotCacheS& cache, uint32_t keep) {
    std::lock_guard guard(m_lock);
    m_free.insert(m_free.end(), cache.m_indexes + keep, cache.m_indexes + cache.m_count);
    cache.m_count = keep;
}
