// The tag table of the node store: records in an arena, addresses by id, ids by hash.
#include "core/internal/tagTableC.h"

#include "core/internal/memoryPreparerC.h"

#include <cstring>
#include <functional>
#include <new>
#include <sys/mman.h>

namespace metatree {

// Interns tag texts: a text is hashed, looked up in an open-addressed slot table, and if absent
// stored as a record under the next id. A slot holds just an id and the low half of the hash, so
// the text itself is reached through the id. Ids count up from 0 and stay put when the slots are
// rehashed. Callers pass the same hash to find and then to add, which does not look for duplicates
// itself. There is no lock here, so callers must serialise changes.
std::uint64_t tagTableC::hashOf(std::string_view utf8) {
    // Mixed again: the table takes its places from the low bits.
    std::uint64_t hash = std::hash<std::string_view>{}(utf8);
    hash ^= hash >> 29;
    hash *= 0xBF58476D1CE4E5B9ull;
    return hash ^ (hash >> 32);
}

// Comparing the stored half hash first spares most probes the jump to the record.
bool tagTableC::isSame(const slotC& slot, std::string_view utf8, std::uint32_t hash) const {
    return slot.hash == hash && view(slot.id).utf8 == utf8;
}

tagTableC::~tagTableC() {
    unmapSlots(m_slots, m_slotCount);
}

tagTableC::slotC* tagTableC::mapSlots(std::size_t count) {
    const std::size_t bytes = count * sizeof(slotC);
    void* mapped = mapFreshAligned(bytes, bytes >= kHugeBytes);
    if (mapped != nullptr) {
        std::memset(mapped, 0xFF, bytes); // every id kNoTag
    }
    return static_cast<slotC*>(mapped);
}

void tagTableC::unmapSlots(slotC* slots, std::size_t count) {
    if (slots != nullptr) {
        ::munmap(slots, count * sizeof(slotC));
    }
}

std::uint32_t tagTableC::find(std::string_view utf8, std::uint64_t hash) const {
    if (m_slotCount == 0) {
        return kNoTag;
    }
    const std::size_t mask = m_slotCount - 1;
    const auto half = static_cast<std::uint32_t>(hash);
    // Linear probing ends at the first free slot; add keeps at least a quarter of the slots free,
    // so there always is one.
    for (std::size_t pos = hash & mask; m_slots[pos].id != kNoTag; pos = (pos + 1) & mask) {
        if (isSame(m_slots[pos], utf8, half)) {
            return m_slots[pos].id;
        }
    }
    return kNoTag;
}

// Allocates before touching the old table, so a failure leaves every tag findable. The mask in use
// needs a power of two, which doubling preserves.
bool tagTableC::grow() {
    const std::size_t size = m_slotCount == 0 ? kLeastSlots : m_slotCount * 2;
    slotC* grown = mapSlots(size);
    if (grown == nullptr) {
        return false;
    }
    const std::size_t mask = size - 1;
    for (std::size_t at = 0; at < m_slotCount; ++at) {
        const slotC& slot = m_slots[at];
        if (slot.id == kNoTag) {
            continue;
        }
        // The low half of the hash is what the slot keeps, and what places it.
        std::size_t pos = slot.hash & mask;
        // Only a free place is sought: the tags in the old table are already distinct.
        while (grown[pos].id != kNoTag) {
            pos = (pos + 1) & mask;
        }
        grown[pos] = slot;
    }
    unmapSlots(m_slots, m_slotCount);
    m_slots = grown;
    m_slotCount = size;
    return true;
}

void* tagTableC::allocateRecord(std::size_t bytes) {
    if (bytes > kSmallBlockBytes / 8) {
        return ::operator new(bytes, std::nothrow); // a long tag gets a block of its own
    }
    // The tail of the old block is given up, less than an eighth of a small block, since longer
    // records never get here.
    if (static_cast<std::size_t>(m_blockEnd - m_blockNext) < bytes) {
        const bool isHuge = m_blocks >= kSmallBlocks;
        const std::size_t blockBytes = isHuge ? kHugeBytes : kSmallBlockBytes;
        m_blockNext = static_cast<char*>(isHuge ? mapFreshAligned(blockBytes, true)
                                                : ::operator new(blockBytes, std::nothrow));
        if (m_blockNext == nullptr) {
            // With both pointers null the room computes as 0, so the next call tries for a block
            // again.
            m_blockEnd = nullptr;
            return nullptr;
        }
        m_blockEnd = m_blockNext + blockBytes;
        ++m_blocks;
    }
    void* room = m_blockNext;
    m_blockNext += bytes;
    return room;
}

std::uint32_t tagTableC::add(std::string_view utf8, std::u16string_view text, bool isKeyword,
                             std::uint64_t hash) {
    // The text length shares its word with the keyword bit and must stay below it.
    if (m_count == kMaxTags || text.size() >= recordC::kKeywordBit) {
        return kNoTag;
    }
    // Grows above three quarters full: with 16 slots the 12th tag still fits (48 > 48 is false),
    // the 13th doubles the table (52 > 48).
    if ((m_count + 1) * std::size_t{4} > m_slotCount * std::size_t{3} && !grow()) {
        return kNoTag;
    }
    const std::uint32_t id = m_count;
    idEntryC*& ids = m_ids[id >> kIdChunkBits];
    if (ids == nullptr) {
        auto* made = new (std::nothrow) idEntryC[kIdChunkEntries];
        if (made == nullptr) {
            return kNoTag;
        }
        // The release store lets a thread that loads this pointer with acquire see the chunk's
        // entries constructed.
        std::atomic_ref<idEntryC*>(ids).store(made, std::memory_order_release);
    }
    void* room = allocateRecord(recordBytes(utf8.size(), text.size()));
    if (room == nullptr) {
        return kNoTag;
    }
    auto* record = new (room)
        recordC{static_cast<std::uint32_t>(text.size()) | (isKeyword ? recordC::kKeywordBit : 0u),
                static_cast<std::uint32_t>(utf8.size())};
    // The UTF-16 units come first because they need alignment; the UTF-8 bytes after them need
    // none.
    auto* units = reinterpret_cast<char16_t*>(record + 1);
    if (!text.empty()) {
        std::memcpy(units, text.data(), text.size() * sizeof(char16_t));
    }
    if (!utf8.empty()) {
        std::memcpy(units + text.size(), utf8.data(), utf8.size());
    }
    // The record must be reachable by id before a slot names that id, as isSame reads it through
    // view. Until the count rises at the end, a failed add leaves the id for the next one.
    ids[id & (kIdChunkEntries - 1)].record = record;

    const std::size_t mask = m_slotCount - 1;
    std::size_t pos = hash & mask;
    while (m_slots[pos].id != kNoTag) {
        pos = (pos + 1) & mask;
    }
    m_slots[pos] = slotC{id, static_cast<std::uint32_t>(hash)};
    ++m_count;
    return id;
}

} // namespace metatree
