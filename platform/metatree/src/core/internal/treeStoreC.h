// The node store of the meta tree service: every node of every tree of the process lives in
// one pool of fixed-size records addressed by index, with handles that are never reused, the
// node numbers and lines kept per block of slots, the interned tags, the modification stamp and
// the live-node count.
#pragma once

#include "core/internal/lineTableC.h"
#include "core/internal/memoryPreparerC.h"
#include "core/internal/nodeRecordC.h"
#include "core/internal/tagTableC.h"
#include "core/metaTreeCore.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace metatree {

// A batch of free slots, handed between a thread and the store as a whole. Slots freed one
// after the other in index order (a tree released in the order it was built) are kept as one
// run: an entry with kRunBit set starts a run at the slot it names, the entry after it holds
// the run's length. Other entries name one slot each.
struct magazineC {
    static constexpr std::uint32_t kCapacity = 4096;
    static constexpr std::uint32_t kRunBit = 0x80000000u;
    std::uint32_t count = 0;
    std::uint32_t items[kCapacity];
    magazineC* link = nullptr; // a release's own list of the magazines it filled

    // Adds the slot, extending the last run where it follows on; false when full.
    bool add(std::uint32_t index) {
        if (count >= 2 && (items[count - 2] & kRunBit) != 0) {
            if ((items[count - 2] & ~kRunBit) + items[count - 1] == index) {
                ++items[count - 1];
                return true;
            }
        } else if (count >= 1 && items[count - 1] + 1 == index && count < kCapacity) {
            items[count - 1] |= kRunBit;
            items[count++] = 2;
            return true;
        }
        if (count == kCapacity) {
            return false;
        }
        items[count++] = index;
        return true;
    }
    // Adds `length` slots from `first` on: one slot as add does, more as a run (extending the
    // last entry where it ends just before `first`); false when full.
    bool addRun(std::uint32_t first, std::uint32_t length) {
        if (length == 1) {
            return add(first);
        }
        if (count >= 2 && (items[count - 2] & kRunBit) != 0) {
            if ((items[count - 2] & ~kRunBit) + items[count - 1] == first) {
                items[count - 1] += length;
                return true;
            }
        } else if (count >= 1 && items[count - 1] + 1 == first && count < kCapacity) {
            items[count - 1] |= kRunBit;
            items[count++] = length + 1;
            return true;
        }
        if (count + 2 > kCapacity) {
            return false;
        }
        items[count++] = first | kRunBit;
        items[count++] = length;
        return true;
    }
    // Takes the slot of the entry at `at`, moving `at` past the entry once it is used up.
    std::uint32_t take(std::uint32_t& at) {
        std::uint32_t item = items[at];
        if ((item & kRunBit) == 0) {
            ++at;
            return item;
        }
        if (items[at + 1] == 1) {
            at += 2;
        } else {
            items[at] = item + 1;
            --items[at + 1];
        }
        return item & ~kRunBit;
    }
    // Takes the last slot of the magazine, shortening it; count must not be 0.
    std::uint32_t takeLast() {
        if (count >= 2 && (items[count - 2] & kRunBit) != 0) {
            std::uint32_t slot = (items[count - 2] & ~kRunBit) + items[count - 1] - 1;
            if (--items[count - 1] == 0) {
                count -= 2;
            }
            return slot;
        }
        return items[--count];
    }
    // Whether the entry at `at` names a single slot (not a run, not a run's length).
    bool isSingle(std::uint32_t at) const {
        return (items[at] & kRunBit) == 0 && (at == 0 || (items[at - 1] & kRunBit) == 0);
    }
};

// Per-thread allocation state: a magazine being taken from (in the order its slots were freed,
// so a tree made after one was released lies in memory much as the old one did), a magazine
// being filled by releases, a range of never-used slots and a range of node numbers. All of it
// goes back to the store when the thread ends (retire). The cache itself has no destructor, so
// it stays usable while the thread ends: once retired it holds nothing, and every allocation
// and release of the thread goes through the store's locked path (other thread-local
// destructors, thread-key destructors and, on the main thread, exit handlers run after it).
struct threadCacheC {
    magazineC* taking = nullptr;
    std::uint32_t takeNext = 0;
    magazineC* filling = nullptr;
    std::uint32_t freshNext = 0;
    std::uint32_t freshEnd = 0;
    std::uint64_t numberNext = 0;
    std::uint64_t numberEnd = 0;
    bool isRegistered = false; // its return at thread end is arranged
    bool isRetired = false;

    constexpr threadCacheC() = default;
    threadCacheC(const threadCacheC&) = delete;
    threadCacheC& operator=(const threadCacheC&) = delete;
};

// The process's single store, created on first use and never destroyed (other libraries may
// release nodes while the process ends). Thread safety: allocation, release, interning, the
// stamp and the counts may be used from any thread; the links of one tree must be changed by
// one thread at a time while no other thread reads that tree. m_lock guards m_full, m_empty,
// m_highWater and the growth of the node chunks (with m_hugeNext and m_hugeEnd); m_tagLock guards
// the tag table.
class treeStoreC {
public:
    static constexpr std::uint32_t kChunkBits = 16;
    static constexpr std::uint32_t kChunkNodes = 1u << kChunkBits;
    // The table covers every 32-bit index, so any handle resolves without a range test; slots
    // are made only below kRunBit (64 GiB of nodes), so every slot fits a magazine's entry.
    static constexpr std::uint32_t kMaxChunks = 1u << (32 - kChunkBits);
    static constexpr std::uint32_t kMaxSlots = magazineC::kRunBit;
    static constexpr std::uint32_t kNoTag = tagTableC::kNoTag;
    static constexpr std::uint32_t kPrefetchDistance = 16;
    static constexpr std::uint32_t kNumberBlockBits = 6;
    static constexpr std::uint32_t kNumberBlockSlots = 1u << kNumberBlockBits;
    static_assert(kChunkNodes == lineTableC::kSlots);

    // A chunk of the pool: its records, then for each block of 64 slots its node numbers'
    // base (high half; the low half of the first slot's number) and how many of its slots
    // hold nodes (low half).
    struct chunkC {
        nodeC nodes[kChunkNodes];
        std::uint64_t numberBlocks[kChunkNodes >> kNumberBlockBits];
    };

    static treeStoreC& instance();
    static threadCacheC& threadCache();
    // Hands what the thread's cache holds back to the store as the thread ends; from then on
    // the thread allocates and releases under the lock, and its cache holds nothing.
    void retireCache(threadCacheC& cache);
    // For tests: the thread's next node gets the number `next`, which must lie past every
    // number handed out (false otherwise). The thread's own range is given up.
    bool skipNumbers(threadCacheC& cache, std::uint64_t next);

    treeStoreC(const treeStoreC&) = delete;
    treeStoreC& operator=(const treeStoreC&) = delete;

    // The node a handle names, or null when the handle names no live node.
    nodeC* resolve(nodeHandleT handle) const;
    nodeC& at(std::uint32_t index) const {
        return chunk(index >> kChunkBits)->nodes[index & (kChunkNodes - 1)];
    }
    nodeHandleT handleOf(std::uint32_t index) const {
        return (static_cast<nodeHandleT>(checkOf(index)) << 32) | index;
    }
    static std::uint32_t checkHalf(std::uint64_t number) {
        return static_cast<std::uint32_t>(number);
    }
    // The index of the live node a handle names, 0 for none; and back, 0 for index 0.
    std::uint32_t indexOf(nodeHandleT handle) const {
        return resolve(handle) != nullptr ? static_cast<std::uint32_t>(handle) : 0;
    }
    nodeHandleT handleOrZero(std::uint32_t index) const { return index == 0 ? 0 : handleOf(index); }

    // Node numbers (treeStoreC_numbers.cpp). A node's number, 64 bits and unique among the
    // nodes the process ever made (never reused), also makes the handle: its low 32 bits, the
    // check, are the handle's high half, checked against the slot, so a handle of a released
    // node does not name the slot's next node. No number has a low half of 0. The records do
    // not hold the numbers: each block of 64 slots has a base, and the check of a node in it is
    // the base plus the slot's place in the block, as it is for nodes made in a row with numbers
    // in a row (the parser's, a thread's new slots). A block's base is set by its first node
    // when none of its slots is in use; a node whose number does not fit its block's base has
    // its check in the chunk's table of checks, made on first need.
    //
    // The low half of the live node's number.
    std::uint32_t checkOf(std::uint32_t index) const {
        const chunkC* owner = chunk(index >> kChunkBits);
        const std::uint32_t slot = index & (kChunkNodes - 1);
        if (const std::uint32_t* checks = checkTable(index >> kChunkBits); checks != nullptr) {
            const std::uint32_t own =
                std::atomic_ref<const std::uint32_t>(checks[slot]).load(std::memory_order_relaxed);
            if (own != 0) {
                return own;
            }
        }
        const std::uint64_t block =
            std::atomic_ref<const std::uint64_t>(owner->numberBlocks[slot >> kNumberBlockBits])
                .load(std::memory_order_relaxed);
        return static_cast<std::uint32_t>(block >> 32) + (slot & (kNumberBlockSlots - 1));
    }
    // Gives the new node in the slot its number; false when memory for the chunk's table of
    // checks runs out (the slot is then not taken).
    bool claimNumber(std::uint32_t index, std::uint64_t number);
    // The numbers a writer gives the nodes it makes in a row (the parser): the block's count
    // of nodes is raised once, when the writer moves on (settle).
    struct numberClaimC {
        std::uint32_t block = UINT32_MAX; // in the whole pool
        std::uint32_t base = 0;
        std::uint32_t pending = 0; // nodes made in the block and not counted yet
        // The chunk's table of checks as the block was taken; one made later holds only zeros
        // for the block's slots.
        std::uint32_t* checks = nullptr;
    };
    bool claimNumberInRow(numberClaimC& claim, std::uint32_t index, std::uint64_t number) {
        if ((index >> kNumberBlockBits) != claim.block) {
            return openNumberBlock(claim, index, number);
        }
        ++claim.pending;
        const std::uint32_t check = checkHalf(number);
        if (claim.base + (index & (kNumberBlockSlots - 1)) == check) {
            if (claim.checks != nullptr) {
                std::atomic_ref<std::uint32_t>(claim.checks[index & (kChunkNodes - 1)])
                    .store(0, std::memory_order_relaxed);
            }
            return true;
        }
        if (!setOwnCheck(index, check)) {
            --claim.pending; // the node is not made
            return false;
        }
        return true;
    }
    void settle(numberClaimC& claim);

    // A new unlinked node of the kind with a new number, location 0 and a zero value, or 0
    // when the pool is exhausted. Its payload (text, variant) is the caller's to set. It is not
    // yet counted: callers report what they created with noteCreated. A writer that makes
    // many nodes at once (a copy) passes its claim of numbers, and settles it before any of
    // the nodes is released or handed out.
    std::uint32_t allocate(threadCacheC& cache, nodeKindE kind, numberClaimC* claim = nullptr) {
        std::uint32_t index = 0;
        if (cache.taking != nullptr && cache.takeNext != cache.taking->count) {
            index = cache.taking->take(cache.takeNext);
            // Single reused slots lie anywhere: fetch the line of a slot taken a little later
            // now, so filling it does not wait for memory (runs are read in order).
            std::uint32_t ahead = cache.takeNext + kPrefetchDistance;
            if (ahead < cache.taking->count && cache.taking->isSingle(ahead)) {
                __builtin_prefetch(&at(cache.taking->items[ahead]), 1);
            }
        } else if (cache.freshNext != cache.freshEnd) {
            index = cache.freshNext++;
        } else {
            index = refill(cache);
            if (index == 0) {
                return 0;
            }
        }
        if (cache.numberNext == cache.numberEnd) {
            takeNumbers(cache);
        }

        const bool isClaimed = claim != nullptr ? claimNumberInRow(*claim, index, cache.numberNext)
                                                : claimNumber(index, cache.numberNext);
        if (!isClaimed) {
            returnRun(cache, slotRunC{index, 1});
            return 0;
        }
        ++cache.numberNext;
        nodeC& node = at(index);
        node = nodeC{};
        node.setNamed(kind, 0); // a number starts as the integer 0
        return index;
    }
    // Slots in a row for a writer that fills them in order (the parser): up to `most` slots that
    // follow one another within one chunk, at least one; count 0 when the pool is exhausted.
    // The writer makes the nodes itself (with newNumber) and hands back what it did not use.
    struct slotRunC {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    slotRunC takeRun(threadCacheC& cache, std::uint32_t most);
    void returnRun(threadCacheC& cache, slotRunC run);
    std::uint64_t newNumber(threadCacheC& cache) {
        if (cache.numberNext == cache.numberEnd) {
            takeNumbers(cache);
        }
        return cache.numberNext++;
    }
    // The line table of the chunk holding the slot, made when it has none (null when memory
    // runs out): for a writer that records the lines of its nodes (pendingLinesC).
    lineTableC* linesOf(std::uint32_t index) {
        lineTableC* lines = lineTable(index >> kChunkBits);
        return lines != nullptr ? lines : makeLineTable(index >> kChunkBits);
    }
    // Adds the line (not 0) of the node a writer made in the slot to what it gathered,
    // recording what it gathered for another block first.
    __attribute__((always_inline)) void gatherLine(pendingLinesC& pending, std::uint32_t index,
                                                   std::uint32_t line) {
        if (pending.poolBlock == index >> lineTableC::kBlockBits) {
            pending.add(index & (lineTableC::kBlockSlots - 1), line);
            return;
        }
        gatherFirstLine(pending, index, line);
    }
    // gatherLine for the first line of a block: what was gathered for another goes first.
    void gatherFirstLine(pendingLinesC& pending, std::uint32_t index, std::uint32_t line);
    // The previous sibling; 0 for a first child (whose prev names the last child).
    std::uint32_t prevOf(std::uint32_t index) const {
        const nodeC& node = at(index);
        return node.parent != 0 && at(node.parent).firstChild == index ? 0 : node.prev;
    }
    std::uint32_t lastChildOf(std::uint32_t parent) const {
        std::uint32_t first = at(parent).firstChild;
        return first == 0 ? 0 : at(first).prev;
    }

    // The 1-based line the node's token started on in the text it was parsed from, 0 for
    // none. Lines are kept in tables beside the records, one per chunk, made when the chunk
    // gets its first parsed node: trees made by calls pay nothing for them. A node made by a
    // call has no line: a slot's line is forgotten when its node is freed.
    std::uint32_t locationOf(std::uint32_t index) const {
        const lineTableC* lines = lineTable(index >> kChunkBits);
        return lines == nullptr ? 0 : lines->lineOf(index & (kChunkNodes - 1));
    }
    // locationOf for a reader of live nodes that visits the slots of a block one after the
    // other.
    std::uint32_t locationOf(lineCursorC& cursor, std::uint32_t index) const {
        const lineTableC* lines = lineTable(index >> kChunkBits);
        if (lines == nullptr) {
            return 0;
        }
        const std::uint32_t block = index >> lineTableC::kBlockBits;
        if (cursor.table != lines || cursor.poolBlock != block) {
            lines->readLines(block & (lineTableC::kBlocks - 1), cursor.lines);
            cursor.table = lines;
            cursor.poolBlock = block;
        }
        return cursor.lines[index & (lineTableC::kBlockSlots - 1)];
    }
    // Records the node's line (not 0); without memory for the chunk's table the line stays 0.
    void setLocation(std::uint32_t index, std::uint32_t line) {
        pendingLinesC pending;
        gatherLine(pending, index, line);
        pending.flush();
    }
    // The line of a node given by its record (the error reports of the text writer hold the
    // record, not the index): a search of the chunks, for error paths only.
    std::uint32_t locationOfRecord(const nodeC& node) const;

    void noteCreated(std::int64_t count) { m_live.fetch_add(count, std::memory_order_relaxed); }
    void noteReleased(std::int64_t count) { m_live.fetch_sub(count, std::memory_order_relaxed); }
    std::int64_t liveNodes() const { return m_live.load(std::memory_order_relaxed); }
    // Every edit calls touch; the stamp is read as a signed 32-bit value.
    void touch() { m_stamp.fetch_add(1, std::memory_order_relaxed); }
    std::int32_t stamp() const {
        return static_cast<std::int32_t>(m_stamp.load(std::memory_order_relaxed));
    }

    // The id of the tag, interned on first use; kNoTag when the tag table is full.
    std::uint32_t internTag(std::u16string_view text);
    // The same for a tag given as UTF-8.
    std::uint32_t internTagUtf8(std::string_view text);
    tagViewC tag(std::uint32_t id) const { return m_tags.view(id); }
    // The most memory the tag takes (tagTableC::footprint), for a parse's budget.
    std::size_t tagBytes(std::uint32_t id) const {
        const tagViewC view = m_tags.view(id);
        return tagTableC::footprint(view.utf8.size(), view.text.size());
    }

    // Structure (treeStoreC_links.cpp). Indices are of live nodes.
    // Unlinks the node with its subtree from its parent and siblings.
    void unlink(std::uint32_t index);
    void linkAfter(std::uint32_t index, std::uint32_t after);
    void linkBefore(std::uint32_t index, std::uint32_t before);
    void linkFirstChild(std::uint32_t index, std::uint32_t parent);
    void linkLastChild(std::uint32_t index, std::uint32_t parent);
    // Frees the node and its whole subtree, without a look at its own siblings or parent;
    // returns how many nodes were freed (already subtracted from the live count). The slots go
    // back in the order the nodes lie in the tree, so a tree released whole is a few runs that
    // the next tree takes in order, on memory already in use.
    std::int64_t releaseSubtree(threadCacheC& cache, std::uint32_t index);
    // True when `index` is `root` or lies below it.
    bool isWithin(std::uint32_t index, std::uint32_t root) const;

private:
    static constexpr std::uint32_t kBatch = magazineC::kCapacity;
    static constexpr std::uint32_t kSmallChunks = 4; // chunks 0 to 3 use small pages
    static constexpr std::uint32_t kMostChunksAhead = 4;
    static constexpr std::uint32_t kRegionChunks = 32; // huge chunks are mapped 32 at a time
    static constexpr std::uint32_t kChunksPerChunkAhead = 16;

    // The chunk tables, in a block of their own: a small process does not pay for the room a
    // large one may need.
    struct tablesC {
        chunkC* chunks[kMaxChunks];
        lineTableC* lineChunks[kMaxChunks];
        std::uint32_t* checkChunks[kMaxChunks];
    };

    treeStoreC();
    chunkC* chunk(std::uint32_t number) const {
        return std::atomic_ref<chunkC*>(m_tables->chunks[number]).load(std::memory_order_acquire);
    }
    lineTableC* lineTable(std::uint32_t number) const {
        return std::atomic_ref<lineTableC*>(m_tables->lineChunks[number])
            .load(std::memory_order_acquire);
    }
    // The chunk's line table, made empty when it has none (null when memory runs out).
    lineTableC* makeLineTable(std::uint32_t number);
    // The chunk's table of checks of nodes whose numbers do not fit their blocks' bases (0 for
    // the others); null while it has none.
    std::uint32_t* checkTable(std::uint32_t number) const {
        return std::atomic_ref<std::uint32_t*>(m_tables->checkChunks[number])
            .load(std::memory_order_acquire);
    }
    // Keeps the slot's check in its chunk's table of checks; false when memory for it runs out.
    bool setOwnCheck(std::uint32_t index, std::uint32_t check);
    // Takes the slot's block for a writer's row of nodes, the first with `number`.
    bool openNumberBlock(numberClaimC& claim, std::uint32_t index, std::uint64_t number);
    // The freed slots from `first` on no longer count in their blocks, nor have lines.
    void noteFreedRun(std::uint32_t first, std::uint32_t length);
    // Frees the node's payload and makes its slot hold no node (every handle of it is invalid).
    static void empty(nodeC& node) {
        if (node.holdsPayload()) {
            freePayload(node);
        }
        node.clearWord();
    }
    static void freePayload(nodeC& node);
    // Puts `length` free slots from `first` on into the release's magazine (full ones are kept
    // in `held` until the release ends, since the walk still reads the freed slots' links).
    void recycleRun(threadCacheC& cache, std::uint32_t first, std::uint32_t length,
                    magazineC*& held);
    // Hands the magazines a release filled to the store, oldest first.
    void handOver(magazineC* held);
    // Takes a slot when the thread's own are used up: from a full magazine of the store, else
    // from a new range of never-used slots; 0 when the pool is exhausted.
    std::uint32_t refill(threadCacheC& cache);
    void takeNumbers(threadCacheC& cache);
    // The slot of a thread whose cache is retired: one at a time, under the lock.
    std::uint32_t takeOneLocked();
    void returnToStoreLocked(threadCacheC& cache);
    bool growTo(std::uint32_t highWater);
    // Maps the chunks that follow `last` ahead of use, more the more chunks are in use (none
    // for a store of fewer than kChunksPerChunkAhead), and has them faulted in in the
    // background.
    void mapAhead(std::uint32_t last);
    void* allocateChunk(bool isHuge);
    // An empty magazine (null when memory runs out).
    magazineC* takeEmpty();
    std::uint32_t addTag(std::u16string_view text, std::string_view utf8, std::uint64_t hash);

    std::mutex m_lock;
    std::deque<magazineC*> m_full; // taken oldest first, so slots come back in release order
    std::vector<magazineC*> m_empty;
    std::uint32_t m_highWater = 1; // slot 0 is never used, so index 0 means "none"
    tablesC* m_tables;
    char* m_hugeNext = nullptr; // the huge chunks mapped and not yet handed out
    char* m_hugeEnd = nullptr;
    memoryPreparerC m_preparer;

    std::atomic<std::uint32_t> m_stamp{1};
    std::atomic<std::uint64_t> m_nextNumber{1};
    // Number ranges of ended threads not used up, taken before new ones (under m_lock).
    std::vector<std::pair<std::uint64_t, std::uint64_t>> m_spareNumbers;
    std::atomic<std::int64_t> m_live{0};

    std::mutex m_tagLock;
    tagTableC m_tags;
};

} // namespace metatree
