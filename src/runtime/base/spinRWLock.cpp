// The spin reader/writer lock and its guards.

#include "runtime/base/spinRWLock.h"

#include "os/osThread.h"

namespace {

// Builds a reader/writer lock from two atomic words: each side raises its own word before it reads
// the other's, so a reader and a writer cannot both miss each other, and whoever finds the other
// steps back and sleeps. The guard packs the lock's address and its hold state into one word.
constexpr uint32_t kBackOffMilliseconds = 1;
constexpr uintptr_t kHeldBit = 1;
constexpr uintptr_t kExclusiveBit = 2;

} // namespace

void spinRWLock::acquireExclusive() {
    for (;;) {
        int32_t free = 0;
        while (!m_writerMark.compare_exchange_strong(free, 1)) {
            // A failed exchange stores the mark it found in free; without the reset the next try
            // would match a held mark.
            free = 0;
            osSleep(kBackOffMilliseconds);
        }
        if (m_readerCount.load() <= 0) {
            return;
        }
        // Readers first: give the mark back while they drain.
        m_writerMark.fetch_sub(1);
        osSleep(kBackOffMilliseconds);
    }
}

void spinRWLock::releaseExclusive() {
    m_writerMark.fetch_sub(1);
}

void spinRWLock::acquireShared() {
    m_readerCount.fetch_add(1);
    while (m_writerMark.load() > 0) {
        m_readerCount.fetch_sub(1);
        osSleep(kBackOffMilliseconds);
        m_readerCount.fetch_add(1);
    }
}

void spinRWLock::releaseShared() {
    m_readerCount.fetch_sub(1);
}

spinRWLockGuardC::spinRWLockGuardC(spinRWLock* lock, spinRWLockModeE mode)
    : m_word(reinterpret_cast<uintptr_t>(lock)) {
    static_assert(alignof(spinRWLock) >= 4, "the guard keeps two bits in the lock's address");
    if (m_word == 0) {
        return;
    }
    if (mode == spinRWLockModeE::Exclusive) {
        lock->acquireExclusive();
        m_word |= kExclusiveBit;
    } else {
        lock->acquireShared();
    }
    m_word |= kHeldBit;
}

void spinRWLockGuardC::release() {
    if ((m_word & kHeldBit) == 0) {
        return;
    }
    // Cleared before unlocking, so the destructor does nothing after an explicit release.
    m_word &= ~kHeldBit;
    auto* lock = reinterpret_cast<spinRWLock*>(m_word & ~kExclusiveBit);
    if ((m_word & kExclusiveBit) != 0) {
        lock->releaseExclusive();
    } else {
        lock->releaseShared();
    }
}
