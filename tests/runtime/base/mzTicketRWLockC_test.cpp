// Tests of the ticket reader/writer lock: re-entry and upgrade by ticket, waiting holders, and
// the wait function between tries.

#include "runtime/base/mzTicketRWLockC.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <set>
#include <thread>

namespace {

// Installs a wait function for a test and puts "none" back at the end.
class waitFunctionGuardC {
public:
    explicit waitFunctionGuardC(mzTicketWaitFunctionT wait) {
        mzTicketRWLockC::setWaitFunction(wait);
    }
    ~waitFunctionGuardC() { mzTicketRWLockC::setWaitFunction(nullptr); }
    waitFunctionGuardC(const waitFunctionGuardC&) = delete;
    waitFunctionGuardC& operator=(const waitFunctionGuardC&) = delete;
};

std::atomic<int32_t> s_waits{0};

bool countingWaitWithoutEngine(uint32_t) {
    ++s_waits;
    return false;
}

// Whether a request made on another thread is granted within 50 ms; the thread is joined
// after `free` has run, so a request that waits is granted then.
template <class Request, class Free> bool grantedWhileHeld(Request request, Free free) {
    std::atomic<bool> granted{false};
    std::thread other([&] {
        request();
        granted = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    bool early = granted.load();
    free();
    other.join();
    EXPECT_TRUE(granted.load());
    return early;
}

} // namespace

TEST(mzTicketRWLockC, holderTakingSharedTwiceKeepsOneTicket) {
    mzTicketRWLockC lock;
    mzTicketRWLockHolderC holder(&lock);
    holder.acquireShared();
    int32_t ticket = holder.ticket();
    EXPECT_GT(ticket, 0);
    holder.acquireShared();
    EXPECT_EQ(holder.ticket(), ticket);
    // A second holder gets its own ticket and shares the lock.
    mzTicketRWLockHolderC other(&lock);
    other.acquireShared();
    EXPECT_NE(other.ticket(), ticket);
}

TEST(mzTicketRWLockC, soleSharedHolderUpgradesAndExclusiveHolderReadsAlong) {
    mzTicketRWLockC lock;
    mzTicketRWLockHolderC holder(&lock);
    holder.acquireShared();
    int32_t ticket = holder.ticket();
    holder.acquireExclusive();
    EXPECT_EQ(holder.ticket(), ticket);
    holder.acquireShared();
    EXPECT_EQ(holder.ticket(), ticket);
    holder.release();
    mzTicketRWLockHolderC writer(&lock);
    writer.acquireExclusive();
    EXPECT_NE(writer.ticket(), ticket);
}

TEST(mzTicketRWLockC, otherHoldersWaitWhileOneHoldsExclusively) {
    mzTicketRWLockC lock;
    mzTicketRWLockHolderC writer(&lock);
    writer.acquireExclusive();
    mzTicketRWLockHolderC reader(&lock);
    EXPECT_FALSE(grantedWhileHeld([&] { reader.acquireShared(); }, [&] { writer.release(); }));
    // A second shared holder keeps the first one from upgrading until it lets go.
    mzTicketRWLockHolderC second(&lock);
    second.acquireShared();
    EXPECT_FALSE(grantedWhileHeld([&] { reader.acquireExclusive(); }, [&] { second.release(); }));
}

TEST(mzTicketRWLockC, waitsThroughTheWaitFunctionAndSleepsWithoutEngine) {
    waitFunctionGuardC installed(&countingWaitWithoutEngine);
    s_waits = 0;
    mzTicketRWLockC lock;
    mzTicketRWLockHolderC writer(&lock);
    writer.acquireExclusive();
    mzTicketRWLockHolderC reader(&lock);
    auto started = std::chrono::steady_clock::now();
    grantedWhileHeld([&] { reader.acquireShared(); }, [&] { writer.release(); });
    auto waited = std::chrono::steady_clock::now() - started;
    // Each try asks the engine; as it has none to pump, the lock sleeps about 1 ms per try
    // instead of spinning, so 50 ms hold no more tries than milliseconds.
    EXPECT_GT(s_waits.load(), 0);
    EXPECT_LE(s_waits.load(),
              std::chrono::duration_cast<std::chrono::milliseconds>(waited).count() + 1);
}

// After the largest ticket the grants start at 1 again, passing over every ticket still held
// shared or exclusively: a holder from before the wrap never shares its ticket with a new one.
TEST(mzTicketRWLockC, ticketAfterTheWrapPassesOverLiveTickets) {
    constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
    struct caseS {
        const char* label;
        int32_t last;
        std::set<int32_t> shared;
        std::set<int32_t> exclusive;
        int32_t expected;
    };
    const caseS cases[] = {
        {"next one", 5, {}, {}, 6},
        {"wrap to 1", kLargest, {}, {}, 1},
        {"wrap past shared 1 and 2", kLargest, {1, 2}, {}, 3},
        {"wrap past exclusive 1", kLargest, {}, {1}, 2},
        {"past live tickets before the largest", kLargest - 2, {kLargest - 1}, {kLargest}, 1},
        {"past a mix", 9, {10, 12}, {11}, 13},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(mzTicketRWLockC::followingTicket(c.last, c.shared, c.exclusive), c.expected)
            << c.label;
    }
}
