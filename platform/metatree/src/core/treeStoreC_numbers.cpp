// The node numbers of the store, kept per block of 64 slots: a block's base and count of nodes,
// and the chunk's table of checks for nodes whose numbers do not fit their block's base.
#include "core/internal/treeStoreC.h"

#include <algorithm>
#include <cstdlib>

namespace metatree {

namespace {

constexpr std::uint64_t kCountMask = 0xFFFFFFFFull;

} // namespace

bool treeStoreC::setOwnCheck(std::uint32_t index, std::uint32_t check) {
    const std::uint32_t number = index >> kChunkBits;
    std::uint32_t* checks = checkTable(number);
    if (checks == nullptr) {
        auto* made = static_cast<std::uint32_t*>(std::calloc(kChunkNodes, sizeof(std::uint32_t)));
        if (made == nullptr) {
            return false;
        }
        std::atomic_ref<std::uint32_t*> entry(m_tables->checkChunks[number]);
        if (entry.compare_exchange_strong(checks, made, std::memory_order_acq_rel)) {
            checks = made;
        } else {
            std::free(made); // another thread made it first
        }
    }
    std::atomic_ref<std::uint32_t>(checks[index & (kChunkNodes - 1)])
        .store(check, std::memory_order_relaxed);
    return true;
}

namespace {

// Counts one more node in the block; a block without nodes takes its base from the node's
// check. True when the check is the block's base plus the slot's place in it.
bool countInBlock(std::uint64_t& block, std::uint32_t place, std::uint32_t check,
                  std::uint32_t& base) {
    std::atomic_ref<std::uint64_t> state(block);
    std::uint64_t seen = state.load(std::memory_order_relaxed);
    for (;;) {
        const bool isEmpty = (seen & kCountMask) == 0;
        base = isEmpty ? check - place : static_cast<std::uint32_t>(seen >> 32);
        const std::uint64_t wanted = isEmpty ? (std::uint64_t{base} << 32 | 1) : seen + 1;
        if (state.compare_exchange_weak(seen, wanted, std::memory_order_acq_rel)) {
            return base + place == check;
        }
    }
}

} // namespace

bool treeStoreC::claimNumber(std::uint32_t index, std::uint64_t number) {
    const std::uint32_t slot = index & (kChunkNodes - 1);
    chunkC& owner = *chunk(index >> kChunkBits);
    std::uint64_t& block = owner.numberBlocks[slot >> kNumberBlockBits];
    const std::uint32_t check = checkHalf(number);
    std::uint32_t base = 0;
    if (countInBlock(block, slot & (kNumberBlockSlots - 1), check, base)) {
        if (std::uint32_t* checks = checkTable(index >> kChunkBits); checks != nullptr) {
            std::atomic_ref<std::uint32_t>(checks[slot]).store(0, std::memory_order_relaxed);
        }
        return true;
    }
    if (setOwnCheck(index, check)) {
        return true;
    }
    std::atomic_ref<std::uint64_t>(block).fetch_sub(1, std::memory_order_acq_rel);
    return false;
}

bool treeStoreC::openNumberBlock(numberClaimC& claim, std::uint32_t index, std::uint64_t number) {
    settle(claim);
    claim.block = index >> kNumberBlockBits;
    claim.checks = checkTable(index >> kChunkBits);
    if (!claimNumber(index, number)) {
        claim.block = UINT32_MAX;
        return false;
    }
    const std::uint32_t slot = index & (kChunkNodes - 1);
    const std::uint64_t block =
        std::atomic_ref<std::uint64_t>(
            chunk(index >> kChunkBits)->numberBlocks[slot >> kNumberBlockBits])
            .load(std::memory_order_relaxed);
    claim.base = static_cast<std::uint32_t>(block >> 32);
    return true;
}

void treeStoreC::settle(numberClaimC& claim) {
    if (claim.pending != 0) {
        const std::uint32_t slot = (claim.block << kNumberBlockBits) & (kChunkNodes - 1);
        chunkC& owner = *chunk(claim.block >> (kChunkBits - kNumberBlockBits));
        std::atomic_ref<std::uint64_t>(owner.numberBlocks[slot >> kNumberBlockBits])
            .fetch_add(claim.pending, std::memory_order_acq_rel);
        claim.pending = 0;
    }
    claim.block = UINT32_MAX;
}

void treeStoreC::noteFreedRun(std::uint32_t first, std::uint32_t length) {
    while (length != 0) {
        const std::uint32_t slot = first & (kChunkNodes - 1);
        const std::uint32_t inBlock = slot & (kNumberBlockSlots - 1);
        const std::uint32_t freed = std::min(length, kNumberBlockSlots - inBlock);
        chunkC& owner = *chunk(first >> kChunkBits);
        std::atomic_ref<std::uint64_t>(owner.numberBlocks[slot >> kNumberBlockBits])
            .fetch_sub(freed, std::memory_order_acq_rel);
        if (lineTableC* lines = lineTable(first >> kChunkBits); lines != nullptr) {
            lines->forget(slot, freed);
        }
        first += freed;
        length -= freed;
    }
}

} // namespace metatree
