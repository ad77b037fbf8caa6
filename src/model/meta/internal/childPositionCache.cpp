// The per-thread position cache of positional child access (see childPositionCache.h).

#include "model/meta/internal/childPositionCache.h"

#include "model/meta/childNodeCache.h"

#include "runtime/base/mzTlsGlobal.h"

#include <array>
#include <cstdint>
#include <memory>

namespace {

// One thread's caches: one child-node cache per node asked recently, the least recently
// used one given to a node not among them. Each entry checks the tree's stamp on every call, so
// an edit anywhere only makes it fill again from the first child.
class threadPositionCacheC {
public:
    childNodeCache& cacheFor(metaTreePtrT node) {
        ++m_clock;
        size_t oldest = 0;
        for (size_t i = 0; i < kEntries; ++i) {
            if (m_entries[i].node == node) {
                m_entries[i].lastUse = m_clock;
                return m_entries[i].cache;
            }
            if (m_entries[i].lastUse < m_entries[oldest].lastUse) {
                oldest = i;
            }
        }
        entryS& reused = m_entries[oldest];
        reused.cache.invalidate();
        reused.node = node;
        reused.lastUse = m_clock;
        return reused.cache;
    }

private:
    // Enough for the collections a document walk alternates between.
    static constexpr size_t kEntries = 16;

    struct entryS {
        metaTreePtrT node = 0;
        uint64_t lastUse = 0;
        childNodeCache cache;
    };

    std::array<entryS, kEntries> m_entries;
    uint64_t m_clock = 0;
};

void deleteThreadCache(uint64_t value) {
    delete reinterpret_cast<threadPositionCacheC*>(value);
}

// The calling thread's caches, kept in a slot of the per-thread storage (made on the thread's
// first lookup, deleted when the thread ends).
threadPositionCacheC& threadCache() {
    static const int32_t slot = tlsSlotAlloc(&deleteThreadCache);
    uint64_t cell = *tlsSlotValue(slot);
    if (cell == 0) {
        auto made = std::make_unique<threadPositionCacheC>();
        cell = reinterpret_cast<uint64_t>(made.get());
        // Fetched again: the cell's address is valid only until the thread's next slot access.
        *tlsSlotValue(slot) = cell;
        (void)made.release();
    }
    return *reinterpret_cast<threadPositionCacheC*>(cell);
}

} // namespace

namespace childPositionCache {

metaTreePtrT childAt(metaTreePtrT node, int32_t index) {
    if (node == 0 || index < 0) {
        return 0;
    }
    return threadCache().cacheFor(node).childAt(node, index);
}

int32_t count(metaTreePtrT node) {
    if (node == 0) {
        return 0;
    }
    return threadCache().cacheFor(node).count(node);
}

} // namespace childPositionCache
