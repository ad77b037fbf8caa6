// The ticket reader/writer lock: holders are told apart by tickets, so a holder may take the
// lock shared again without a second ticket and the sole shared holder may upgrade.
#pragma once

#include "runtime/base/mzCriticalSectionC.h"

#include <cstdint>
#include <set>

// Waits up to the given milliseconds while doing the remoting engine's pending work; answers
// false when there was no engine to pump (the lock then sleeps instead).
using mzTicketWaitFunctionT = bool (*)(uint32_t milliseconds);

// A reader/writer lock keyed by tickets (granted from 1 upwards; 0 is no ticket). A waiting
// request retries every millisecond, between tries through the installed wait function (the
// remoting engine's pump) or, without one, by sleeping. Any thread may call; the sets and the
// counter are guarded by the lock record. Not copyable.
class mzTicketRWLockC {
public:
    mzTicketRWLockC() = default;
    ~mzTicketRWLockC() { criticalSectionDelete(&m_lock); }
    mzTicketRWLockC(const mzTicketRWLockC&) = delete;
    mzTicketRWLockC& operator=(const mzTicketRWLockC&) = delete;

    // Answers the ticket that holds the lock shared: the given one when it already does or
    // when it alone holds the lock exclusively; otherwise a new one once no other ticket holds
    // it exclusively.
    int32_t acquireShared(int32_t ticket);
    // Answers the ticket that holds the lock exclusively: the given one when it already does
    // or when it is the sole shared holder (upgrade); otherwise a new one once nobody holds
    // the lock.
    int32_t acquireExclusive(int32_t ticket);
    void releaseShared(int32_t ticket);
    void releaseExclusive(int32_t ticket);
    // Releases both holds of the ticket.
    void releaseAll(int32_t ticket);

    // Installs the process-wide wait function (null: sleep 1 ms between tries).
    static void setWaitFunction(mzTicketWaitFunctionT wait);

    // The ticket granted after `last`: the next one, from 1 again after the largest, passing
    // over every ticket a holder still has (so a wrap never hands out a live ticket twice).
    static int32_t followingTicket(int32_t last, const std::set<int32_t>& shared,
                                   const std::set<int32_t>& exclusive);

private:
    static void waitBeforeRetry();
    int32_t nextTicket();

    mzCriticalSectionC m_lock{};
    int32_t m_counter = 0;
    std::set<int32_t> m_shared;
    std::set<int32_t> m_exclusive;
};

// One holder of a ticket lock, with the ticket last granted to it. Releases what it holds
// when it goes. Used by one thread; not copyable.
class mzTicketRWLockHolderC {
public:
    explicit mzTicketRWLockHolderC(mzTicketRWLockC* lock) : m_lock(lock) {}
    ~mzTicketRWLockHolderC() { release(); }
    mzTicketRWLockHolderC(const mzTicketRWLockHolderC&) = delete;
    mzTicketRWLockHolderC& operator=(const mzTicketRWLockHolderC&) = delete;

    void acquireShared() { m_ticket = m_lock->acquireShared(m_ticket); }
    void acquireExclusive() { m_ticket = m_lock->acquireExclusive(m_ticket); }
    void release() { m_lock->releaseAll(m_ticket); }
    int32_t ticket() const { return m_ticket; }

private:
    mzTicketRWLockC* m_lock;
    int32_t m_ticket = 0;
};
