// Tests of the safe-array conversions: reads stop at the first index outside the bounds with
// E_INVALIDARG after copying what came before, a null array is E_FAIL, and a fill leaves a
// locked array of exactly the values from lower bound 0 (null for none).

#include "runtime/com/safeArrayDoubles.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The status the call threw, or kOsOk when it threw nothing.
template <class F> osHResult thrownBy(F&& call) {
    // Only osAtlException is turned into a status. Another exception type passes through and fails
    // the test.
    try {
        call();
    } catch (const osAtlException& error) {
        return error.m_hr;
    }
    return kOsOk;
}

// The caller owns the array and has to destroy it or hand it to a fill that replaces it.
osSafeArrayS* safeArrayOf(int32_t lowerBound, std::initializer_list<double> values) {
    osSafeArrayS* array =
        osSafeArrayCreateVector(kOsVtR8, lowerBound, static_cast<uint32_t>(values.size()));
    // Elements are addressed in the array's own bounds: with lower bound 5, two values go to
    // indices 5 and 6.
    int32_t index = lowerBound;
    for (double value : values) {
        EXPECT_EQ(osSafeArrayPutElement(array, index++, value), kOsOk);
    }
    return array;
}

TEST(readSafeArrayDoubles, readsFromTheLowerBoundAndStopsAtTheFirstIndexOutside) {
    osSafeArrayS* array = safeArrayOf(5, {1.5, 2.5});
    // The bounds are 5 to 6, so reading three values fails at index 7. The -1 marks the slot that
    // must stay unwritten.
    double out[3] = {0, 0, -1};
    EXPECT_EQ(thrownBy([&] { readSafeArrayDoubles(array, 3, out); }), kOsInvalidArg);
    EXPECT_EQ(out[0], 1.5);
    EXPECT_EQ(out[1], 2.5) << "both values were copied before the throw";
    EXPECT_EQ(out[2], -1) << "nothing was written beyond";

    std::array<double, 2> two{};
    // The count comes from the size of the std::array, here 2, which matches the bounds exactly.
    EXPECT_EQ(thrownBy([&] { readSafeArrayDoubles(array, two); }), kOsOk);
    EXPECT_EQ(two, (std::array<double, 2>{1.5, 2.5}));
    EXPECT_EQ(osSafeArrayDestroy(array), kOsOk);

    EXPECT_EQ(thrownBy([&] { readSafeArrayDoubles(nullptr, 1, out); }), kOsFail);
}

TEST(fillSafeArrayDoubles, replacesTheArrayByALockedOneOfTheValuesFromZero) {
    // Arrays are counted against this starting value, so arrays left by other tests do not matter.
    const int32_t live = osLiveSafeArrays();
    osSafeArrayS* array = safeArrayOf(3, {9, 9, 9, 9});
    ASSERT_EQ(osSafeArrayLock(array), kOsOk) << "as a filled array is handed back";
    const double values[] = {1, 2, 3};
    EXPECT_EQ(thrownBy([&] { fillSafeArrayDoubles(values, 3, &array); }), kOsOk);
    ASSERT_NE(array, nullptr);
    int32_t lower = -1;
    int32_t upper = -1;
    EXPECT_EQ(osSafeArrayGetLBound(array, 1, &lower), kOsOk);
    EXPECT_EQ(osSafeArrayGetUBound(array, 1, &upper), kOsOk);
    EXPECT_EQ(lower, 0);
    // The upper bound is inclusive: three values from 0 end at 2.
    EXPECT_EQ(upper, 2);
    EXPECT_EQ(osSafeArrayLockCount(array), 1);
    std::array<double, 3> read{};
    readSafeArrayDoubles(array, read);
    EXPECT_EQ(read, (std::array<double, 3>{1, 2, 3}));
    // One more than at the start, not two: the old array went away although it was locked.
    EXPECT_EQ(osLiveSafeArrays(), live + 1) << "the old array was destroyed";

    // The array passed in still carries the lock of the previous fill. With no values it is
    // destroyed and the pointer cleared.
    EXPECT_EQ(thrownBy([&] { fillSafeArrayDoubles(values, 0, &array); }), kOsOk);
    EXPECT_EQ(array, nullptr) << "no values: no array";
    EXPECT_EQ(osLiveSafeArrays(), live);

    osSafeArrayS* unlocked = safeArrayOf(0, {7});
    EXPECT_EQ(thrownBy([&] { fillSafeArrayDoubles(values, 1, &unlocked); }), kOsOk);
    double first = 0;
    EXPECT_EQ(osSafeArrayGetElement(unlocked, 0, &first), kOsOk);
    // Appending would have left the old 7 at index 0.
    EXPECT_EQ(first, 1) << "an array handed in unlocked is replaced too, not appended to";
    // The fill returned the array with one lock held, which is given back before the array is
    // destroyed.
    EXPECT_EQ(osSafeArrayUnlock(unlocked), kOsOk);
    EXPECT_EQ(osSafeArrayDestroy(unlocked), kOsOk);
    EXPECT_EQ(osLiveSafeArrays(), live);
}

} // namespace
