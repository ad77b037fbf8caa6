// Tests of component objects: the final release, aggregation into an outer object, the
// single setting of the outer object, and what QueryInterface answers.
#include "runtime/com/mzComBaseC.h"

#include <gtest/gtest.h>

#include "comTestObjects.h"
#include "runtime/com/mzComPtrT.h"

namespace {

// Counted test objects are driven through raw pointers and through mzComPtrT, while a lifeCountsS
// record tells when each one is torn down and destroyed. Raw pointers serve where the exact
// results of AddRef and Release matter: a new object starts at count 0, so its first AddRef
// answers 1. Once an object has an outer object, its counting and its queries are answered there,
// and its own count stays at 0. Each counts record is declared before the objects that report into
// it, so it outlives them.
TEST(mzComBaseC, releaseFromOneRunsTheFinalReleaseOnce) {
    lifeCountsS counts;
    auto* object = new countedObjectC(counts);
    int32_t countDuringTearDown = -1;
    object->m_onFinalRelease = [&countDuringTearDown](countedObjectC& self) {
        countDuringTearDown = self.currentCount();
        self.AddRef();
        // The pair moves the count 1 to 2 and back to 1. Reaching 0 is what starts a tear-down, so
        // a count resting at 1 lets code in the final release take and drop references freely.
        self.Release(); // back to 1: must not start a second tear-down
    };
    EXPECT_EQ(object->AddRef(), 1U);
    EXPECT_EQ(object->AddRef(), 2U);
    EXPECT_EQ(object->Release(), 1U);
    EXPECT_EQ(counts.m_finalReleases, 0);

    EXPECT_EQ(object->Release(), 0U);
    EXPECT_EQ(countDuringTearDown, 1) << "the count stays at 1 while the object is torn down";
    EXPECT_EQ(counts.m_finalReleases, 1);
    EXPECT_EQ(counts.m_destroyed, 1);
    EXPECT_EQ(counts.m_alive, 0);
}

TEST(mzComBaseC, anAggregatedObjectForwardsAllThreeOperationsToItsOuterObject) {
    lifeCountsS counts;
    mzComPtrT<mzIUnknown> outer(new countedObjectC(counts, "outerOnlyI"));
    auto* outerObject = static_cast<countedObjectC*>(outer.get());
    // The outer object owns its inner part directly; the inner one's own count never moves.
    auto* inner = new countedObjectC(counts);
    ASSERT_TRUE(inner->setOuter(outer.get()));
    EXPECT_TRUE(inner->hasOuter());
    EXPECT_EQ(inner->controllingUnknown(), outer.get());

    {
        mzComPtrT<mzIUnknown> unknown;
        ASSERT_EQ(inner->QueryInterface(mzComIIDs::mzIUnknown, unknown), 0U);
        EXPECT_EQ(unknown.get(), outer.get()) << "mzIUnknown answers the outer object";
        mzComPtrT<mzIUnknown> outerOnly;
        ASSERT_EQ(inner->QueryInterface(mzIIDS("outerOnlyI"), outerOnly), 0U);
        EXPECT_EQ(outerOnly.get(), outer.get()) << "other identities go to the outer object";
        // Three references: outer, unknown and outerOnly. Both queries went through the inner
        // object, yet they counted on the outer one.
        EXPECT_EQ(outerObject->currentCount(), 3);
    }
    // The result is the outer object's count, 1 to 2, not the inner one's.
    EXPECT_EQ(inner->AddRef(), 2U);
    EXPECT_EQ(outerObject->currentCount(), 2);
    EXPECT_EQ(inner->Release(), 1U);
    EXPECT_EQ(outerObject->currentCount(), 1);
    EXPECT_EQ(inner->currentCount(), 0);
    // The inner count never left 0, so no Release can end this object; its owner deletes it
    // directly.
    delete inner;
}

TEST(mzComBaseC, theOuterObjectIsSetOnlyOnce) {
    lifeCountsS counts;
    mzComPtrT<mzIUnknown> first(new countedObjectC(counts));
    mzComPtrT<mzIUnknown> second(new countedObjectC(counts));
    countedObjectC inner(counts);
    EXPECT_FALSE(inner.hasOuter());
    EXPECT_EQ(inner.controllingUnknown(), static_cast<mzIUnknown*>(&inner));
    EXPECT_TRUE(inner.setOuter(first.get()));
    // The refused call must leave the first outer object in place, which the next check confirms.
    EXPECT_FALSE(inner.setOuter(second.get()));
    EXPECT_EQ(inner.controllingUnknown(), first.get());
}

TEST(mzComBaseC, answersOnlyMzIUnknownOfItsOwn) {
    lifeCountsS counts;
    mzComPtrT<mzIUnknown> object(new countedObjectC(counts));
    mzComPtrT<mzIUnknown> held(new countedObjectC(counts));
    mzComPtrT<mzIUnknown> cell = held;

    EXPECT_EQ(object->QueryInterface(mzIIDS("mzIDispatch"), cell), 1U);
    EXPECT_EQ(cell.get(), held.get()) << "a refused query leaves the cell untouched";
    // The same identity in capitals is accepted, so identities compare without regard to case.
    EXPECT_EQ(object->QueryInterface(mzIIDS("MZIUNKNOWN"), cell), 0U);
    EXPECT_EQ(cell.get(), object.get()) << "the cell's old object was replaced";
    EXPECT_EQ(counts.m_alive, 2);
}

TEST(mzComBaseC, internalReleaseCanKeepTheObjectAliveAtZero) {
    lifeCountsS counts;
    auto* object = new countedObjectC(counts);
    object->AddRef();
    // The count goes from 1 to 0, but the true argument holds back both the final release and the
    // delete, so the pointer stays usable and can be counted up again.
    EXPECT_EQ(object->internalRelease(true), 0U);
    EXPECT_EQ(counts.m_alive, 1);
    EXPECT_EQ(counts.m_finalReleases, 0);
    object->AddRef();
    // With false the same step to 0 destroys the object; the pointer must not be used after this.
    EXPECT_EQ(object->internalRelease(false), 0U);
    EXPECT_EQ(counts.m_alive, 0);
}

} // namespace
