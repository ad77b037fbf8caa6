// The lines of a chunk's slots: step streams per block of 64 slots, a wide table for the blocks
// they do not fit, and the versioned writes that let readers go without a lock.
#include "core/internal/lineTableC.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <thread>

namespace metatree {

namespace {

template <typename T> T loadAcquire(const T& value) {
    return std::atomic_ref<const T>(value).load(std::memory_order_acquire);
}

template <typename T> void storeRelease(T& value, T wanted) {
    std::atomic_ref<T>(value).store(wanted, std::memory_order_release);
}

// The position of the set bit of `bits` that has `rank` set bits below it; `bits` has more.
std::uint32_t selectBit(std::uint64_t bits, std::uint32_t rank) {
    std::uint32_t offset = 0;
    for (auto inByte = static_cast<std::uint32_t>(std::popcount(bits & 0xFF)); rank >= inByte;
         inByte = static_cast<std::uint32_t>(std::popcount(bits & 0xFF))) {
        rank -= inByte;
        bits >>= 8;
        offset += 8;
    }
    for (; rank != 0; --rank) {
        bits &= bits - 1;
    }
    return offset + static_cast<std::uint32_t>(std::countr_zero(bits));
}

// The number of steps (set bits) before the end mark (clear bit) of `slot` in the stream.
std::uint32_t stepsBefore(const std::uint64_t (&steps)[2], std::uint32_t slot) {
    const auto marksLow = static_cast<std::uint32_t>(std::popcount(~steps[0]));
    const std::uint32_t position =
        slot < marksLow ? selectBit(~steps[0], slot) : 64 + selectBit(~steps[1], slot - marksLow);
    return position - slot;
}

} // namespace

lineTableC::~lineTableC() {
    std::free(m_wide.load(std::memory_order_relaxed));
}

std::uint32_t lineTableC::lineOf(std::uint32_t slot) const {
    const std::uint32_t block = slot >> kBlockBits;
    const std::uint64_t bit = std::uint64_t{1} << (slot & (kBlockSlots - 1));
    bool hasLine = false;
    std::uint32_t base = 0;
    std::uint64_t steps[2] = {};
    std::uint32_t wideLine = 0;
    for (;;) {
        const std::uint32_t version = m_version.load(std::memory_order_acquire);
        if ((version & 1) != 0) {
            std::this_thread::yield();
            continue;
        }
        hasLine = (loadAcquire(m_hasLine[block]) & bit) != 0;
        base = loadAcquire(m_bases[block]);
        steps[0] = loadAcquire(m_steps[block][0]);
        steps[1] = loadAcquire(m_steps[block][1]);
        if (hasLine && base == kWide) {
            const std::uint32_t* wide = m_wide.load(std::memory_order_acquire);
            wideLine = wide != nullptr ? loadAcquire(wide[slot]) : 0;
        }
        if (m_version.load(std::memory_order_relaxed) == version) {
            break;
        }
    }
    if (!hasLine) {
        return 0;
    }
    if (base == kWide) {
        return wideLine;
    }
    return base + stepsBefore(steps, slot & (kBlockSlots - 1));
}

void lineTableC::decode(std::uint32_t block, std::uint32_t (&lines)[kBlockSlots]) const {
    const std::uint64_t hasLine = loadAcquire(m_hasLine[block]);
    const std::uint32_t base = loadAcquire(m_bases[block]);
    if (base == kWide) {
        const std::uint32_t first = block << kBlockBits;
        const std::uint32_t* wide = m_wide.load(std::memory_order_acquire);
        for (std::uint32_t slot = 0; slot < kBlockSlots; ++slot) {
            const bool has = ((hasLine >> slot) & 1) != 0 && wide != nullptr;
            lines[slot] = has ? loadAcquire(wide[first + slot]) : 0;
        }
        return;
    }
    // The k-th end mark at bit p ends the slot k, whose line is the base plus the p - k steps
    // before it.
    const std::uint64_t ends[2] = {~loadAcquire(m_steps[block][0]),
                                   ~loadAcquire(m_steps[block][1])};
    std::uint32_t slot = 0;
    for (std::uint32_t word = 0; word < 2; ++word) {
        for (std::uint64_t marks = ends[word]; marks != 0 && slot < kBlockSlots;
             marks &= marks - 1, ++slot) {
            const auto at = static_cast<std::uint32_t>(std::countr_zero(marks)) + 64 * word;
            lines[slot] = ((hasLine >> slot) & 1) != 0 ? base + at - slot : 0;
        }
    }
}

void lineTableC::readLines(std::uint32_t block, std::uint32_t (&lines)[kBlockSlots]) const {
    for (;;) {
        const std::uint32_t version = m_version.load(std::memory_order_acquire);
        if ((version & 1) != 0) {
            std::this_thread::yield();
            continue;
        }
        decode(block, lines);
        if (m_version.load(std::memory_order_relaxed) == version) {
            return;
        }
    }
}

bool lineTableC::encode(std::uint64_t slots, const std::uint32_t (&lines)[kBlockSlots],
                        lineStepsC& steps) {
    for (std::uint64_t rest = slots; rest != 0; rest &= rest - 1) {
        const auto slot = static_cast<std::uint32_t>(std::countr_zero(rest));
        if (rest == slots) {
            steps.start(slot, lines[slot]);
        } else {
            steps.add(slot, lines[slot]);
        }
    }
    return steps.fits;
}

std::uint32_t* lineTableC::wideTable() {
    std::uint32_t* wide = m_wide.load(std::memory_order_relaxed);
    if (wide == nullptr) {
        wide = static_cast<std::uint32_t*>(std::calloc(kSlots, sizeof(std::uint32_t)));
        m_wide.store(wide, std::memory_order_release);
    }
    return wide;
}

std::uint32_t lineTableC::lockForWriting() {
    std::uint32_t version = m_version.load(std::memory_order_relaxed);
    for (;;) {
        if ((version & 1) != 0) {
            std::this_thread::yield();
            version = m_version.load(std::memory_order_relaxed);
        } else if (m_version.compare_exchange_weak(version, version + 1,
                                                   std::memory_order_acquire)) {
            return version + 1;
        }
    }
}

void lineTableC::record(std::uint32_t block, std::uint64_t slots,
                        const std::uint32_t (&lines)[kBlockSlots], const lineStepsC& built) {
    const std::uint32_t writing = lockForWriting();
    const std::uint64_t kept =
        std::atomic_ref<std::uint64_t>(m_hasLine[block]).load(std::memory_order_relaxed) & ~slots;
    std::uint32_t merged[kBlockSlots];
    lineStepsC steps = built;
    if (kept != 0) {
        // The lines the block keeps, with the new ones in their slots.
        decode(block, merged);
        for (std::uint64_t rest = slots; rest != 0; rest &= rest - 1) {
            const auto slot = static_cast<std::uint32_t>(std::countr_zero(rest));
            merged[slot] = lines[slot];
        }
        encode(kept | slots, merged, steps);
    }
    const std::uint32_t(&all)[kBlockSlots] = kept != 0 ? merged : lines;
    const std::uint64_t withLine = kept | slots;
    std::uint32_t base = steps.base;
    if (!steps.fits || base >= kWide) {
        std::uint32_t* wide = wideTable();
        if (wide == nullptr) {
            m_version.store(writing + 1, std::memory_order_release);
            return; // the new lines are not kept: they read 0
        }
        const std::uint32_t first = block << kBlockBits;
        for (std::uint32_t slot = 0; slot < kBlockSlots; ++slot) {
            storeRelease(wide[first + slot], ((withLine >> slot) & 1) != 0 ? all[slot] : 0u);
        }
        base = kWide;
    }
    storeRelease(m_bases[block], base);
    storeRelease(m_steps[block][0], steps.steps[0]);
    storeRelease(m_steps[block][1], steps.steps[1]);
    std::atomic_ref<std::uint64_t>(m_hasLine[block]).fetch_or(slots, std::memory_order_acq_rel);
    m_version.store(writing + 1, std::memory_order_release);
}

void lineTableC::forget(std::uint32_t first, std::uint32_t count) {
    // Only the marks change: a block's lines are read whole, so the steps of freed slots stay.
    while (count != 0) {
        const std::uint32_t inBlock = first & (kBlockSlots - 1);
        const std::uint32_t taken = std::min(count, kBlockSlots - inBlock);
        const std::uint64_t mask =
            taken == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << taken) - 1) << inBlock;
        std::atomic_ref<std::uint64_t>(m_hasLine[first >> kBlockBits])
            .fetch_and(~mask, std::memory_order_acq_rel);
        first += taken;
        count -= taken;
    }
}

} // namespace metatree
