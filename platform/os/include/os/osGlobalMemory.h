// Movable global memory blocks (the Linux form of the Windows global heap): blocks by handle
// with their flags, a lock count and their size, and a journal of allocations for tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using osGlobalHandle = uint64_t; // 0: no block

inline constexpr uint32_t kOsGlobalMoveable = 0x0002;
inline constexpr uint32_t kOsGlobalZeroInit = 0x0040;
inline constexpr uint32_t kOsGlobalDdeShare = 0x2000;

/// A new block of bytes bytes (zero-filled in any case); 0 when bytes is 0.
osGlobalHandle osGlobalAlloc(uint32_t flags, size_t bytes);
/// The block's memory, its lock count raised; null for an unknown handle.
void* osGlobalLock(osGlobalHandle block);
/// Lowers the lock count; true while the block stays locked.
bool osGlobalUnlock(osGlobalHandle block);
/// 0 for an unknown handle.
size_t osGlobalSize(osGlobalHandle block);
/// Frees the block: 0 when freed, the handle itself when it is unknown.
osGlobalHandle osGlobalFree(osGlobalHandle block);

// ---- test controls ----------------------------------------------------------------------------
struct osGlobalAllocationS {
    uint32_t m_flags = 0;
    size_t m_bytes = 0;
};
/// Every allocation since the last reset, oldest first.
std::vector<osGlobalAllocationS> osGlobalAllocations();
int32_t osGlobalLockCount(osGlobalHandle block);
/// How many blocks are alive.
int32_t osLiveGlobalBlocks();
void osResetGlobalAllocations();
