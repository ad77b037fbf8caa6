// Tests of script-visible objects: method resolution by name, kind and argument count over the
// rows of a class and its parents in two passes, the class walk, the owner lock, the thread
// binding, reference counting with an outer object and the identities an object answers.

#include "runtime/com/proxyObjectC.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "comTestObjects.h"
#include "dispatchTestSupport.h"
#include "os/osThread.h"
#include "runtime/com/internal/proxyObjectCPrivate.h"
#include "runtime/com/mzIDispatchC.h"
#include "scriptTestClasses.h"

namespace {

using dispatchTestSupport::arrayOf;
using dispatchTestSupport::describe;
using dispatchTestSupport::textOf;
using scriptTestClasses::cadObjectTestC;
using scriptTestClasses::cadPartTestC;
using scriptTestClasses::callByName;
using scriptTestClasses::heldC;
using scriptTestClasses::threadTestC;

TEST(proxyObjectC, namesMatchInAnyCaseButClassNamesOnlyExactly) {
    heldC<cadObjectTestC> object;
    // The table of cadObjectTestC has one row for this, spelled "GetName", so all four spellings
    // must fold to the same key. The answer "object" is the initial value of m_name.
    for (const char* name : {"GetName", "getname", "GETNAME", "gEtNaMe"}) {
        const auto call = callByName(*object, name, kProxyCall, arrayOf({}));
        EXPECT_EQ(call.m_code, 0U) << name;
        EXPECT_EQ(textOf(call.m_result), "object") << name;
    }
    EXPECT_EQ(object->castToClass(mzComStringC("CADOBJECTC")), nullptr);
    // The comparison is on untyped addresses, so the cast must answer the address of the whole
    // object and not that of some other base inside it.
    EXPECT_EQ(object->castToClass(mzComStringC("cadObjectC")), static_cast<void*>(&*object));
    EXPECT_EQ(object->castToClass(mzComStringC("proxyObjectC")), static_cast<void*>(&*object))
        << "parents are walked too";
    EXPECT_EQ(object->castToClass(mzComStringC("cadPartC")), nullptr);
}

TEST(proxyObjectC, rowsAreChosenByArgumentCount) {
    heldC<cadObjectTestC> object;
    // Had the 4-argument row been tried with 5 arguments, it would have answered 4; had either
    // been tried with 3, the missing fourth argument would be reported instead of the member.
    const auto five =
        callByName(*object, "AddAttribute", kProxyCall, arrayOf({"a", "b", "c", 1, 2}));
    EXPECT_EQ(five.m_code, 0U);
    EXPECT_EQ(textOf(five.m_result), "5");
    const auto four = callByName(*object, "AddAttribute", kProxyCall, arrayOf({"a", "b", "c", 1}));
    EXPECT_EQ(textOf(four.m_result), "4");
    const auto three = callByName(*object, "AddAttribute", kProxyCall, arrayOf({"a", "b", "c"}));
    // Code 4 is the answer when the name exists but no row fits the call. Both "AddAttribute" rows
    // are ruled out by their count here, before any argument is converted.
    EXPECT_EQ(three.m_code, 4U) << describe(three.m_error);
    const auto any = callByName(*object, "Sum", kProxyCall, arrayOf({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(textOf(any.m_result), "21") << "a row taking the list takes any count";
}

TEST(proxyObjectC, everyRowIsTriedStrictlyBeforeAnyIsTriedConverting) {
    heldC<cadObjectTestC> object;
    // Each case depends on the order of the rows. "Pick" lists its int row first, and that row
    // could convert "12" to 12, yet the strict pass reaches the text row before any conversion is
    // tried. "Convert" has only an int and an array row, so "12" fits neither strictly and the
    // second pass takes the int row.
    struct caseS {
        const char* m_label;
        const char* m_name;
        mzComVariantC m_argument;
        const char* m_expected;
    };
    const caseS cases[] = {
        {"an int takes the first row", "Pick", 5, "int"},
        {"a numeric text takes the text row, not the int row converting", "Pick", "12", "string"},
        {"no row fits strictly: the first that converts", "Convert", "12", "int"},
        {"an array takes its row strictly", "Convert", mzComVariantC(arrayOf({1})), "array"},
    };
    for (const caseS& c : cases) {
        // The argument is wrapped in a list of one, so the array case passes a single argument
        // that is an array, not an argument list.
        const auto call = callByName(*object, c.m_name, kProxyCall, arrayOf({c.m_argument}));
        EXPECT_EQ(call.m_code, 0U) << c.m_label << ": " << describe(call.m_error);
        EXPECT_EQ(textOf(call.m_result), c.m_expected) << c.m_label;
    }
}

TEST(proxyObjectC, derivedRowsComeBeforeParentRows) {
    heldC<cadPartTestC> part;
    // Both classes have a "GetName" row that takes no arguments. The parent's would answer
    // "object", so "part" shows that the derived row was found first.
    EXPECT_EQ(textOf(callByName(*part, "GetName", kProxyCall, arrayOf({})).m_result), "part");
    EXPECT_EQ(textOf(callByName(*part, "Mass", kProxyGet, arrayOf({})).m_result), "2.5");
    EXPECT_EQ(textOf(callByName(*part, "Pick", kProxyCall, arrayOf({3})).m_result), "int")
        << "the parent's rows are reached as well";
    EXPECT_EQ(part->className().toUtf8(), "cadPartC");
    EXPECT_NE(part->castToClass(mzComStringC("cadObjectC")), nullptr);
}

TEST(proxyObjectC, rowsServeOnlyTheirCallKinds) {
    heldC<cadObjectTestC> object;
    EXPECT_EQ(callByName(*object, "Name", kProxyPut, arrayOf({"flange"})).m_code, 0U);
    // The put went through the row "Name" and the read goes through "GetName". Both work on
    // m_name, and "GetName" is registered for gets as well as calls.
    EXPECT_EQ(textOf(callByName(*object, "GetName", kProxyGet, arrayOf({})).m_result), "flange");
    EXPECT_EQ(callByName(*object, "Name", kProxyCall, arrayOf({"x"})).m_code, 4U)
        << "a put row does not take method calls";
}

TEST(proxyObjectC, racingFirstCallsOfAClassShareOneMethodMap) {
    // The build runs this test in a process of its own, so these are the class's first calls:
    // every thread builds or finds the class's map at once (the race run checks the cache's
    // locking).
    constexpr int kThreads = 8;
    std::atomic<int> answered{0};
    // The vector has its full size before the threads start and each thread writes only its own
    // element, so no lock is needed. The elements are read after the joins.
    std::vector<const proxyMethodMapC*> maps(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&answered, &maps, i] {
            // Each thread makes an object of its own, so the threads meet only in what belongs to
            // the class.
            heldC<cadPartTestC> part;
            if (textOf(callByName(*part, "getname", kProxyCall, arrayOf({})).m_result) == "part") {
                ++answered;
            }
            // The object dies when the thread ends, so only a map kept for the class can still be
            // compared by address afterwards.
            maps[i] = &part->privatePart().ensureMethodMap(part->classInfo());
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(answered, kThreads);
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(maps[i], maps[0]) << "thread " << i << " got a map of its own";
    }
    // Equal pointers among the threads are not enough: the shared map must also be the one the
    // cache hands out for this class record.
    EXPECT_EQ(maps[0], proxyObjectCPrivateCache::methodMap(cadPartTestC::staticClassInfo()));
}

// A thread that takes an object's owner lock, records that it holds it and lets go again.
class lockContenderC {
public:
    explicit lockContenderC(proxyObjectC& object)
        : m_thread([this, &object] {
              object.lock();
              m_acquired = true;
              object.unlock();
          }) {}
    // The join waits until the contender has had the lock. A test must therefore give up its own
    // holds before the contender goes out of scope, or the destructor blocks. Declare the
    // contender after the object, so that it is destroyed first and its thread never outlives the
    // object.
    ~lockContenderC() { m_thread.join(); }

    // True once the contender held the lock; waits at most timeoutMs for it.
    bool acquiredWithin(int32_t timeoutMs) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!m_acquired && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The flag is read once more after the loop, so a lock taken right at the deadline still
        // counts.
        return m_acquired;
    }

private:
    // Must stay declared before m_thread. Members are initialised in the order of declaration, and
    // the thread may set the flag as soon as it starts.
    std::atomic<bool> m_acquired{false};
    std::thread m_thread;
};

// Used where the lock must stay out of reach, so the test waits this time in full on every run.
constexpr int32_t kShortWaitMs = 30;
// Used where the lock must be obtained. The wait ends as soon as that happens, so a large limit
// costs time only when the test fails.
constexpr int32_t kLongWaitMs = 10000;

TEST(proxyObjectC, ownerLockCountsTheHoldsOfItsOwner) {
    heldC<cadObjectTestC> object;
    object->lock();
    object->lock();
    object->lock();
    // Three holds are open when the contender starts. Two unlocks leave one, and only the third
    // lets it in.
    lockContenderC contender(*object);
    object->unlock();
    object->unlock();
    EXPECT_FALSE(contender.acquiredWithin(kShortWaitMs)) << "one hold is left";
    object->unlock();
    EXPECT_TRUE(contender.acquiredWithin(kLongWaitMs));
}

TEST(proxyObjectC, unlockFromAnotherThreadChangesNothing) {
    heldC<cadObjectTestC> object;
    object->lock();
    // Joined at once, so the foreign unlock is over before the contender tries the lock.
    std::thread([&] { object->unlock(); }).join();
    lockContenderC contender(*object);
    EXPECT_FALSE(contender.acquiredWithin(kShortWaitMs));
    object->unlock();
    EXPECT_TRUE(contender.acquiredWithin(kLongWaitMs));
}

TEST(proxyObjectC, anyThreadObjectNeverLocks) {
    heldC<cadObjectTestC> object;
    object->setAnyThread();
    EXPECT_TRUE(object->isLockFree());
    object->lock();
    // The contender gets through while this thread is still between lock and unlock, which shows
    // that lock takes nothing on such an object.
    lockContenderC contender(*object);
    EXPECT_TRUE(contender.acquiredWithin(kLongWaitMs));
    object->unlock();
}

TEST(proxyObjectC, threadAffinityFollowsTheBindingAndTheRows) {
    const uint64_t self = osCurrentThreadId();
    heldC<cadObjectTestC> bound;
    heldC<cadObjectTestC> freeThreaded;
    freeThreaded->setFreeThreaded();
    heldC<cadObjectTestC> anyThread;
    anyThread->setAnyThread();
    heldC<threadTestC> withAnyThreadRow;
    heldC<cadObjectTestC> moved;
    // The id is only stored and read back. No method is called by name on this object, so no
    // thread needs to have that id.
    moved->setCreatorThread(4711);
    struct caseS {
        const char* m_label;
        proxyObjectC& m_object;
        uint64_t m_expected;
    };
    // An affinity of 0 means the object is bound to no thread. For threadTestC the single
    // "Anywhere" row with kProxyAnyThread is enough, although its other rows lack the flag.
    const caseS cases[] = {
        {"bound to its creator", *bound, self},
        {"free-threaded", *freeThreaded, 0},
        {"any thread", *anyThread, 0},
        {"a class with a row that runs on any thread", *withAnyThreadRow, 0},
        {"another creator", *moved, 4711},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(c.m_object.threadAffinity(), c.m_expected) << c.m_label;
    }
    // Both settings answer affinity 0, but only setAnyThread also makes the object lock-free.
    EXPECT_FALSE(freeThreaded->isLockFree()) << "free-threaded objects still lock";
}

TEST(proxyObjectC, countsAndIdentitiesGoToTheOuterObjectWhenAggregated) {
    lifeCountsS counts;
    auto* outer = new countedObjectC(counts, "outerOnly");
    mzComPtrT<mzIUnknown> holdOuter(outer);
    auto* inner = new cadObjectTestC;
    inner->setOuterObject(outer);
    mzComPtrT<mzIDispatch> dispatch;
    ASSERT_EQ(inner->QueryInterface(mzComIIDs::mzIDispatch, dispatch), 0U);
    EXPECT_EQ(dispatch.get(), static_cast<mzIDispatch*>(inner)) << "mzIDispatch is its own";
    // The pointer received is the inner object's own, yet the reference taken with it is counted
    // on the outer one, which gives 1 + 1 + 1 = 3.
    EXPECT_EQ(outer->currentCount(), 3) << "the holder, the inner object's link, the query";
    mzComPtrT<mzIUnknown> unknown;
    ASSERT_EQ(inner->QueryInterface(mzComIIDs::mzIUnknown, unknown), 0U);
    // An aggregate has one mzIUnknown identity, so asking the inner object for it must lead to the
    // outer one.
    EXPECT_EQ(unknown.get(), static_cast<mzIUnknown*>(outer));
    EXPECT_EQ(inner->outerObject(), static_cast<mzIUnknown*>(outer));
    mzComPtrT<mzIUnknown> extra;
    EXPECT_EQ(inner->QueryInterface(mzIIDS("outerOnly"), extra), 0U) << "unknown identities";
    dispatch.reset();
    // Dropping the query's reference takes one off the outer count. The outer object lives on
    // through holdOuter and the other pointers.
    EXPECT_EQ(counts.m_alive, 1);
}

TEST(proxyObjectC, unknownIdentityLeavesTheCellAlone) {
    heldC<cadObjectTestC> object;
    lifeCountsS counts;
    // The cell is filled beforehand, because an empty one could not show whether the failed query
    // had cleared it.
    mzComPtrT<mzIUnknown> cell(new countedObjectC(counts));
    EXPECT_EQ(object->QueryInterface(mzIIDS("mzINothing"), cell), 1U);
    EXPECT_TRUE(cell.isValid());
}

TEST(proxyObjectC, lastReleaseDeletesTheObject) {
    auto* object = new cadObjectTestC;
    // A new object starts at count 0, so the first AddRef answers 1. A plain pointer is used
    // instead of heldC, whose own reference would shift the numbers.
    EXPECT_EQ(object->AddRef(), 1U);
    EXPECT_EQ(object->AddRef(), 2U);
    EXPECT_EQ(object->Release(), 1U);
    // The object is gone after this call, and the pointer must not be used again.
    EXPECT_EQ(object->Release(), 0U);
}

} // namespace
