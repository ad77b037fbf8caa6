// The exchange layer's safe-array fillers: each replaces the array it is given (the old one is
// destroyed) by a locked array of its 16, 2 or 3 values in index order from lower bound 0.

#include "link/safeArrayFillers.h"

#include "runtime/com/safeArrayDoubles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

// One table drives three fillers: each case makes an array with bounds no filler would produce,
// hands it over, and reads the result back through valuesOf. That helper checks both bound calls
// and the lower bound before it copies the doubles into a vector for comparison. The test owns the
// array it gets back and must unlock it before destroying it.
std::vector<double> valuesOf(osSafeArrayS* array) {
    int32_t lower = -1;
    int32_t upper = -1;
    EXPECT_EQ(osSafeArrayGetLBound(array, 1, &lower), kOsOk);
    EXPECT_EQ(osSafeArrayGetUBound(array, 1, &upper), kOsOk);
    EXPECT_EQ(lower, 0);
    // The upper bound is inclusive: bounds 0 and 2 of the 3D case give 2 - 0 + 1 = 3 elements.
    std::vector<double> values(static_cast<size_t>(upper - lower + 1));
    readSafeArrayDoubles(array, static_cast<uint32_t>(values.size()), values.data());
    return values;
}

TEST(safeArrayFillers, eachFormReplacesTheArrayByItsValuesInIndexOrder) {
    const double matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
    const double planar[2] = {2.5, -1};
    const double spatial[3] = {0.5, 1.5, 2.5};
    const struct {
        const char* label;
        std::function<void(osSafeArrayS**)> fill;
        std::vector<double> values;
    } cases[] = {
        {"matrix", [&](osSafeArrayS** a) { KivoCadXchg::fillMatrixSafeArray(matrix, a); },
         std::vector<double>(std::begin(matrix), std::end(matrix))},
        {"2D vector",
         [&](osSafeArrayS** a) { KivoCadXchg::fillVector2dSafeArray(planar, a); },
         {2.5, -1}},
        {"3D vector",
         [&](osSafeArrayS** a) { KivoCadXchg::fillVector3dSafeArray(spatial, a); },
         {0.5, 1.5, 2.5}},
    };
    for (const auto& c : cases) {
        const int32_t live = osLiveSafeArrays();
        // Its bounds run from 4 to 8, so a filler that kept this array would fail the lower bound
        // check in valuesOf.
        osSafeArrayS* array = osSafeArrayCreateVector(kOsVtR8, 4, 5); // an older, longer one
        c.fill(&array);
        ASSERT_NE(array, nullptr) << c.label;
        EXPECT_EQ(valuesOf(array), c.values) << c.label;
        // live was read before the old array was made, so an old array left alive would give live
        // + 2.
        EXPECT_EQ(osLiveSafeArrays(), live + 1) << c.label << ": the old array is gone";
        EXPECT_EQ(osSafeArrayUnlock(array), kOsOk) << c.label << ": handed back locked";
        EXPECT_EQ(osSafeArrayDestroy(array), kOsOk) << c.label;
    }
}

} // namespace
