// The interned tags of the node store, kept compactly: each tag is one record in an arena of
// blocks that never move (its UTF-16 text, its UTF-8 form and whether the neutral text can write
// it), found by id through a table of record addresses and by text through an open-addressing
// table of ids. A tag of eight ASCII characters takes about 50 bytes in all.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace metatree {

// An interned tag as its users read it; the views stay valid while the process lives.
struct tagViewC {
    std::u16string_view text;
    std::string_view utf8;
    bool isKeyword = false;
};

// The table lives as long as the process (the store is never destroyed): only the table of ids
// is given back, as it grows. Thread safety: find and add are called under the owner's lock; view
// may be called from any thread for an id that add returned (the id itself reaching the reader
// orders the two).
class tagTableC {
public:
    static constexpr std::uint32_t kNoTag = 0xFFFFFFFFu;
    static constexpr std::uint32_t kIdChunkBits = 12;
    static constexpr std::uint32_t kIdChunkEntries = 1u << kIdChunkBits;
    static constexpr std::uint32_t kMaxIdChunks = 4096;
    static constexpr std::uint32_t kMaxTags = kIdChunkEntries * kMaxIdChunks; // 16,777,216

    tagTableC() = default;
    ~tagTableC();
    tagTableC(const tagTableC&) = delete;
    tagTableC& operator=(const tagTableC&) = delete;

    static std::uint64_t hashOf(std::string_view utf8);
    // The id of the tag whose UTF-8 form is `utf8` (hash: hashOf(utf8)), kNoTag when none.
    std::uint32_t find(std::string_view utf8, std::uint64_t hash) const;
    // Interns a tag not yet found; kNoTag when the table is full or memory runs out.
    std::uint32_t add(std::string_view utf8, std::u16string_view text, bool isKeyword,
                      std::uint64_t hash);
    tagViewC view(std::uint32_t id) const {
        idEntryC* const ids =
            std::atomic_ref<idEntryC*>(const_cast<idEntryC*&>(m_ids[id >> kIdChunkBits]))
                .load(std::memory_order_acquire);
        return ids[id & (kIdChunkEntries - 1)].record->view();
    }
    std::uint32_t count() const { return m_count; }
    // The most memory a tag of `utf8Bytes` bytes and `units` UTF-16 units takes: its record, its
    // entry among the records' addresses and its share of the table of ids at the table's
    // fullest moment, while it doubles (the old table and the new, 3/4 full before).
    static std::size_t footprint(std::size_t utf8Bytes, std::size_t units) {
        return recordBytes(utf8Bytes, units) + sizeof(idEntryC) + 4 * sizeof(slotC);
    }

private:
    // A record: its header, then the UTF-16 units, then the UTF-8 bytes, 8-byte aligned.
    struct recordC {
        std::uint32_t units; // with kKeywordBit
        std::uint32_t utf8Bytes;
        static constexpr std::uint32_t kKeywordBit = 0x80000000u;

        tagViewC view() const {
            const auto* unitsAt = reinterpret_cast<const char16_t*>(this + 1);
            const std::uint32_t length = units & ~kKeywordBit;
            return {{unitsAt, length},
                    {reinterpret_cast<const char*>(unitsAt + length), utf8Bytes},
                    (units & kKeywordBit) != 0};
        }
    };
    struct idEntryC {
        const recordC* record;
    };
    // A place of the table of ids: kNoTag when empty, and 32 bits of the tag's hash.
    struct slotC {
        std::uint32_t id;
        std::uint32_t hash;
    };
    // The arena's first blocks are small; once it holds kSmallBlocks of them it takes blocks of
    // 2 MiB in huge pages, as the table of ids does from 2 MiB on: a table of millions of tags is
    // read at random, and its page faults and misses of the address cache would rule its time.
    static constexpr std::size_t kSmallBlockBytes = std::size_t{256} << 10;
    static constexpr std::size_t kHugeBytes = std::size_t{2} << 20;
    static constexpr std::size_t kSmallBlocks = 8;
    static constexpr std::size_t kLeastSlots = 1024;

    static std::size_t recordBytes(std::size_t utf8Bytes, std::size_t units) {
        return (sizeof(recordC) + 2 * units + utf8Bytes + 7) & ~std::size_t{7};
    }
    // Room for a record of `bytes`, 8-byte aligned; null when memory runs out.
    void* allocateRecord(std::size_t bytes);
    // Doubles the table of ids; false when memory runs out.
    bool grow();
    static slotC* mapSlots(std::size_t count);
    static void unmapSlots(slotC* slots, std::size_t count);
    bool isSame(const slotC& slot, std::string_view utf8, std::uint32_t hash) const;

    idEntryC* m_ids[kMaxIdChunks] = {};
    slotC* m_slots = nullptr;
    std::size_t m_slotCount = 0; // a power of two, or 0
    std::uint32_t m_count = 0;
    char* m_blockNext = nullptr; // the room left in the arena's last block
    char* m_blockEnd = nullptr;
    std::size_t m_blocks = 0;
};

} // namespace metatree
