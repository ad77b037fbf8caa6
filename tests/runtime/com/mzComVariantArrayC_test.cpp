// Tests of variant arrays and their element references over the core library stand-in: an
// array without handle, writing through an element reference, and copies.

#include "runtime/com/mzComVariantArrayC.h"

#include <gtest/gtest.h>

#include "dispatchTestSupport.h"
#include "kivoCoreTestAccess.h"

namespace {

using dispatchTestSupport::arrayOf;
using dispatchTestSupport::intOf;
using dispatchTestSupport::textOf;

TEST(mzComVariantArrayC, arrayWithoutHandleCountsZeroAndResizeMakesIt) {
    mzComVariantArrayC array;
    const mzComVariantArrayC taker(std::move(array));
    ASSERT_EQ(array.handle(), 0U);
    EXPECT_EQ(array.count(), 0);
    EXPECT_EQ(array.append(mzComVariantC(1)), 1U) << "nothing to append to";
    EXPECT_TRUE(array[0].isEmpty()) << "no element to read";

    EXPECT_EQ(array.resize(3), 0U);
    EXPECT_NE(array.handle(), 0U);
    EXPECT_EQ(array.count(), 3);
    EXPECT_TRUE(array[2].isEmpty()) << "new elements are empty";
}

TEST(mzComVariantArrayC, elementWrittenThroughItsReferenceReadsBack) {
    mzComVariantArrayC array = arrayOf({1, 2, 3});
    mzComVariantRefC element = array[1];
    EXPECT_EQ(intOf(element), 2) << "a reference reads as its element";

    element = mzComVariantC("two");
    EXPECT_EQ(textOf(element), "two") << "the reference holds a fresh copy";
    EXPECT_EQ(textOf(array[1]), "two") << "and the array holds the new value";

    array[2] = 30;
    EXPECT_EQ(intOf(array[2]), 30);
    array[0] = array[2];
    EXPECT_EQ(intOf(array[0]), 30);

    element = mzComVariantC::adoptHandle(0);
    EXPECT_EQ(textOf(array[1]), "two") << "a variant without handle writes nothing";

    array[7] = 1;
    EXPECT_EQ(array.count(), 3) << "an index outside the array writes nothing";
}

TEST(mzComVariantArrayC, copiesAreIndependent) {
    const uint64_t live = kivoCoreTestAccess::variantStats().liveArrays;
    {
        mzComVariantArrayC first = arrayOf({"a"});
        mzComVariantArrayC second(first);
        second[0] = "b";
        EXPECT_EQ(textOf(first[0]), "a");

        mzComVariantArrayC moved(std::move(second));
        second = first;
        EXPECT_EQ(textOf(second[0]), "a") << "assigning to a moved-from array copies";

        const mzComVariantC inVariant(first);
        mzComVariantArrayC back;
        ASSERT_EQ(inVariant.getArray(&back), 0U);
        back[0] = "changed";
        EXPECT_EQ(textOf(first[0]), "a") << "a variant holds its own copy of the array";
        EXPECT_EQ(back.count(), 1);
    }
    EXPECT_EQ(kivoCoreTestAccess::variantStats().liveArrays, live);
}

} // namespace
