// Tests of the remoting engine access, run against the core library stand-in's in-process
// engine (the test binary's QUENTAR names the build's product tree): counted start and stop,
// the observer list handed over at each bind, running objects, factories, creation by class
// name, the thin calls and the wait, with and without an engine.

#include "runtime/com/mzComEngine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "comTestObjects.h"
#include "kivoCoreTestAccess.h"
#include "os/osThread.h"
#include "runtime/base/moduleCleanup.h"
#include "runtime/base/mzTicketRWLockC.h"
#include "runtime/com/mzComClassModule.h"
#include "runtime/com/mzComDefaultClassFactory.h"
#include "runtime/com/mzComServerStateEventC.h"

namespace {

using kivoCoreTestAccess::engineStats;

// Counts the server-state calls it gets.
class countingObserverC : public mzComServerStateEventC {
public:
    // Constructing an observer is enough for the engine to call it; the test below adds it to no
    // list itself.
    countingObserverC() : mzComServerStateEventC(0) {}
    uint32_t serverInit() override {
        ++m_inits;
        return 0;
    }
    uint32_t serverDone() override {
        ++m_dones;
        return 0;
    }
    // Calls are added up over the object's whole life, so after round 2 both counters should read
    // 2, not 1.
    int32_t m_inits = 0;
    int32_t m_dones = 0;
};

// Brings the module's start count back to 0 and lets it release the engine, so that the next
// use binds it anew. Bounded: with an engine that cannot start, the count is already 0.
void releaseModuleEngine() {
    (void)mzComStartEngine(0);
    // A stop answers 0 only when it takes the count to 0. With two starts left over, the start
    // above makes three, and the stops answer 1, 1 and 0. A stop at count 0 answers 1 as well,
    // which is why a start comes first and the loop has a limit.
    for (int i = 0; i < 100 && mzComStopEngine() != 0; ++i) {
    }
}

class mzComEngineTest : public testing::Test {
protected:
    // Released both before and after, so a test neither inherits a bound engine nor leaves one to
    // the next test.
    void SetUp() override { releaseModuleEngine(); }
    void TearDown() override { releaseModuleEngine(); }
};

TEST_F(mzComEngineTest, countsStartsAndStops) {
    // The number of server starts only grows during the process, so the test compares with the
    // value at its beginning.
    const uint32_t starts = engineStats().serverStarts;
    EXPECT_EQ(mzComStartEngine(1), 0U) << "the first start returns the engine's result";
    EXPECT_EQ(mzComStartEngine(1), 1U) << "a nested start is only counted";
    EXPECT_EQ(engineStats().serverStarts, starts + 1);

    // 1 here means that one start is still open, so the engine must go on running with its list
    // attached.
    EXPECT_EQ(mzComStopEngine(), 1U) << "the first of two stops keeps the engine";
    EXPECT_TRUE(engineStats().running);
    EXPECT_EQ(engineStats().attachedLists, 1U);

    EXPECT_EQ(mzComStopEngine(), 0U) << "the last stop releases the engine";
    EXPECT_FALSE(engineStats().running);
    EXPECT_EQ(engineStats().attachedLists, 0U);

    // The same 1 as for a nested stop, but here there is nothing left to count down; the count
    // must not fall below 0.
    EXPECT_EQ(mzComStopEngine(), 1U) << "a stop at count 0";
    EXPECT_FALSE(engineStats().running);
}

TEST_F(mzComEngineTest, failedStartIsRetriedByTheNextStart) {
    const uint32_t starts = engineStats().serverStarts;
    {
        // Makes just one server start fail, so that the second call can succeed while the guard is
        // still in place.
        kivoCoreTestAccess::serverStartFailureGuardC failing(1);
        EXPECT_EQ(mzComStartEngine(1), 1U);
        EXPECT_EQ(engineStats().serverStarts, starts);
        EXPECT_EQ(mzComStartEngine(1), 0U) << "the retry really starts the server";
    }
    EXPECT_EQ(engineStats().serverStarts, starts + 1);
    // Were the failed start counted too, this stop would take the count from 2 to 1 and answer 1.
    EXPECT_EQ(mzComStopEngine(), 0U) << "the failed start was not counted";
}

TEST_F(mzComEngineTest, eachBindHandsTheObserverListToTheEngine) {
    // It must exist before the start, since the observer list is handed over when the engine is
    // bound.
    countingObserverC observer;
    for (int32_t round = 1; round <= 2; ++round) {
        ASSERT_EQ(mzComStartEngine(0), 0U) << "round " << round;
        EXPECT_EQ(engineStats().attachedLists, 1U) << "round " << round;
        // Equal to the round number, so each bind calls the observer exactly once.
        EXPECT_EQ(observer.m_inits, round) << "round " << round;
        // The list's state goes to 2 with the start and back to 0 with the stop; without the way
        // back a second round would not begin from the same point.
        EXPECT_EQ(serverStateList().state, 2);

        ASSERT_EQ(mzComStopEngine(), 0U) << "round " << round;
        EXPECT_EQ(observer.m_dones, round) << "round " << round;
        EXPECT_EQ(engineStats().attachedLists, 0U) << "round " << round;
        EXPECT_EQ(serverStateList().state, 0);
    }
}

TEST_F(mzComEngineTest, runningObjectIsFoundByNameUntilRevoked) {
    lifeCountsS counts;
    {
        mzComPtrT<mzIUnknown> object(new countedObjectC(counts));
        int32_t cookie = 0;
        // The cookie is the only handle for taking the entry out again, so it has to be kept until
        // the revoke.
        ASSERT_EQ(registerRunningObject(object.get(), "iface.test", 0, &cookie), 0U);
        EXPECT_NE(cookie, 0) << "the engine writes a cookie";

        mzComPtrT<mzIUnknown> found;
        EXPECT_EQ(mzComGetObject("IFACE.TEST", mzComIIDs::mzIUnknown, 0, found), 0U)
            << "names are found without regard to case";
        EXPECT_EQ(found.get(), object.get());

        EXPECT_EQ(revokeRunningObject(cookie), 0U);
        // A fresh pointer, as found still holds the object and could not show that the lookup gave
        // nothing.
        mzComPtrT<mzIUnknown> gone;
        EXPECT_EQ(mzComGetObject("iface.test", mzComIIDs::mzIUnknown, 0, gone), 1U);
        EXPECT_FALSE(gone.isValid());
        EXPECT_EQ(revokeRunningObject(cookie), 1U) << "a cookie is revoked once";
    }
    // Checked outside the block, where object and found have given up their references; a
    // reference left in the table would keep the count at 1.
    EXPECT_EQ(counts.m_alive, 0) << "the table keeps no reference after the revoke";
}

TEST_F(mzComEngineTest, nullNameLooksUpTheEmptyIdentity) {
    lifeCountsS counts;
    mzComPtrT<mzIUnknown> object(new countedObjectC(counts));
    int32_t cookie = 0;
    ASSERT_EQ(registerRunningObject(object.get(), mzComIIDs::MZIIDEMTPY, 0, &cookie), 0U);
    mzComPtrT<mzIUnknown> found;
    // The cast gives the null pointer the type of a name. The lookup must find the object
    // registered under the empty identity above.
    EXPECT_EQ(mzComGetObject(static_cast<const char*>(nullptr), mzComIIDs::mzIUnknown, 0, found),
              0U);
    EXPECT_EQ(found.get(), object.get());
    EXPECT_EQ(revokeRunningObject(cookie), 0U);
}

// A module with one class, "test.created", registered while the server runs.
lifeCountsS g_engineCreated;

uint32_t createEngineCounted(mzComBaseC* /*factory*/, mzIUnknown* /*outer*/, mzComCellS& out) {
    // The extra identity makes the new object answer "testCreatedI" besides mzIUnknown, so one
    // query of the test succeeds and the one for "otherI" is refused.
    mzComCellAssign(out, new countedObjectC(g_engineCreated, "testCreatedI"));
    return 0;
}

mzComPtrT<mzIClassFactory> makeTestFactory() {
    auto* factory = new mzComDefaultClassFactory;
    // The creator is registered before the factory is handed out, so the class is known when the
    // engine gets the factory.
    factory->registerCreator(mzIIDS("test.created"), &createEngineCounted);
    return mzComPtrT<mzIClassFactory>(factory);
}

class oneClassModuleC : public mzComClassModule {
public:
    // The maker is only listed here; the module calls it later, once this step is done. The pair
    // ends up as one registration at the marshaller.
    void registerClasses() override {
        addFactoryMaker(&makeTestFactory);
        addFirstPair(mzIIDS("test.created"), mzIIDS("testCreatedI"));
    }
};

TEST_F(mzComEngineTest, classOfARegisteredFactoryIsCreatedByName) {
    // Constructed before the start, because the start is what has the module register its classes.
    oneClassModuleC module;
    // A snapshot of the numbers, since other modules of the test binary also register with the
    // engine.
    const kivoEngineStatsS before = engineStats();
    ASSERT_EQ(mzComStartEngine(0), 0U);
    // The script-class registrars of this binary bring the proxy factory's class factory too.
    EXPECT_GE(engineStats().factories, before.factories + 1);
    // Exactly one more, from the single pair the module lists.
    EXPECT_EQ(engineStats().marshallerRegistrations, before.marshallerRegistrations + 1);
    {
        mzComPtrT<mzIUnknown> created;
        EXPECT_EQ(mzComCreateObject("test.created", mzIIDS("testCreatedI"), created), 0U);
        EXPECT_TRUE(created.isValid());
        EXPECT_EQ(g_engineCreated.m_alive, 1);

        mzComPtrT<mzIUnknown> refused;
        // The class exists and an object is made, but it does not know the interface; the caller
        // gets 1 and the object has to be released again.
        EXPECT_EQ(mzComCreateObject("test.created", mzIIDS("otherI"), refused), 1U)
            << "the new object refuses the interface";
        mzComPtrT<mzIUnknown> unknown;
        EXPECT_EQ(mzComCreateObject("test.unknown", mzComIIDs::mzIUnknown, unknown), 1U);
        EXPECT_FALSE(unknown.isValid());
    }
    // Covers the object that was handed out and the one made for the refused query.
    EXPECT_EQ(g_engineCreated.m_alive, 0);
    ASSERT_EQ(mzComStopEngine(), 0U);
    EXPECT_EQ(engineStats().factories, before.factories) << "the stop revoked the factory";
    mzComPtrT<mzIUnknown> afterStop;
    // With the factory revoked, the name that worked above is as unknown as "test.unknown".
    EXPECT_EQ(mzComCreateObject("test.created", mzComIIDs::mzIUnknown, afterStop), 1U);
}

TEST_F(mzComEngineTest, engineObjectsAnswerTheirThinCalls) {
    // No start comes before this: the first call that needs the engine binds it by itself.
    mzComPtrT<mzISystemMarshaller> marshaller;
    EXPECT_EQ(mzComCreateMarshaller(marshaller), 0U);
    EXPECT_TRUE(marshaller.isValid());

    const mzIIDS key("key");
    const mzIIDS value("value");
    // Read after the marshaller was created, so only the two registrations below are counted.
    const uint32_t registrations = engineStats().marshallerRegistrations;
    EXPECT_EQ(marshallerRegisterFirst(&key, &value, nullptr), 0U);
    EXPECT_EQ(marshallerRegisterSecond(&key, &value, nullptr), 0U);
    EXPECT_EQ(engineStats().marshallerRegistrations, registrations + 2);

    EXPECT_EQ(marshallerSetFlag(1), 0U);
    EXPECT_EQ(marshallerReadState(), 1);
    // Setting the flag back shows that the state follows it both ways, and leaves 0 behind for
    // later tests.
    EXPECT_EQ(marshallerSetFlag(0), 0U);
    EXPECT_EQ(marshallerReadState(), 0);

    EXPECT_EQ(externalConStateRead(), 0) << "nothing is connected from outside";
    EXPECT_EQ(externalConStateV2Read(), 0);
    EXPECT_EQ(externalConStateReadInfo(), nullptr);
    EXPECT_EQ(mutexMgrCallDefault(nullptr), 0U);
    EXPECT_EQ(sharedMemoryMgrCall(nullptr, 0, 0, nullptr), 0U);
    EXPECT_EQ(serviceFrameworkCall(nullptr, nullptr), 0U);
    EXPECT_EQ(serviceFrameworkCallEx(nullptr, nullptr, nullptr, nullptr), 0U);
    EXPECT_EQ(serviceFrameworkQuery(), 0U);

    mzComPtrT<mzIUnknown> remote;
    EXPECT_EQ(remoteApiGetObject(nullptr, 0, 0, mzComIIDs::mzIUnknown, remote), 1U)
        << "an in-process engine has no remote objects";
    lifeCountsS counts;
    mzComPtrT<mzIUnknown> noStub(new countedObjectC(counts));
    // The object is valid but has no stub to call, so the answer is 1 without any call being made
    // on it.
    EXPECT_EQ(objectStubCall(noStub, 5), 1U) << "the object offers no stub";
}

TEST_F(mzComEngineTest, withoutEngineEveryCallAnswersOne) {
    // SetUp has released the engine, so every call below has to bind it again, which the guard
    // makes fail.
    kivoCoreTestAccess::engineFailureGuardC unavailable;
    lifeCountsS counts;
    mzComPtrT<mzIUnknown> object(new countedObjectC(counts));
    const mzIIDS id("key");
    // A recognisable start value: the register calls get its address and must not write to it when
    // they fail.
    int32_t cookie = 17;
    mzComPtrT<mzIUnknown> out;

    struct caseS {
        const char* m_label;
        // std::function, because some of the calls capture the test's variables and so have
        // different types.
        std::function<uint32_t()> m_call;
    };
    const caseS cases[] = {
        {"start", [] { return mzComStartEngine(0); }},
        {"stop", [] { return mzComStopEngine(); }},
        {"engine", [&] { return mzComGetEngineRemote(out); }},
        {"create", [&] { return mzComCreateObject("mzIComMutexMgr", mzComIIDs::mzIUnknown, out); }},
        {"marshaller", [&] { return mzComCreateMarshaller(out); }},
        {"register factory", [&] { return registerClassFactory(object.get(), &cookie); }},
        {"revoke factory", [] { return revokeClassFactory(1); }},
        {"get object", [&] { return mzComGetObject("x", mzComIIDs::mzIUnknown, 0, out); }},
        {"register object", [&] { return registerRunningObject(object.get(), "x", 0, &cookie); }},
        {"revoke object", [] { return revokeRunningObject(1); }},
        {"register first", [&] { return marshallerRegisterFirst(&id, &id, nullptr); }},
        {"register second", [&] { return marshallerRegisterSecond(&id, &id, nullptr); }},
        {"mutex", [] { return mutexMgrCallDefault(nullptr); }},
        {"shared memory", [] { return sharedMemoryMgrCall(nullptr, 0, 0, nullptr); }},
        {"framework", [] { return serviceFrameworkCall(nullptr, nullptr); }},
        {"framework ex", [] { return serviceFrameworkCallEx(nullptr, nullptr, nullptr, nullptr); }},
        {"framework query", [] { return serviceFrameworkQuery(); }},
        {"remote", [&] { return remoteApiGetObject(nullptr, 0, 0, mzComIIDs::mzIUnknown, out); }},
        {"extra", [] { return engineFactoryExtraCall(nullptr, 0, nullptr, nullptr); }},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(c.m_call(), 1U) << c.m_label;
        // The same cell serves all the cases, so it is checked after each one; the label tells
        // which call filled it.
        EXPECT_FALSE(out.isValid()) << c.m_label;
    }
    EXPECT_EQ(cookie, 17) << "no cookie is written";
    // Left out of the table because its answer is 0 even without an engine. The flag is not kept,
    // though, as the read that follows still gives 0.
    EXPECT_EQ(marshallerSetFlag(1), 0U);
    EXPECT_EQ(marshallerReadState(), 0);
    EXPECT_EQ(externalConStateRead(), 0);
    EXPECT_EQ(externalConStateV2Read(), 0);
    EXPECT_EQ(externalConStateReadInfo(), nullptr);
    EXPECT_EQ(engineStats().attachedLists, 0U);
}

TEST_F(mzComEngineTest, waitWithoutEngineSleepsInsteadOfReturningAtOnce) {
    kivoCoreTestAccess::engineFailureGuardC unavailable;
    // Taken before the call on a clock that never runs backwards, so the measured time cannot be
    // shorter than the sleep.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(mzComEngineWait(20, 0, nullptr), 1U);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

TEST_F(mzComEngineTest, waitRunsTheWorkPostedForItsThreadOnly) {
    // Atomic, because the two counters are written and read on different threads.
    std::atomic<int32_t> ranHere{0};
    std::atomic<int32_t> ranThere{0};
    // It captures nothing, so it can be passed as a plain function; the counter to raise travels
    // in the pointer argument.
    const auto count = [](void* counter) { ++*static_cast<std::atomic<int32_t>*>(counter); };

    std::atomic<uint32_t> otherId{0};
    std::atomic<bool> release{false};
    // Publishes its thread id, then pumps its own work in short waits until told to stop. The last
    // wait of length 0 runs whatever is still queued, so its work is done before the join however
    // the threads are timed.
    std::thread other([&] {
        otherId = osCurrentThreadId();
        while (!release) {
            (void)mzComEngineWait(5, 0, nullptr);
        }
        (void)mzComEngineWait(0, 0, nullptr);
    });
    // Work is posted to a thread by its id, so the id has to be known first; 0 means not yet
    // written.
    while (otherId == 0) {
        std::this_thread::yield();
    }
    // Posted before this thread's own work, so a wait that took work without looking at the thread
    // would come upon this entry.
    kivoCoreTestAccess::enginePost(otherId, count, &ranThere);
    kivoCoreTestAccess::enginePost(osCurrentThreadId(), count, &ranHere);
    // 0 tells that the wait ended with work done; 1000 ms is only the upper limit.
    EXPECT_EQ(mzComEngineWait(1000, 0, nullptr), 0U);
    EXPECT_EQ(ranHere, 1);
    release = true;
    other.join();
    EXPECT_EQ(ranThere, 1) << "the other thread ran its own work";
    EXPECT_EQ(ranHere, 1) << "and not this thread's";
}

TEST_F(mzComEngineTest, ticketLockWaitsPumpTheBoundEngine) {
    // The engine has to be bound, or the lock's waits would have nothing to pump.
    ASSERT_EQ(mzComStartEngine(0), 0U);
    mzTicketRWLockC lock;
    // Held by this thread so that the waiter cannot get in and is forced to wait.
    const int32_t held = lock.acquireExclusive(0);
    std::atomic<bool> ran{false};
    std::thread waiter([&] {
        // The waiter posts to itself and then blocks in acquireExclusive. Nothing else on that
        // thread runs engine work, so the flag can only be set from inside the lock's wait.
        kivoCoreTestAccess::enginePost(
            osCurrentThreadId(), [](void* flag) { *static_cast<std::atomic<bool>*>(flag) = true; },
            &ran);
        lock.releaseExclusive(lock.acquireExclusive(0));
    });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ran && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(ran) << "the waiting thread ran its engine work between tries";
    // Released only after the check, since an earlier release would let the waiter in without a
    // wait. It must also come before the join, because the waiter cannot finish without the lock.
    lock.releaseExclusive(held);
    waiter.join();
    EXPECT_EQ(mzComStopEngine(), 0U);
}

// The module's unload clean-up releases the engine; an engine bound again after it (the module
// used once more while the process ends) is released by the next clean-up too. Runs in a
// process of its own: the clean-up runs every entry of this module.
TEST(mzComEngineUnload, engineBoundAgainAfterItsCleanUpIsCleanedUpAgain) {
    // The address of one of the module's functions stands for the module, so the clean-up runs the
    // entries of the module containing it.
    const void* module = reinterpret_cast<const void*>(&mzComStartEngine);
    for (int round = 1; round <= 2; ++round) {
        mzComPtrT<mzIComEngine> engine;
        ASSERT_EQ(mzComGetEngineRemote(engine), 0U) << "round " << round;
        // The test's own reference goes first. The list is still attached afterwards, so it is the
        // module that keeps the engine until the clean-up.
        engine.reset();
        EXPECT_EQ(engineStats().attachedLists, 1U) << "round " << round;
        runModuleCleanup(module);
        // In round 2 this holds only if binding again also arranged a new clean-up; an entry made
        // just once would leave the list attached.
        EXPECT_EQ(engineStats().attachedLists, 0U) << "round " << round << ": engine kept";
    }
}

} // namespace
