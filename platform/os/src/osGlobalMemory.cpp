// Movable global memory blocks of os/osGlobalMemory.h, kept in a table by handle.

#include "os/osGlobalMemory.h"

#include <map>
#include <mutex>

namespace {

// One allocated block. Its bytes are sized at allocation and never resized afterwards, so a
// pointer from osGlobalLock keeps its target until the block is erased.
struct blockS {
    uint32_t m_flags = 0;
    int32_t m_locks = 0;
    std::vector<unsigned char> m_bytes;
};

struct heapS {
    std::mutex mutex;
    std::map<osGlobalHandle, blockS> blocks;
    // Log of requests, apart from the blocks themselves: freeing a block leaves its entry here,
    // and clearing the log leaves the blocks alive.
    std::vector<osGlobalAllocationS> allocations;
    // Counts up and is never reused after a free, so a stale handle does not find a newer block.
    // It starts above 0 because 0 means "no block".
    osGlobalHandle next = 0x100;
};

heapS& heap() {
    static heapS h;
    return h;
}

} // namespace

osGlobalHandle osGlobalAlloc(uint32_t flags, size_t bytes) {
    heapS& h = heap();
    const std::lock_guard<std::mutex> lock(h.mutex);
    // Logged before the size test, so a request for zero bytes is recorded although it gets no
    // block.
    h.allocations.push_back({flags, bytes});
    if (bytes == 0) {
        return 0;
    }
    const osGlobalHandle handle = h.next++;
    h.blocks[handle] = blockS{flags, 0, std::vector<unsigned char>(bytes, 0)};
    return handle;
}

void* osGlobalLock(osGlobalHandle block) {
    heapS& h = heap();
    const std::lock_guard<std::mutex> lock(h.mutex);
    auto found = h.blocks.find(block);
    if (found == h.blocks.end()) {
        return nullptr;
    }
    ++found->second.m_locks;
    // Still valid once the mutex is released: std::map does not move its nodes when other blocks
    // are added or erased.
    return found->second.m_bytes.data();
}

bool osGlobalUnlock(osGlobalHandle block) {
    heapS& h = heap();
    const std::lock_guard<std::mutex> lock(h.mutex);
    auto found = h.blocks.find(block);
    if (found == h.blocks.end() || found->second.m_locks == 0) {
        return false;
    }
    // True while locks remain. After two locks the first unlock answers true (2 to 1), the second
    // false (1 to 0), and a third is stopped by the zero test above.
    return --found->second.m_locks > 0;
}

size_t osGlobalSize(osGlobalHandle block) {
    heapS& h = heap();
    const std::lock_guard<std::mutex> lock(h.mutex);
    auto found = h.blocks.find(block);
    return found == h.blocks.end() ? 0 : found->second.m_bytes.size();
}

osGlobalHandle osGlobalFree(osGlobalHandle block) {
    heapS& h = heap();
    const std::lock_guard<std::mutex> lock(h.mutex);
    // Success is 0 and failure is the handle handed back, so an unknown handle returns itself.
    return h.blocks.erase(block) == 1 ? 0 : block;
}

std::vector<osGlobalAllocationS> osGlobalAllocations() {
    heapS& h = heap();
    const std::lock_guard<std::mutex> lock(h.mutex);
    return h.allocations;
}

int32_t osGlobalLockCount(osGlobalHandle block) {
    heapS& h = heap();
    const std::lock_guard<std::mutex> lock(h.mutex);
    auto found = h.blocks.find(block);
    return found == h.blocks.end() ? 0 : found->second.m_locks;
}

int32_t osLiveGlobalBlocks() {
    heapS& h = heap();
    const std::lock_guard<std::mutex> lock(h.mutex);
    return static_cast<int32_t>(h.blocks.size());
}

void osResetGlobalAllocations() {
    heapS& h = heap();
    const std::lock_guard<std::mutex> lock(h.mutex);
    h.allocations.clear();
}
