// The ticket reader/writer lock's grant rules and its wait between tries.

#include "runtime/base/mzTicketRWLockC.h"

#include "os/osThread.h"

#include <atomic>
#include <limits>

namespace {

// Grants shared and exclusive holds by putting ticket numbers into two sets, each examined and
// changed under a short inner lock. A request that cannot be granted leaves that lock, waits
// briefly and looks again. Waiting requests are not queued: whichever retry first finds its
// condition met goes in. Callers must keep the returned ticket, as it can differ from the one they
// passed.
constexpr uint32_t kRetryMilliseconds = 1;

std::atomic<mzTicketWaitFunctionT> s_waitFunction{nullptr};

} // namespace

void mzTicketRWLockC::setWaitFunction(mzTicketWaitFunctionT wait) {
    s_waitFunction.store(wait);
}

void mzTicketRWLockC::waitBeforeRetry() {
    mzTicketWaitFunctionT wait = s_waitFunction.load();
    // Without an engine the pump returns at once; sleeping keeps the wait from spinning.
    if (wait == nullptr || !wait(kRetryMilliseconds)) {
        osSleep(kRetryMilliseconds);
    }
}

int32_t mzTicketRWLockC::followingTicket(int32_t last, const std::set<int32_t>& shared,
                                         const std::set<int32_t>& exclusive) {
    // Tickets start at 1 again after the largest one; 0 stays "no ticket". Far fewer tickets
    // are held than there are, so the search ends.
    int32_t ticket = last;
    // With last at the largest value, shared {1} and exclusive {2}, the search tries 1 and 2 and
    // answers 3.
    do {
        ticket = ticket == std::numeric_limits<int32_t>::max() ? 1 : ticket + 1;
    } while (shared.count(ticket) != 0 || exclusive.count(ticket) != 0);
    return ticket;
}

// Call with m_lock held, since it reads both sets and moves the counter.
int32_t mzTicketRWLockC::nextTicket() {
    m_counter = followingTicket(m_counter, m_shared, m_exclusive);
    return m_counter;
}

int32_t mzTicketRWLockC::acquireShared(int32_t ticket) {
    for (;;) {
        {
            mzCriticalSectionGuardC guard(&m_lock);
            // Holds are not counted: asking again changes nothing, and one releaseShared ends the
            // hold.
            if (m_shared.count(ticket) != 0) {
                return ticket;
            }
            if (m_exclusive.empty()) {
                return *m_shared.insert(nextTicket()).first;
            }
            // The sole exclusive holder ends up in both sets, so a later releaseExclusive leaves
            // it with a shared hold.
            if (m_exclusive.size() == 1 && *m_exclusive.begin() == ticket) {
                m_shared.insert(ticket);
                return ticket;
            }
        }
        // The guard's block has ended here; waiting with m_lock held would keep holders from
        // releasing.
        waitBeforeRetry();
    }
}

int32_t mzTicketRWLockC::acquireExclusive(int32_t ticket) {
    for (;;) {
        {
            mzCriticalSectionGuardC guard(&m_lock);
            if (m_exclusive.count(ticket) != 0) {
                return ticket;
            }
            if (m_exclusive.empty() && m_shared.empty()) {
                return *m_exclusive.insert(nextTicket()).first;
            }
            // With shared {4}, ticket 4 is upgraded and keeps its shared hold. With shared {4, 5}
            // it waits until 5 is released, so two shared holders must not both wait to upgrade.
            if (m_exclusive.empty() && m_shared.size() == 1 && *m_shared.begin() == ticket) {
                m_exclusive.insert(ticket);
                return ticket;
            }
        }
        waitBeforeRetry();
    }
}

void mzTicketRWLockC::releaseShared(int32_t ticket) {
    mzCriticalSectionGuardC guard(&m_lock);
    m_shared.erase(ticket);
}

void mzTicketRWLockC::releaseExclusive(int32_t ticket) {
    mzCriticalSectionGuardC guard(&m_lock);
    m_exclusive.erase(ticket);
}

// Erasing a ticket that is in neither set does nothing, so a holder that never acquired may
// release its ticket 0.
void mzTicketRWLockC::releaseAll(int32_t ticket) {
    mzCriticalSectionGuardC guard(&m_lock);
    m_exclusive.erase(ticket);
    m_shared.erase(ticket);
}
