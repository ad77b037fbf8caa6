// The node pool of the meta tree service: slot allocation through per-thread magazines, handle
// resolution, node numbers, text blocks and the tag table.
#include "core/internal/treeStoreC.h"

#include "core/textCodec.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <tuple>

static_assert(sizeof(metatree::treeStoreC::chunkC) % 4096 == 0);

namespace metatree {

textBlockC* textBlockC::allocate(std::uint32_t length) {
    void* memory = std::malloc(sizeof(textBlockC) + std::size_t{length} * sizeof(char16_t));
    if (memory == nullptr) {
        return nullptr;
    }
    auto* block = new (memory) textBlockC{length, 0};
    return block;
}

textBlockC* textBlockC::create(std::u16string_view text) {
    textBlockC* block = allocate(static_cast<std::uint32_t>(text.size()));
    if (block != nullptr && !text.empty()) {
        std::memcpy(block->units(), text.data(), text.size() * sizeof(char16_t));
    }
    return block;
}

void textBlockC::destroy(textBlockC* block) {
    std::free(block);
}

treeStoreC::treeStoreC() {
    // A block this large is fresh zero pages that calloc does not write: every chunk is null,
    // and only the pages of the entries in use are ever touched.
    m_tables = static_cast<tablesC*>(std::calloc(1, sizeof(tablesC)));
    if (m_tables == nullptr) {
        throw std::bad_alloc();
    }
    // Tag 0 is the empty tag, so a zeroed node reads as tagged "".
    addTag(u"", std::string_view(), tagTableC::hashOf(std::string_view()));
}

treeStoreC& treeStoreC::instance() {
    // Never destroyed: nodes may be released by other libraries while the process ends.
    static treeStoreC* store = new treeStoreC();
    return *store;
}

namespace {

// Hands the thread's cache back to the store when the thread's objects are destroyed; the
// cache's memory itself lives on until the thread is gone.
struct cacheReturnC {
    threadCacheC* cache;
    ~cacheReturnC() { treeStoreC::instance().retireCache(*cache); }
};

void arrangeReturn(threadCacheC& cache) {
    thread_local cacheReturnC returner{&cache};
    (void)returner;
}

} // namespace

threadCacheC& treeStoreC::threadCache() {
    // Constant-initialised and without destructor: usable to the thread's very end.
    thread_local threadCacheC cache;
    if (!cache.isRegistered) {
        cache.isRegistered = true;
        arrangeReturn(cache);
    }
    return cache;
}

void treeStoreC::retireCache(threadCacheC& cache) {
    std::lock_guard<std::mutex> guard(m_lock);
    returnToStoreLocked(cache);
    cache.isRetired = true;
}

void treeStoreC::returnToStoreLocked(threadCacheC& cache) {
    if (cache.taking != nullptr) {
        // Keep only the slots not yet taken.
        std::uint32_t left = cache.taking->count - cache.takeNext;
        std::memmove(cache.taking->items, cache.taking->items + cache.takeNext,
                     left * sizeof(std::uint32_t));
        cache.taking->count = left;
    }
    for (magazineC* magazine : {cache.taking, cache.filling}) {
        if (magazine != nullptr && magazine->count != 0) {
            m_full.push_back(magazine);
        } else if (magazine != nullptr) {
            m_empty.push_back(magazine);
        }
    }
    cache.taking = nullptr;
    cache.filling = nullptr;
    cache.takeNext = 0;
    if (cache.numberNext != cache.numberEnd) {
        m_spareNumbers.emplace_back(cache.numberNext, cache.numberEnd);
    }
    cache.numberNext = 0;
    cache.numberEnd = 0;
    if (cache.freshNext != cache.freshEnd) {
        // Never-used slots go back as one more magazine, a run.
        auto* rest = new (std::nothrow) magazineC;
        if (rest != nullptr) {
            for (std::uint32_t slot = cache.freshNext; slot != cache.freshEnd; ++slot) {
                rest->add(slot);
            }
            m_full.push_back(rest);
        } // else out of memory while the thread ends: those slots stay unused
    }
    cache.freshNext = 0;
    cache.freshEnd = 0;
}

nodeC* treeStoreC::resolve(nodeHandleT handle) const {
    auto index = static_cast<std::uint32_t>(handle);
    chunkC* owner = chunk(index >> kChunkBits);
    if (owner == nullptr) {
        return nullptr;
    }
    nodeC* node = owner->nodes + (index & (kChunkNodes - 1));
    if (node->isUnused() || checkOf(index) != (handle >> 32)) {
        return nullptr;
    }
    return node;
}

lineTableC* treeStoreC::makeLineTable(std::uint32_t number) {
    auto* lines = new (std::nothrow) lineTableC();
    if (lines == nullptr) {
        return nullptr;
    }
    lineTableC* existing = nullptr;
    std::atomic_ref<lineTableC*> entry(m_tables->lineChunks[number]);
    if (!entry.compare_exchange_strong(existing, lines, std::memory_order_acq_rel)) {
        delete lines; // another thread made it first
        return existing;
    }
    return lines;
}

void treeStoreC::gatherFirstLine(pendingLinesC& pending, std::uint32_t index, std::uint32_t line) {
    pending.flush();
    lineTableC* table = linesOf(index);
    if (table == nullptr) {
        return; // without memory for the table the line stays 0
    }
    pending.start(table, index >> lineTableC::kBlockBits, index & (lineTableC::kBlockSlots - 1),
                  line);
}

std::uint32_t treeStoreC::locationOfRecord(const nodeC& node) const {
    auto address = reinterpret_cast<std::uintptr_t>(&node);
    for (std::uint32_t number = 0; number < kMaxChunks; ++number) {
        auto begin = reinterpret_cast<std::uintptr_t>(chunk(number));
        if (begin != 0 && address >= begin && address < begin + kChunkNodes * sizeof(nodeC)) {
            auto offset = static_cast<std::uint32_t>((address - begin) / sizeof(nodeC));
            return locationOf(number << kChunkBits | offset);
        }
    }
    return 0;
}

std::uint32_t treeStoreC::refill(threadCacheC& cache) {
    if (cache.isRetired) {
        return takeOneLocked();
    }
    if (cache.filling != nullptr && cache.filling->count != 0) {
        // The thread's own released slots, in the order they were released.
        std::swap(cache.taking, cache.filling);
        cache.takeNext = 0;
        if (cache.filling != nullptr) {
            cache.filling->count = 0;
        }
        return cache.taking->take(cache.takeNext);
    }
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_full.empty()) {
        if (cache.taking != nullptr) {
            cache.taking->count = 0;
            m_empty.push_back(cache.taking);
        }
        cache.taking = m_full.front();
        m_full.pop_front();
        cache.takeNext = 0;
        return cache.taking->take(cache.takeNext);
    }
    std::uint32_t begin = m_highWater;
    std::uint32_t end = begin + kBatch;
    if (end > kMaxSlots || !growTo(end)) {
        return 0; // the pool is exhausted: allocation fails
    }
    m_highWater = end;
    cache.freshNext = begin + 1;
    cache.freshEnd = end;
    return begin;
}

treeStoreC::slotRunC treeStoreC::takeRun(threadCacheC& cache, std::uint32_t most) {
    slotRunC run;
    if (cache.isRetired) {
        run.first = takeOneLocked();
        run.count = run.first != 0 ? 1 : 0;
        return run;
    }
    magazineC* taking = cache.taking;
    if (taking == nullptr || cache.takeNext == taking->count) {
        if (cache.freshNext == cache.freshEnd) {
            // Refilling takes one slot and sets up the cache for the rest.
            run.first = refill(cache);
            run.count = run.first != 0 ? 1 : 0;
            return run;
        }
        run.first = cache.freshNext;
        std::uint32_t toChunkEnd = kChunkNodes - (run.first & (kChunkNodes - 1));
        run.count = std::min({most, cache.freshEnd - run.first, toChunkEnd});
        cache.freshNext += run.count;
        return run;
    }
    std::uint32_t item = taking->items[cache.takeNext];
    if ((item & magazineC::kRunBit) == 0) {
        run.first = taking->take(cache.takeNext);
        run.count = 1;
        return run;
    }
    run.first = item & ~magazineC::kRunBit;
    std::uint32_t length = taking->items[cache.takeNext + 1];
    std::uint32_t toChunkEnd = kChunkNodes - (run.first & (kChunkNodes - 1));
    run.count = std::min({most, length, toChunkEnd});
    if (run.count == length) {
        cache.takeNext += 2;
    } else {
        taking->items[cache.takeNext] = (run.first + run.count) | magazineC::kRunBit;
        taking->items[cache.takeNext + 1] = length - run.count;
    }
    return run;
}

void treeStoreC::returnRun(threadCacheC& cache, slotRunC run) {
    magazineC* held = nullptr;
    recycleRun(cache, run.first, run.count, held);
    handOver(held);
    if (cache.isRetired) {
        std::lock_guard<std::mutex> guard(m_lock);
        returnToStoreLocked(cache);
    }
}

bool treeStoreC::skipNumbers(threadCacheC& cache, std::uint64_t next) {
    std::uint64_t counter = m_nextNumber.load(std::memory_order_relaxed);
    do {
        if (next < counter || checkHalf(next) == 0) {
            return false;
        }
    } while (!m_nextNumber.compare_exchange_weak(counter, next + 1, std::memory_order_relaxed));
    cache.numberNext = next;
    cache.numberEnd = next + 1;
    return true;
}

std::uint32_t treeStoreC::takeOneLocked() {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_full.empty()) {
        magazineC* magazine = m_full.front();
        std::uint32_t slot = magazine->takeLast();
        if (magazine->count == 0) {
            m_full.pop_front();
            m_empty.push_back(magazine);
        }
        return slot;
    }
    std::uint32_t slot = m_highWater;
    if (slot + 1 > kMaxSlots || !growTo(slot + 1)) {
        return 0;
    }
    m_highWater = slot + 1;
    return slot;
}

void treeStoreC::takeNumbers(threadCacheC& cache) {
    // A retired cache takes one number at a time, so an ending thread keeps none.
    const std::uint64_t wanted = cache.isRetired ? 1 : kBatch;
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    while (begin == end) {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (!m_spareNumbers.empty()) {
                std::tie(begin, end) = m_spareNumbers.back();
                m_spareNumbers.pop_back();
                if (end - begin > wanted) {
                    m_spareNumbers.emplace_back(begin + wanted, end);
                    end = begin + wanted;
                }
            }
        }
        if (begin == end) {
            begin = m_nextNumber.fetch_add(wanted, std::memory_order_relaxed);
            end = begin + wanted;
        }
        // No number has a low half of 0, the handle's check (64 bits never run out): a range
        // starting on one starts after it, and one reaching over one ends before it, the rest
        // kept for later.
        if (checkHalf(begin) == 0) {
            ++begin;
        }
        const std::uint64_t nextZeroHalf = (begin | 0xFFFFFFFFull) + 1;
        if (begin != end && end > nextZeroHalf) {
            if (end > nextZeroHalf + 1) {
                std::lock_guard<std::mutex> guard(m_lock);
                m_spareNumbers.emplace_back(nextZeroHalf + 1, end);
            }
            end = nextZeroHalf;
        }
    }
    cache.numberNext = begin;
    cache.numberEnd = end;
}

void treeStoreC::freePayload(nodeC& node) {
    nodeKindE kind = node.kind();
    if (kind == nodeKindE::String) {
        nodeC::freeTextWord(node.word());
    } else if (kind == nodeKindE::Variant) {
        delete node.variant();
    }
}

void treeStoreC::recycleRun(threadCacheC& cache, std::uint32_t first, std::uint32_t length,
                            magazineC*& held) {
    if (cache.filling != nullptr && cache.filling->addRun(first, length)) {
        return;
    }
    if (cache.filling != nullptr) {
        // Newest first here; handOver turns the list round.
        cache.filling->link = held;
        held = cache.filling;
    }
    cache.filling = takeEmpty();
    if (cache.filling != nullptr) {
        cache.filling->addRun(first, length);
    } // else out of memory for the free list: the slots stay unused
}

void treeStoreC::handOver(magazineC* held) {
    magazineC* oldest = nullptr;
    while (held != nullptr) {
        magazineC* next = held->link;
        held->link = oldest;
        oldest = held;
        held = next;
    }
    if (oldest == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    for (; oldest != nullptr; oldest = oldest->link) {
        m_full.push_back(oldest);
    }
}

magazineC* treeStoreC::takeEmpty() {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_empty.empty()) {
        magazineC* empty = m_empty.back();
        m_empty.pop_back();
        return empty;
    }
    return new (std::nothrow) magazineC;
}

bool treeStoreC::growTo(std::uint32_t highWater) {
    for (std::uint32_t chunk = 0; chunk <= (highWater - 1) >> kChunkBits; ++chunk) {
        std::atomic_ref<chunkC*> entry(m_tables->chunks[chunk]);
        if (entry.load(std::memory_order_relaxed) != nullptr) {
            continue;
        }
        void* memory = allocateChunk(chunk >= kSmallChunks);
        if (memory == nullptr) {
            return false;
        }
        entry.store(static_cast<chunkC*>(memory), std::memory_order_release);
    }
    mapAhead((highWater - 1) >> kChunkBits);
    return true;
}

void treeStoreC::mapAhead(std::uint32_t last) {
    // A store of a few chunks takes no memory ahead: beside its trees it would weigh.
    std::uint32_t ahead = std::min(kMostChunksAhead, last / kChunksPerChunkAhead);
    constexpr std::size_t kBytes = sizeof(chunkC);
    for (std::uint32_t chunk = last + 1; chunk <= last + ahead && chunk < kMaxChunks; ++chunk) {
        std::atomic_ref<chunkC*> entry(m_tables->chunks[chunk]);
        if (entry.load(std::memory_order_relaxed) != nullptr) {
            continue;
        }
        void* memory = allocateChunk(true);
        if (memory == nullptr) {
            return; // mapped when it is needed, or refused then
        }
        // Its slots read as unused (zero) before and after it is populated.
        entry.store(static_cast<chunkC*>(memory), std::memory_order_release);
        m_preparer.post(memory, kBytes);
    }
}

void* treeStoreC::allocateChunk(bool isHuge) {
    // The chunks past the first few lie in huge pages where the system has them: filling one
    // costs a page fault per 2 MiB instead of one per 4 KiB. The first chunks take small pages,
    // so a small store takes only the pages it touches. Mapped memory is zero, so every slot
    // reads as unused. Huge chunks are cut from regions of several: mapping is rarer, and so
    // are its waits on the helper's faulting in.
    constexpr std::size_t kBytes = sizeof(chunkC);
    if (!isHuge) {
        return mapFreshAligned(kBytes, false);
    }
    if (m_hugeNext == m_hugeEnd) {
        auto* region = static_cast<char*>(mapFreshAligned(kBytes * kRegionChunks, true));
        if (region == nullptr) {
            return mapFreshAligned(kBytes, true);
        }
        m_hugeNext = region;
        m_hugeEnd = region + kBytes * kRegionChunks;
    }
    void* chunk = m_hugeNext;
    m_hugeNext += kBytes;
    return chunk;
}

namespace {

bool isTagStart(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isTagPart(char16_t c) {
    return isTagStart(c) || (c >= u'0' && c <= u'9') || c == u'.' || c == u'$' || c == u'-';
}

bool isKeyword(std::u16string_view text) {
    if (text.empty() || !isTagStart(text[0])) {
        return false;
    }
    for (char16_t c : text.substr(1)) {
        if (!isTagPart(c)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::uint32_t treeStoreC::internTag(std::u16string_view text) {
    const std::string utf8 = toUtf8(text);
    const std::uint64_t hash = tagTableC::hashOf(utf8);
    std::lock_guard<std::mutex> guard(m_tagLock);
    const std::uint32_t found = m_tags.find(utf8, hash);
    return found != kNoTag ? found : addTag(text, utf8, hash);
}

std::uint32_t treeStoreC::internTagUtf8(std::string_view text) {
    const std::uint64_t hash = tagTableC::hashOf(text);
    std::lock_guard<std::mutex> guard(m_tagLock);
    const std::uint32_t found = m_tags.find(text, hash);
    return found != kNoTag ? found : addTag(fromUtf8(text), text, hash);
}

std::uint32_t treeStoreC::addTag(std::u16string_view text, std::string_view utf8,
                                 std::uint64_t hash) {
    return m_tags.add(utf8, text, isKeyword(text), hash);
}

} // namespace metatree
