// The node pool of the meta tree service: slot allocation through per-thread magazines, handle
// resolution, node numbers, text blocks and the tag table.
#include "core/internal/treeStoreC.h"

#include "core/textCodec.h"

#include <cstdlib>
#include <cstring>
#include <new>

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
    // Tag 0 is the empty tag, so a zeroed node reads as tagged "".
    addTag(u"", std::string());
}

treeStoreC& treeStoreC::instance() {
    // Never destroyed: nodes may be released by other libraries while the process ends.
    static treeStoreC* store = new treeStoreC();
    return *store;
}

threadCacheC& treeStoreC::threadCache() {
    thread_local threadCacheC cache;
    return cache;
}

threadCacheC::~threadCacheC() {
    treeStoreC& store = treeStoreC::instance();
    // Never-used slots go back as one more magazine.
    while (freshNext != freshEnd) {
        store.at(freshNext).next = currentHead;
        currentHead = freshNext++;
        ++currentCount;
    }
    std::lock_guard<std::mutex> guard(store.m_lock);
    if (currentCount != 0) {
        store.m_full.push_back({currentHead, currentCount});
    }
    if (spareCount != 0) {
        store.m_full.push_back({spareHead, spareCount});
    }
}

nodeC* treeStoreC::resolve(nodeHandleT handle) const {
    auto index = static_cast<std::uint32_t>(handle);
    nodeC* chunk = m_chunks[index >> kChunkBits].load(std::memory_order_acquire);
    if (chunk == nullptr) {
        return nullptr;
    }
    nodeC* node = chunk + (index & (kChunkNodes - 1));
    if (node->kind == nodeKindE::Unused || node->generation != (handle >> 32)) {
        return nullptr;
    }
    return node;
}

std::uint32_t treeStoreC::allocate(threadCacheC& cache, nodeKindE kind) {
    std::uint32_t index = 0;
    if (cache.currentCount == 0 && cache.spareCount != 0) {
        std::swap(cache.currentHead, cache.spareHead);
        std::swap(cache.currentCount, cache.spareCount);
    }
    if (cache.currentCount == 0 && cache.freshNext == cache.freshEnd) {
        refill(cache);
    }
    if (cache.currentCount != 0) {
        index = cache.currentHead;
        cache.currentHead = at(index).next;
        --cache.currentCount;
    } else if (cache.freshNext != cache.freshEnd) {
        index = cache.freshNext++;
    } else {
        return 0;
    }
    if (cache.numberNext == cache.numberEnd) {
        cache.numberNext = m_nextNumber.fetch_add(kBatch, std::memory_order_relaxed);
        cache.numberEnd = cache.numberNext + kBatch;
    }
    if (cache.numberNext == 0) { // the numbers wrapped; 0 is never a node number
        ++cache.numberNext;
    }
    nodeC& node = at(index);
    std::uint32_t generation = node.generation == 0 ? 1 : node.generation;
    node = nodeC{};
    node.generation = generation;
    node.number = static_cast<std::int32_t>(cache.numberNext++);
    node.kind = kind;
    return index;
}

void treeStoreC::recycle(threadCacheC& cache, std::uint32_t index) {
    nodeC& node = at(index);
    if (node.kind == nodeKindE::String) {
        textBlockC::destroy(node.value.text);
    } else if (node.kind == nodeKindE::Variant) {
        delete node.value.variant;
    }
    node.kind = nodeKindE::Unused;
    if (++node.generation == 0) {
        return; // every handle of this slot has been used: the slot is retired
    }
    node.next = cache.currentHead;
    cache.currentHead = index;
    if (++cache.currentCount < kBatch) {
        return;
    }
    if (cache.spareCount != 0) {
        pushMagazine(cache.spareHead, cache.spareCount);
    }
    cache.spareHead = cache.currentHead;
    cache.spareCount = cache.currentCount;
    cache.currentHead = 0;
    cache.currentCount = 0;
}

void treeStoreC::pushMagazine(std::uint32_t head, std::uint32_t count) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_full.push_back({head, count});
}

void treeStoreC::refill(threadCacheC& cache) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_full.empty()) {
        cache.currentHead = m_full.back().head;
        cache.currentCount = m_full.back().count;
        m_full.pop_back();
        return;
    }
    std::uint32_t begin = m_highWater;
    std::uint32_t end = begin + kBatch;
    if (end < begin || !growTo(end)) {
        return; // the pool is exhausted: allocation fails
    }
    m_highWater = end;
    cache.freshNext = begin;
    cache.freshEnd = end;
}

bool treeStoreC::growTo(std::uint32_t highWater) {
    for (std::uint32_t chunk = 0; chunk <= (highWater - 1) >> kChunkBits; ++chunk) {
        if (m_chunks[chunk].load(std::memory_order_relaxed) != nullptr) {
            continue;
        }
        // calloc hands out zero pages lazily: a new chunk costs nothing until it is used.
        void* memory = std::calloc(kChunkNodes, sizeof(nodeC));
        if (memory == nullptr) {
            return false;
        }
        m_chunks[chunk].store(static_cast<nodeC*>(memory), std::memory_order_release);
    }
    return true;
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
    std::string utf8 = toUtf8(text);
    std::lock_guard<std::mutex> guard(m_tagLock);
    auto found = m_tagIds.find(utf8);
    if (found != m_tagIds.end()) {
        return found->second;
    }
    return addTag(text, std::move(utf8));
}

std::uint32_t treeStoreC::internTagUtf8(std::string_view text) {
    std::lock_guard<std::mutex> guard(m_tagLock);
    auto found = m_tagIds.find(std::string(text));
    if (found != m_tagIds.end()) {
        return found->second;
    }
    return addTag(fromUtf8(text), std::string(text));
}

std::uint32_t treeStoreC::addTag(std::u16string_view text, std::string utf8) {
    std::uint32_t id = m_tagCount;
    std::uint32_t chunk = id >> kTagChunkBits;
    if (chunk >= kMaxTagChunks) {
        return kNoTag;
    }
    tagEntryC* entries = m_tagChunks[chunk].load(std::memory_order_relaxed);
    if (entries == nullptr) {
        entries = new (std::nothrow) tagEntryC[kTagChunkEntries];
        if (entries == nullptr) {
            return kNoTag;
        }
        m_tagChunks[chunk].store(entries, std::memory_order_release);
    }
    tagEntryC& entry = entries[id & (kTagChunkEntries - 1)];
    entry.text = text;
    entry.isKeyword = isKeyword(text);
    m_tagIds.emplace(utf8, id);
    entry.utf8 = std::move(utf8);
    ++m_tagCount;
    return id;
}

} // namespace metatree
