// Tests of the owning object pointer (and ProxyPtrT, the same reference): one reference however
// often an object is assigned, counts after copy, reassignment, move and destruction,
// conversions between pointer types, and threads assigning one pointer at once.
#include "runtime/com/mzComObjPtrT.h"

#include <gtest/gtest.h>

#include <thread>
#include <type_traits>
#include <vector>

#include "comTestObjects.h"

namespace {

// Adds nothing to its base; it exists so that pointers to two related types can be converted into
// each other.
class derivedObjectC : public countedObjectC {
public:
    using countedObjectC::countedObjectC;
};

static_assert(std::is_convertible_v<mzComObjPtrT<derivedObjectC>, mzComObjPtrT<countedObjectC>>,
              "a pointer to a derived object converts to a pointer to its base");
static_assert(!std::is_convertible_v<mzComObjPtrT<countedObjectC>, mzComObjPtrT<derivedObjectC>>,
              "a pointer to a base never converts to a pointer to a derived object");
// The two names are one type, so what either suite below proves holds for both.
static_assert(std::is_same_v<ProxyPtrT<countedObjectC>, mzComObjPtrT<countedObjectC>>);

TEST(mzComObjPtrT, holdsOneReferenceHoweverOftenItIsAssigned) {
    lifeCountsS counts;
    // This plain pointer owns nothing. It serves to read the count and may be used only while a
    // smart pointer still holds the object.
    auto* object = new derivedObjectC(counts);
    mzComObjPtrT<derivedObjectC> pointer(object);
    pointer = object;
    pointer = object;
    EXPECT_EQ(object->currentCount(), 1);

    // The converting copy takes a reference of its own, so the count goes from 1 to 2 and emptying
    // base later brings it back to 1.
    mzComObjPtrT<countedObjectC> base = pointer;
    EXPECT_EQ(object->currentCount(), 2);
    EXPECT_EQ(base.get(), object);
    base = nullptr;
    EXPECT_FALSE(base);
    EXPECT_EQ(object->currentCount(), 1);

    // From here on object points to freed memory, so the test reads counts instead of the object.
    pointer = nullptr;
    EXPECT_FALSE(pointer);
    EXPECT_EQ(counts.m_alive, 0) << "assigning null released the object";
}

TEST(mzComObjPtrT, threadsAssigningOnePointerKeepEveryReferenceAccountedFor) {
    lifeCountsS counts;
    std::vector<mzComObjPtrT<countedObjectC>> objects;
    for (int i = 0; i < 3; ++i) {
        objects.emplace_back(new countedObjectC(counts));
    }
    mzComObjPtrT<countedObjectC> shared;
    raceOnOnePointer(
        objects.size(), [&](size_t i) { shared = objects[i].get(); }, [&] { shared.release(); });
    // The vector holds one reference to each object, so count - 1 is what shared holds. If shared
    // ended with the second object, the counts are 1, 2, 1 and the sum is 1; if it ended empty,
    // they are 1, 1, 1 and the sum is 0.
    int32_t heldByShared = 0;
    for (const auto& object : objects) {
        const int32_t count = object->currentCount();
        EXPECT_TRUE(count == 1 || count == 2) << count;
        heldByShared += count - 1;
    }
    EXPECT_EQ(heldByShared, shared ? 1 : 0);
    shared.release();
    objects.clear();
    EXPECT_EQ(counts.m_alive, 0);
}

TEST(ProxyPtrT, countsFollowCopiesReassignmentsMovesAndDestruction) {
    lifeCountsS counts;
    auto* first = new countedObjectC(counts);
    auto* second = new countedObjectC(counts);
    ProxyPtrT<countedObjectC> holder(first);
    {
        ProxyPtrT<countedObjectC> copy(holder);
        EXPECT_EQ(first->currentCount(), 2) << "a copy adds a reference";
        copy = holder;
        EXPECT_EQ(first->currentCount(), 2) << "assigning the object it holds changes nothing";
        EXPECT_EQ(copy.get(), first);
        // The temporary holds second only until the end of the statement, so the count read
        // afterwards is 1, the one reference in copy.
        copy = ProxyPtrT<countedObjectC>(second);
        EXPECT_EQ(first->currentCount(), 1) << "reassignment released the old object";
        EXPECT_EQ(second->currentCount(), 1);
        // The block ends with moved as the only owner of second, so leaving it destroys that
        // object while holder keeps first alive.
        ProxyPtrT<countedObjectC> moved(std::move(copy));
        EXPECT_FALSE(copy) << "a move leaves the source empty";
        EXPECT_EQ(second->currentCount(), 1) << "a move takes the reference over";
    }
    EXPECT_EQ(counts.m_alive, 1) << "destroying the last reference released the second object";
    holder = ProxyPtrT<countedObjectC>();
    EXPECT_EQ(counts.m_alive, 0);
}

TEST(ProxyPtrT, twoThreadsStoringIntoOneReferenceLoseAndLeakNothing) {
    lifeCountsS counts;
    const ProxyPtrT<countedObjectC> left(new countedObjectC(counts));
    const ProxyPtrT<countedObjectC> right(new countedObjectC(counts));
    ProxyPtrT<countedObjectC> shared;
    // shared keeps the object of the round before, so the stores must also release an old
    // reference while they race.
    for (int round = 0; round < 200; ++round) {
        std::thread a([&] { shared = left; });
        std::thread b([&] { shared = right; });
        a.join();
        b.join();
        ASSERT_TRUE(shared.get() == left.get() || shared.get() == right.get());
        // left and right hold one reference each and shared holds one, which makes 3. A lost
        // reference would give 2, a leaked one 4.
        const int32_t total = left->currentCount() + right->currentCount();
        ASSERT_EQ(total, 3) << "exactly one stored reference besides the two owners";
    }
    shared = ProxyPtrT<countedObjectC>();
    EXPECT_EQ(left->currentCount(), 1);
    EXPECT_EQ(right->currentCount(), 1);
}

} // namespace
