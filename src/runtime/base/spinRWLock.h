// The polling reader/writer lock of the runtime (two 32-bit words, 1 ms sleeps) and its scope
// guards. It guards tables that are read often and changed rarely.
#pragma once

#include <atomic>
#include <cstdint>

// A reader/writer lock valid when zero-filled. Writers yield to readers: a writer that finds
// readers gives its mark back and tries again 1 ms later. Not recursive in either mode; a
// holder that takes it again waits forever. Any thread may use it.
class spinRWLock {
public:
    constexpr spinRWLock() = default;
    spinRWLock(const spinRWLock&) = delete;
    spinRWLock& operator=(const spinRWLock&) = delete;

    void acquireExclusive();
    void releaseExclusive();
    void acquireShared();
    void releaseShared();

private:
    std::atomic<int32_t> m_readerCount{0}; // shared holders and shared claimants backing off
    std::atomic<int32_t> m_writerMark{0};  // 1 while a writer holds or waits for readers
};

enum class spinRWLockModeE { Shared, Exclusive };

// Holds a spinRWLock for a scope, shared or exclusively. One word: the lock's address with the
// lowest bit set while the guard holds it and the next bit set for exclusive holds. A guard
// over a null lock does nothing; release releases at most once. Used by one thread.
class spinRWLockGuardC {
public:
    spinRWLockGuardC(spinRWLock* lock, spinRWLockModeE mode);
    ~spinRWLockGuardC() { release(); }
    spinRWLockGuardC(const spinRWLockGuardC&) = delete;
    spinRWLockGuardC& operator=(const spinRWLockGuardC&) = delete;
    void release();

private:
    uintptr_t m_word;
};
