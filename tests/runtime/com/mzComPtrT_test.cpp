// Tests of counted interface pointers: counts under copy, assignment and query, and the
// release of one cell by two threads at once.
#include "runtime/com/mzComPtrT.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "comTestObjects.h"
#include "runtime/com/mzComExceptionC.h"

namespace {

TEST(mzComPtrT, copiesAndAssignmentsKeepTheCountsRight) {
    // Declared before the cells, so that it still exists when the objects report their destruction
    // to it.
    lifeCountsS counts;
    auto* object = new countedObjectC(counts);
    {
        mzComPtrT<mzIUnknown> first(object);
        EXPECT_EQ(object->currentCount(), 1);
        mzComPtrT<mzIUnknown> second = first;
        EXPECT_EQ(object->currentCount(), 2);
        // The alias makes this a self-assignment that the compiler does not recognize and warn
        // about.
        const mzComPtrT<mzIUnknown>& alias = second;
        second = alias;
        EXPECT_EQ(object->currentCount(), 2) << "assigning a cell to itself";
        second = object;
        EXPECT_EQ(object->currentCount(), 2) << "assigning the pointer the cell holds";
        // A move changes the owner and not the count: second is empty, moved holds its reference,
        // and first still has its own, so the count stays 2.
        mzComPtrT<mzIUnknown> moved = std::move(second);
        EXPECT_FALSE(second.isValid());
        EXPECT_EQ(object->currentCount(), 2);
        moved = nullptr;
        EXPECT_EQ(object->currentCount(), 1);
        // reset() returns the count that is left after its release, so 0 means either that the
        // object is gone or that the cell was empty.
        EXPECT_EQ(first.reset(), 0U) << "the last reference goes";
        EXPECT_EQ(first.reset(), 0U) << "an empty cell releases nothing";
    }
    EXPECT_EQ(counts.m_alive, 0);
    EXPECT_EQ(counts.m_destroyed, 1);
}

TEST(mzComPtrT, queryingAnotherInterfaceLeavesTheCellEmptyOnRefusal) {
    lifeCountsS counts;
    mzComPtrT<mzIException> error;
    makeException(error, u"source", u"description");
    const mzComPtrT<mzIUnknown> errorAsUnknown(error);
    ASSERT_TRUE(errorAsUnknown.isValid());

    // The query back from the general interface must give the very pointer it started from.
    const mzComPtrT<mzIException> back(errorAsUnknown);
    EXPECT_EQ(back.get(), error.get());

    const mzComPtrT<mzIUnknown> plain(new countedObjectC(counts));
    const mzComPtrT<mzIException> refused(plain);
    EXPECT_FALSE(refused.isValid());
    // The braces matter: with round brackets the line would declare a function instead of a
    // pointer.
    const mzComPtrT<mzIException> fromNull{mzComPtrT<mzIUnknown>()};
    EXPECT_FALSE(fromNull.isValid());

    // A second owner of the exception. When the refused query empties it, error still keeps the
    // object alive, so the next query can succeed.
    mzComPtrT<mzIException> existing = error;
    existing.queryFrom(plain);
    EXPECT_FALSE(existing.isValid()) << "assignment by query empties the cell on refusal";
    existing.queryFrom(errorAsUnknown);
    EXPECT_EQ(existing.get(), error.get());
}

TEST(mzComPtrT, twoThreadsResettingOneCellReleaseItOnce) {
    constexpr int kRounds = 2000;
    lifeCountsS counts;
    for (int round = 0; round < kRounds; ++round) {
        auto* object = new countedObjectC(counts);
        // Keeps the object alive through the race. The thread that really releases shared
        // therefore gets 1 back, and the one that finds the cell empty gets 0, which tells the two
        // apart.
        mzComPtrT<mzIUnknown> keeper(object);
        mzComPtrT<mzIUnknown> shared(object);
        // Each thread counts itself in and spins until both are there, so the two resets start as
        // close together as possible.
        std::atomic<int> ready{0};
        std::atomic<int> releases{0};
        auto resetShared = [&] {
            ready.fetch_add(1);
            while (ready.load() < 2) {
            }
            if (shared.reset() != 0) {
                releases.fetch_add(1);
            }
        };
        std::thread a(resetShared);
        std::thread b(resetShared);
        a.join();
        b.join();
        // Two releases would mean that both threads took the same pointer out of the cell, and
        // none that the reference was lost.
        ASSERT_EQ(releases.load(), 1) << "round " << round;
        ASSERT_EQ(object->currentCount(), 1) << "round " << round;
    }
    EXPECT_EQ(counts.m_alive, 0);
}

TEST(mzComPtrT, racingAssignmentsAndResetsLoseAndDoubleReleaseNothing) {
    lifeCountsS counts;
    std::vector<mzComPtrT<mzIUnknown>> objects;
    for (int i = 0; i < 4; ++i) {
        objects.emplace_back(new countedObjectC(counts));
    }
    mzComPtrT<mzIUnknown> shared;
    // Assignments replace what the cell holds while resets empty it, so the same old pointer may
    // be wanted by several calls at once.
    raceOnOnePointer(
        objects.size(), [&](size_t i) { shared = objects[i].get(); }, [&] { shared.reset(); });
    // The race may end with an object in the cell. Emptying it leaves the vector as the only
    // owner, so each count must be exactly 1.
    shared.reset();
    for (const auto& object : objects) {
        // The cast is valid because each object in the vector was created as a countedObjectC.
        EXPECT_EQ(static_cast<countedObjectC*>(object.get())->currentCount(), 1);
    }
}

} // namespace
