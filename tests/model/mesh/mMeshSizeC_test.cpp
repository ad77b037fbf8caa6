// Tests of the size box: the union of two boxes, where an absent box (no corner, a malformed one,
// the empty box) contributes nothing, and the transform that leaves such a box as it is.

#include "model/mesh/mMeshSizeC.h"

#include "meshTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using meshTestSupport::near;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

// The tests merge and move size boxes held in parsed trees. A box takes part only if both corners
// are well formed and the lower one does not lie above the upper; any other box counts as absent.
// An absent box must neither widen another one nor be turned into a real box by a transform.
class mMeshSizeCTest : public metaTestSupport::metaTreeTestC {};

TEST_F(mMeshSizeCTest, mergeWidensByPresentBoxesOnly) {
    struct caseS {
        const char* label;
        const char* self;
        const char* other;
        vec3d low;
        vec3d high;
    };
    const char* const given = "MESHSIZE(MINPK(1 2 3) MAXPK(4 5 6))";
    // Merging takes the smaller lower and the larger upper value on each axis: (0, 3, 0) with (1,
    // 2, 3) gives (0, 2, 0), and (2, 9, 2) with (4, 5, 6) gives (4, 9, 6). One malformed corner
    // rules out the whole box, so the good (9 9 9) beside it does not widen the result.
    const caseS cases[] = {
        {"no corners here", "MESHSIZE()", given, vec3d(1, 2, 3), vec3d(4, 5, 6)},
        {"the empty box here", "MESHSIZE(MINPK(1e10 1e10 1e10) MAXPK(-1e10 -1e10 -1e10))", given,
         vec3d(1, 2, 3), vec3d(4, 5, 6)},
        {"two boxes", "MESHSIZE(MINPK(0 3 0) MAXPK(2 9 2))", given, vec3d(0, 2, 0), vec3d(4, 9, 6)},
        {"an other without corners", given, "MESHSIZE()", vec3d(1, 2, 3), vec3d(4, 5, 6)},
        {"an other with a malformed corner", given, "MESHSIZE(MINPK(-5 -5) MAXPK(9 9 9))",
         vec3d(1, 2, 3), vec3d(4, 5, 6)},
    };
    for (const caseS& c : cases) {
        metaObjectC self = parsed(c.self);
        metaObjectC other = parsed(c.other);
        // The other box is only read, so merging must not add corners to an empty "MESHSIZE()".
        const std::string otherBefore = rendered(other.getNodeHandle());
        mMeshSizeC box(self.getNodeHandle(), 0);
        box.merge(mMeshSizeC(other.getNodeHandle(), 0));
        EXPECT_TRUE(near(box.minPoint(), c.low)) << c.label;
        EXPECT_TRUE(near(box.maxPoint(), c.high)) << c.label;
        EXPECT_EQ(rendered(other.getNodeHandle()), otherBefore) << c.label;
    }
}

TEST_F(mMeshSizeCTest, transformLeavesAnAbsentBoxAsItIs) {
    const char* const boxes[] = {
        "MESHSIZE()",
        "MESHSIZE(MINPK(1e10 1e10 1e10) MAXPK(-1e10 -1e10 -1e10))",
        "MESHSIZE(MINPK(0 0) MAXPK(1 1 1))",
    };
    matrixC4x4<double> shift = matrixC4x4<double>::identity();
    shift.m[3][0] = 5.0;
    for (const char* text : boxes) {
        metaObjectC tree = parsed(text);
        mMeshSizeC(tree.getNodeHandle(), 0).transform(shift);
        // The expected text is rendered from a second parse, so the way numbers such as 1e10 are
        // printed cannot cause a difference.
        EXPECT_EQ(rendered(tree.getNodeHandle()), rendered(parsed(text).getNodeHandle())) << text;
    }
    metaObjectC tree = parsed("MESHSIZE(MINPK(0 0 0) MAXPK(1 1 1))");
    mMeshSizeC box(tree.getNodeHandle(), 0);
    // A present box moves with both corners: 5 is added to x only.
    box.transform(shift);
    EXPECT_TRUE(near(box.minPoint(), vec3d(5, 0, 0)));
    EXPECT_TRUE(near(box.maxPoint(), vec3d(6, 1, 1)));
}

} // namespace
