// The runtime's atomic word operations: full-barrier compare-exchange and add on plain 32-bit,
// 64-bit and pointer words, for lock-free state words and reference counts.
#pragma once

#include <atomic>
#include <cstdint>

// Every operation is sequentially consistent on the word it is given. A word that any thread
// changes through these operations must be read through them too (atomicAdd32(word, 0) reads).

// True when *word held expected and now holds desired.
inline bool atomicCompareExchange32(int32_t* word, int32_t expected, int32_t desired) {
    return std::atomic_ref<int32_t>(*word).compare_exchange_strong(expected, desired);
}

inline bool atomicCompareExchangePtr(void** word, void* expected, void* desired) {
    return std::atomic_ref<void*>(*word).compare_exchange_strong(expected, desired);
}

// The value after the addition; the word wraps around like the platform's interlocked add.
inline int32_t atomicAdd32(int32_t* word, int32_t addend) {
    uint32_t before = static_cast<uint32_t>(std::atomic_ref<int32_t>(*word).fetch_add(addend));
    return static_cast<int32_t>(before + static_cast<uint32_t>(addend));
}

inline int64_t atomicAdd64(int64_t* word, int64_t addend) {
    uint64_t before = static_cast<uint64_t>(std::atomic_ref<int64_t>(*word).fetch_add(addend));
    return static_cast<int64_t>(before + static_cast<uint64_t>(addend));
}
