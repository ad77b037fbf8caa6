// Tests of server-state observers: the order of the start and stop walks, observers created
// or destroyed during a walk, repeated walks, assignment, and a new observer at the address
// of one destroyed during the walk.
#include "runtime/com/mzComServerStateEventC.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

/// Records the calls of the test's observers in order.
class callLogC {
public:
    void add(const std::string& entry) { m_entries.push_back(entry); }
    // Empties the log as it hands it out, so each check sees only the calls made since the one
    // before.
    std::vector<std::string> take() { return std::exchange(m_entries, {}); }

private:
    std::vector<std::string> m_entries;
};

// Writes each call with its name to a shared log, so that one list shows the order across
// observers. It holds the log by reference, so the log must outlive it.
class recordingObserverC : public mzComServerStateEventC {
public:
    recordingObserverC(callLogC& log, std::string name, int32_t priority)
        : mzComServerStateEventC(priority), m_log(log), m_name(std::move(name)) {}
    // Copies the name and the hook too, while the base part links the copy into the list as an
    // observer of its own.
    recordingObserverC(const recordingObserverC&) = default;
    /// Takes over the other's place in the list only; the name stays.
    recordingObserverC& operator=(const recordingObserverC& other) {
        // The reference member rules out a defaulted assignment, so the base part is assigned by
        // hand.
        mzComServerStateEventC::operator=(other);
        return *this;
    }

    uint32_t serverInit() override {
        m_log.add("init " + m_name);
        // Runs after the entry is written, so whatever the hook causes appears in the log behind
        // this observer's own line.
        if (m_onInit) {
            m_onInit();
        }
        return 0;
    }
    uint32_t serverDone() override {
        m_log.add("done " + m_name);
        return 0;
    }

    // Runs inside the start walk, which lets a test create or destroy observers while the list is
    // being walked. Empty by default.
    std::function<void()> m_onInit;

private:
    callLogC& m_log;
    std::string m_name;
};

/// An observer that must act at once: it asks for serverInit as the last step of its
/// constructor, as registrars and global pointers do.
class notifyingObserverC : public recordingObserverC {
public:
    notifyingObserverC(callLogC& log, std::string name, int32_t priority)
        : recordingObserverC(log, std::move(name), priority) {
        // Must stay in the constructor's body: by then the log and the name are set and the
        // virtual call reaches the recording serverInit. Called from the base constructor, it
        // would not.
        notifyIfRunning();
    }
};

/// Leaves the module's list stopped, whatever the test did.
class mzComServerStateEventCTest : public ::testing::Test {
protected:
    // The list outlives the single test, so one that ends while started would make the next
    // start() do nothing. The observers are locals of the test body and are gone by now.
    ~mzComServerStateEventCTest() override { serverStopAll(serverStateList()); }

    void start() { serverStartAll(serverStateList()); }
    void stop() { serverStopAll(serverStateList()); }

    callLogC m_log;
};

TEST_F(mzComServerStateEventCTest, startRunsHighestPriorityFirstAndStopRunsInReverse) {
    // Created in an order that is not the expected one, with two equal priorities: 80a comes
    // before 80b only because it was created first.
    recordingObserverC p10(m_log, "10", 10);
    recordingObserverC p80a(m_log, "80a", 80);
    recordingObserverC p80b(m_log, "80b", 80);
    recordingObserverC p0(m_log, "0", 0);

    start();
    EXPECT_EQ(m_log.take(),
              (std::vector<std::string>{"init 80a", "init 80b", "init 10", "init 0"}));
    // The state reads 2 after a finished start and 0 after a finished stop.
    EXPECT_EQ(serverStateList().state, 2);
    stop();
    EXPECT_EQ(m_log.take(),
              (std::vector<std::string>{"done 0", "done 10", "done 80b", "done 80a"}));
    EXPECT_EQ(serverStateList().state, 0);
}

TEST_F(mzComServerStateEventCTest, repeatedStartsAndStopsDoNothing) {
    recordingObserverC observer(m_log, "a", 0);
    stop();
    EXPECT_TRUE(m_log.take().empty()) << "a stop while stopped";
    start();
    start();
    EXPECT_EQ(m_log.take(), (std::vector<std::string>{"init a"}));
    stop();
    stop();
    EXPECT_EQ(m_log.take(), (std::vector<std::string>{"done a"}));
}

TEST_F(mzComServerStateEventCTest, anObserverDestroyedDuringTheStartGetsNothing) {
    recordingObserverC first(m_log, "first", 80);
    auto victim = std::make_unique<recordingObserverC>(m_log, "victim", 10);
    // first has the higher priority, so its hook destroys victim before the walk gets there. A
    // walk that still called it would use freed memory.
    first.m_onInit = [&victim] { victim.reset(); };

    start();
    EXPECT_EQ(m_log.take(), (std::vector<std::string>{"init first"}));
}

TEST_F(mzComServerStateEventCTest, anObserverCreatedDuringTheStartIsStartedOnce) {
    recordingObserverC first(m_log, "first", 80);
    std::unique_ptr<recordingObserverC> plain;
    std::unique_ptr<notifyingObserverC> notifying;
    first.m_onInit = [&] {
        // Priority 100 is above that of first, yet plain gets no serverInit, because it joined
        // while the walk was under way. notifying gets exactly one call, from its own constructor.
        plain = std::make_unique<recordingObserverC>(m_log, "plain", 100);
        notifying = std::make_unique<notifyingObserverC>(m_log, "notifying", 100);
    };

    start();
    EXPECT_EQ(m_log.take(), (std::vector<std::string>{"init first", "init notifying"}));
    // The stop walk covers all three, plain included although it was never started. In order of
    // priority they are plain, notifying, first, and the stop runs backwards.
    stop();
    EXPECT_EQ(m_log.take(),
              (std::vector<std::string>{"done first", "done notifying", "done plain"}));
}

TEST_F(mzComServerStateEventCTest, destroyingAnObserverNeverCallsServerDone) {
    start();
    // The list is already started, so the constructor itself triggers serverInit.
    auto observer = std::make_unique<notifyingObserverC>(m_log, "late", 0);
    EXPECT_EQ(m_log.take(), (std::vector<std::string>{"init late"}));
    EXPECT_TRUE(mzComServerStateEventC::isLinked(observer.get(), serverStateList()));
    // Kept to ask about the place after the object is gone; it must not be used as an object then.
    const mzComServerStateEventC* address = observer.get();
    observer.reset();
    EXPECT_FALSE(mzComServerStateEventC::isLinked(address, serverStateList()));
    stop();
    EXPECT_TRUE(m_log.take().empty());
}

TEST_F(mzComServerStateEventCTest, assignmentMovesAnObserverToTheEndWithTheOthersPriority) {
    recordingObserverC a(m_log, "a", 0);
    recordingObserverC b(m_log, "b", 0);
    recordingObserverC c(m_log, "c", 5);
    // The list is now b, c, a with priorities 0, 5, 5. The walk therefore starts c, then a, which
    // comes later at the same priority, and b last.
    a = c;
    EXPECT_EQ(a.priority(), 5);
    EXPECT_EQ(serverStateList().last, &a);

    start();
    EXPECT_EQ(m_log.take(), (std::vector<std::string>{"init c", "init a", "init b"}));

    const recordingObserverC copy(c);
    EXPECT_EQ(copy.priority(), 5);
    EXPECT_EQ(serverStateList().last, &copy) << "a copy is linked at the end";
}

TEST_F(mzComServerStateEventCTest, aNewObserverAtTheAddressOfADestroyedOneIsNotCalledForIt) {
    // Fixed storage makes sure that the second observer gets the address of the first, which the
    // heap would not promise.
    alignas(recordingObserverC) unsigned char storage[sizeof(recordingObserverC)];
    auto* victim = new (storage) recordingObserverC(m_log, "victim", 10);
    recordingObserverC first(m_log, "first", 80);
    recordingObserverC* successor = nullptr;
    first.m_onInit = [&] {
        // Both steps happen while the walk is in first, so a walk that recognized observers by
        // address alone would take successor for victim.
        victim->~recordingObserverC();
        successor = new (storage) recordingObserverC(m_log, "successor", 10);
    };

    start();
    ASSERT_EQ(static_cast<void*>(successor), static_cast<void*>(storage));
    EXPECT_EQ(m_log.take(), (std::vector<std::string>{"init first"}))
        << "the successor is not the observer the walk had taken";
    // successor is an ordinary member of the list by now, so the stop reaches it, before first
    // because its priority is lower.
    stop();
    EXPECT_EQ(m_log.take(), (std::vector<std::string>{"done successor", "done first"}));
    // Placement new has no automatic counterpart, so the destructor must be called by hand before
    // the storage and the list's link to it go out of use.
    successor->~recordingObserverC();
}

} // namespace
