// The lock record and its guard. The check words are read and written atomically, so that a
// thread that sees a stamped record also sees its initialised platform lock.

#include "runtime/base/mzCriticalSectionC.h"

#include "os/osThread.h"

#include <atomic>

namespace {

constexpr uint64_t kMarkDistance = 64;

uint64_t addressOf(const mzCriticalSectionC* lock) {
    return reinterpret_cast<uintptr_t>(lock);
}

uint64_t load(const uint64_t& word, std::memory_order order) {
    return std::atomic_ref<uint64_t>(const_cast<uint64_t&>(word)).load(order);
}

void store(uint64_t& word, uint64_t value, std::memory_order order) {
    std::atomic_ref<uint64_t>(word).store(value, order);
}

} // namespace

bool criticalSectionIsInitialised(const mzCriticalSectionC* lock) {
    uint64_t self = addressOf(lock);
    // C is written last when stamping, so it is read first.
    return load(lock->m_checkC, std::memory_order_acquire) == self + kMarkDistance &&
           load(lock->m_checkB, std::memory_order_relaxed) == self &&
           load(lock->m_checkA, std::memory_order_relaxed) == self - kMarkDistance;
}

void criticalSectionStampMarks(mzCriticalSectionC* lock) {
    uint64_t self = addressOf(lock);
    store(lock->m_checkA, self - kMarkDistance, std::memory_order_relaxed);
    store(lock->m_checkB, self, std::memory_order_relaxed);
    store(lock->m_checkC, self + kMarkDistance, std::memory_order_release);
}

void criticalSectionClearMarks(mzCriticalSectionC* lock) {
    store(lock->m_checkC, 0, std::memory_order_release);
    store(lock->m_checkB, 0, std::memory_order_relaxed);
    store(lock->m_checkA, 0, std::memory_order_relaxed);
}

void criticalSectionEnter(mzCriticalSectionC* lock) {
    if (!criticalSectionIsInitialised(lock)) {
        // Two threads may make the first enter at once: the one that claims the record by
        // writing its address into the initialising word sets it up; the others wait. A value
        // copied from another address does not count as a claim.
        uint64_t self = addressOf(lock);
        std::atomic_ref<uint64_t> initialising(lock->m_initialising);
        for (;;) {
            if (criticalSectionIsInitialised(lock)) {
                break;
            }
            uint64_t seen = initialising.load(std::memory_order_acquire);
            if (seen != self && initialising.compare_exchange_strong(seen, self)) {
                if (!criticalSectionIsInitialised(lock)) {
                    osInitializeCriticalSection(&lock->m_section);
                    criticalSectionStampMarks(lock);
                }
                initialising.store(0, std::memory_order_release);
                break;
            }
            osSleep(0);
        }
    }
    osEnterCriticalSection(&lock->m_section);
}

void criticalSectionLeave(mzCriticalSectionC* lock) {
    if (criticalSectionIsInitialised(lock)) {
        osLeaveCriticalSection(&lock->m_section);
    }
}

void criticalSectionDelete(mzCriticalSectionC* lock) {
    if (!criticalSectionIsInitialised(lock)) {
        return;
    }
    osDeleteCriticalSection(&lock->m_section);
    criticalSectionClearMarks(lock);
}

mzCriticalSectionGuardC::mzCriticalSectionGuardC(mzCriticalSectionC* lock)
    : m_lock(lock), m_holdCount(1) {
    criticalSectionEnter(m_lock);
}

void mzCriticalSectionGuardC::release() {
    if (m_holdCount <= 0) {
        return;
    }
    if (--m_holdCount == 0) {
        criticalSectionLeave(m_lock);
    }
}
