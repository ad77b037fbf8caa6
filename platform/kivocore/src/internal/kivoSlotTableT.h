// The handle tables of the variant and variant-array services, which every argument of a call
// by name passes several times: objects live in slots that are reused, under handles that are
// not (a handle carries its slot and how often the slot was used), so a call reaches its object
// without a search and making one costs no heap block; a freed or invented handle is recognised.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

struct kivoSlotCacheS;

// The slot numbers of one table. A thread keeps a few free numbers of its own (given back when
// it ends), so making and destroying objects does not contend on a lock the threads share.
// Any thread may call. Instances are never destroyed (tables live as long as the process).
class kivoSlotIndexesC {
public:
    static constexpr uint32_t kMaxSlots = uint32_t(1) << 24;

    kivoSlotIndexesC();
    kivoSlotIndexesC(const kivoSlotIndexesC&) = delete;
    kivoSlotIndexesC& operator=(const kivoSlotIndexesC&) = delete;

    // A free slot number, reused or never used before; throws std::bad_alloc when all
    // kMaxSlots slots hold objects.
    uint32_t take();
    // Gives back a number that take answered (its slot is free again).
    void give(uint32_t index);
    // Gives the free numbers that the calling thread keeps back to their tables (when the
    // thread ends).
    static void releaseThreadCaches();

private:
    kivoSlotCacheS* threadCache();
    uint32_t takeLocked();
    void refill(kivoSlotCacheS& cache);
    void spill(kivoSlotCacheS& cache, uint32_t keep);

    int32_t m_id;      // index of this table's cache in each thread, -1 for none
    std::mutex m_lock; // guards m_free and m_next
    std::vector<uint32_t> m_free;
    uint32_t m_next = 0;
};

// Holds a slot's lock word for a scope (a short spin: the holder only reads or swaps a value).
class kivoSlotLockC {
public:
    explicit kivoSlotLockC(std::atomic<uint32_t>& word) : m_word(word) {
        while (m_word.exchange(1, std::memory_order_acquire) != 0) {
            while (m_word.load(std::memory_order_relaxed) != 0) {
                std::this_thread::yield();
            }
        }
    }
    ~kivoSlotLockC() { m_word.store(0, std::memory_order_release); }
    kivoSlotLockC(const kivoSlotLockC&) = delete;
    kivoSlotLockC& operator=(const kivoSlotLockC&) = delete;

private:
    std::atomic<uint32_t>& m_word;
};

// Objects of type T by handle. A handle is the table's tag (top byte), the number of times its
// slot was used (bits 25..55), the slot number (bits 1..24) and 1, so it is never handed out
// twice and handles of different tables never meet. Any thread may call; an object itself is
// used by one thread at a time (the services' contract), and the slot's lock keeps it alive
// for a caller that uses it while another thread removes its handle (peek reads without the
// lock and throws away what it read when a change ran meanwhile). What runs under the lock
// (the use of with) must not call this table for the same handle, nor run code that may.
template <class T> class kivoSlotTableT {
public:
    explicit kivoSlotTableT(uint8_t tag) : m_tag(tag) {}
    kivoSlotTableT(const kivoSlotTableT&) = delete;
    kivoSlotTableT& operator=(const kivoSlotTableT&) = delete;

    // Stores object in a free slot; its new handle. Throws std::bad_alloc when full.
    template <class U> uint64_t add(U&& object) {
        return make([&](T& made) {
            made = std::forward<U>(object);
            return true;
        });
    }

    // Runs fill(T&) on the object of a free slot (what a move left behind), to assign it a
    // whole object, before the slot has a handle; the new handle when fill answers true, else
    // 0 (the slot, emptied again, stays free). fill may use other handles of this table.
    // Throws std::bad_alloc when full.
    template <class F> uint64_t make(F&& fill) {
        const uint32_t index = m_indexes.take();
        slotS* slot = nullptr;
        try {
            slot = &slotAt(index);
            // Only this thread knows the slot until its handle is published (the release
            // store), so neither fill nor the publication takes the slot's lock; a caller with
            // an invented handle meets the handle 0 and leaves the object alone.
            if (fill(slot->m_object)) {
                ++slot->m_uses;
                const uint64_t handle = handleOf(index, slot->m_uses);
                slot->m_handle.store(handle, std::memory_order_release);
                return handle;
            }
        } catch (...) {
            discard(index, slot);
            throw;
        }
        discard(index, slot);
        return 0;
    }

    // Runs use(T&) on the object of handle under its slot's lock and answers its result; false
    // (a misuse, counted unless handle is 0) when handle is no live object.
    template <class F> bool with(uint64_t handle, F&& use) {
        bool answer = false;
        return changeLiveSlot(handle, [&](slotS& slot) { answer = use(slot.m_object); }) && answer;
    }

    // Runs read(const T&) on the object of handle without taking the slot's lock, and answers
    // its result when no change of the slot ran meanwhile; false when one did, when handle is
    // no live object (not counted) or when read answers false: the caller then takes the way
    // of with. read may meet an object in the middle of a change (only when callers break the
    // one-thread contract): it must copy plain fields only, never follow a pointer.
    template <class R> bool peek(uint64_t handle, R&& read) {
        const uint32_t index = indexOf(handle);
        const slotS* chunk = chunkOf(handle);
        if (chunk == nullptr) {
            return false;
        }
        const slotS& slot = chunk[index & (kChunkSlots - 1)];
        const uint32_t before = slot.m_version.load(std::memory_order_acquire);
        if ((before & 1) != 0 || slot.m_handle.load(std::memory_order_acquire) != handle ||
            !read(slot.m_object)) {
            return false;
        }
        std::atomic_thread_fence(std::memory_order_acquire);
        return slot.m_version.load(std::memory_order_relaxed) == before;
    }

    // Ends the object of handle (destroyed after the slot is unlocked); false (a misuse) when
    // handle is no live object.
    bool remove(uint64_t handle) {
        std::optional<T> removed; // outlives the slot's lock
        bool usedUp = false;
        const bool wasLive = changeLiveSlot(handle, [&](slotS& slot) {
            slot.m_handle.store(0, std::memory_order_relaxed);
            // A plain object releases nothing: it stays in the free slot until the next fill.
            if constexpr (requires(const T& object) { object.isPlain(); }) {
                if (!slot.m_object.isPlain()) {
                    removed.emplace(std::move(slot.m_object));
                }
            } else {
                removed.emplace(std::move(slot.m_object));
            }
            usedUp = slot.m_uses >= kMaxUses;
        });
        if (wasLive && !usedUp) { // a slot whose handles are used up stays free for good
            m_indexes.give(indexOf(handle));
        }
        return wasLive;
    }

    // How many objects are live (a scan of the slots: for the test controls).
    uint64_t live() {
        uint64_t count = 0;
        for (const std::atomic<slotS*>& cell : m_chunks) {
            const slotS* chunk = cell.load(std::memory_order_acquire);
            for (uint32_t i = 0; chunk != nullptr && i < kChunkSlots; ++i) {
                count += chunk[i].m_handle.load(std::memory_order_relaxed) != 0 ? 1 : 0;
            }
        }
        return count;
    }
    uint64_t misuses() const { return m_misuses.load(); }

private:
    static constexpr uint32_t kChunkBits = 10;
    static constexpr uint32_t kChunkSlots = uint32_t(1) << kChunkBits;
    static constexpr uint32_t kChunks = kivoSlotIndexesC::kMaxSlots / kChunkSlots;
    static constexpr uint32_t kMaxUses = (uint32_t(1) << 31) - 1;

    struct slotS {
        std::atomic<uint32_t> m_lock{0};
        // How often the slot held an object; written by the thread that took the free slot.
        uint32_t m_uses = 0;
        // The handle while the slot holds an object, else 0; published by make, cleared by
        // remove under m_lock.
        std::atomic<uint64_t> m_handle{0};
        // Odd while a holder of m_lock may change the object (with, remove), so that peek can
        // tell that what it read is whole.
        std::atomic<uint32_t> m_version{0};
        // Guarded by m_lock while the slot has a handle; the taker's alone while it is free.
        T m_object{};
    };

    // Marks a change of a slot's object by the holder of its lock (the version is odd
    // meanwhile).
    class changeC {
    public:
        explicit changeC(std::atomic<uint32_t>& version) : m_version(version) {
            m_version.store(m_version.load(std::memory_order_relaxed) + 1,
                            std::memory_order_relaxed);
            std::atomic_thread_fence(std::memory_order_release);
        }
        ~changeC() {
            m_version.store(m_version.load(std::memory_order_relaxed) + 1,
                            std::memory_order_release);
        }
        changeC(const changeC&) = delete;
        changeC& operator=(const changeC&) = delete;

    private:
        std::atomic<uint32_t>& m_version;
    };

    uint64_t handleOf(uint32_t index, uint32_t uses) const {
        return uint64_t(m_tag) << 56 | uint64_t(uses) << 25 | uint64_t(index) << 1 | 1;
    }
    static uint32_t indexOf(uint64_t handle) {
        return uint32_t(handle >> 1) & (kivoSlotIndexesC::kMaxSlots - 1);
    }

    // The chunk of the slot of a handle of this table, when its storage exists; else null (also
    // for a handle of another table or none).
    slotS* chunkOf(uint64_t handle) {
        return (handle & 1) != 0 && handle >> 56 == m_tag
                   ? m_chunks[indexOf(handle) >> kChunkBits].load(std::memory_order_acquire)
                   : nullptr;
    }

    // Runs change(slotS&) on the slot of handle under its lock, its object marked as changing;
    // false (a misuse, counted unless handle is 0) when handle is no live object.
    template <class F> bool changeLiveSlot(uint64_t handle, F&& change) {
        slotS* slot = liveSlot(handle);
        if (slot == nullptr) {
            return false;
        }
        kivoSlotLockC guard(slot->m_lock);
        if (slot->m_handle.load(std::memory_order_acquire) != handle) {
            countMisuse(handle);
            return false;
        }
        const changeC changing(slot->m_version);
        change(*slot);
        return true;
    }

    // The slot of a handle of this table whose storage exists (its handle still to be
    // compared), else null with the misuse counted.
    slotS* liveSlot(uint64_t handle) {
        const uint32_t index = indexOf(handle);
        slotS* chunk = chunkOf(handle);
        if (chunk == nullptr) {
            countMisuse(handle);
            return nullptr;
        }
        return &chunk[index & (kChunkSlots - 1)];
    }

    // The slot of a number that take answered (its chunk made on first need).
    slotS& slotAt(uint32_t index) {
        std::atomic<slotS*>& cell = m_chunks[index >> kChunkBits];
        slotS* chunk = cell.load(std::memory_order_acquire);
        if (chunk == nullptr) {
            std::lock_guard guard(m_growLock);
            chunk = cell.load(std::memory_order_acquire);
            if (chunk == nullptr) {
                chunk = new slotS[kChunkSlots];
                cell.store(chunk, std::memory_order_release);
            }
        }
        return chunk[index & (kChunkSlots - 1)];
    }

    // Empties the object of a slot that got no handle and frees the slot again.
    void discard(uint32_t index, slotS* slot) {
        std::optional<T> unused;
        if (slot != nullptr) {
            kivoSlotLockC guard(slot->m_lock);
            unused.emplace(std::move(slot->m_object));
        }
        m_indexes.give(index);
    }

    void countMisuse(uint64_t handle) {
        if (handle != 0) {
            ++m_misuses;
        }
    }

    const uint8_t m_tag;
    kivoSlotIndexesC m_indexes;
    std::mutex m_growLock; // guards making chunks
    std::atomic<slotS*> m_chunks[kChunks] = {};
    std::atomic<uint64_t> m_misuses{0};
};
