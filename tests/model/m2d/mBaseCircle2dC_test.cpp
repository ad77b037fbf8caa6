// Tests of the circle: length, box, the 73-point closed polyline, scaling of centre and radius,
// a placement that keeps the radius, and the ends and reversal that a circle does not have.

#include "model/m2d/mBaseCircle2dC.h"

#include "m2dTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace m2dTestSupport;

using mBaseCircle2dCTest = metaTreeTestC;

// The view has the base type, so these calls reach the circle's own code through the CIRCLE
// keyword. The count of 73 is 72 steps of 5 degrees plus the closing point, which makes index 18
// the 90 degree point (2, 4) and index 72 the start again.
TEST_F(mBaseCircle2dCTest, measuresBoxesAndSamplesTheWholeTurn) {
    metaObjectC tree = parsed("CIRCLE(POINT(2 3) RAD(1))");
    mBaseShape2dC circle(tree.getNodeHandle(), 0);
    EXPECT_DOUBLE_EQ(circle.getLength(), 2.0 * kPi);
    vec2d min;
    vec2d max;
    ASSERT_EQ(circle.getBoundingBox(&min, &max), 1);
    EXPECT_EQ(min, vec2d(1.0, 2.0));
    EXPECT_EQ(max, vec2d(3.0, 4.0));

    mPointList2dT points;
    ASSERT_EQ(circle.appendPoints(points, 0.0), 73);
    EXPECT_TRUE(near(points.at(0), vec2d(3.0, 3.0)));
    EXPECT_TRUE(near(points.at(18), vec2d(2.0, 4.0), 1e-9));
    EXPECT_TRUE(near(points.at(72), vec2d(3.0, 3.0))) << "closes on the first point";
    EXPECT_EQ(circle.appendPoints(points, -1.0), 73) << "a negative step uses the default";
    // A step of 7.0 is more than a whole turn of about 6.283, so the start sample at angle 0 is
    // the one point left. The 73 points of the call before are replaced, not added to.
    ASSERT_EQ(circle.appendPoints(points, 7.0), 1) << "a step of a whole turn or more";
    EXPECT_TRUE(near(points.at(0), vec2d(3.0, 3.0)));
}

TEST_F(mBaseCircle2dCTest, scaleMovesCentreAndRadiusWhileTransformKeepsTheRadius) {
    metaObjectC tree = parsed("CIRCLE(POINT(2 3) RAD(1))");
    mBaseShape2dC circle(tree.getNodeHandle(), 0);
    EXPECT_EQ(circle.scale(2.0), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "CIRCLE(POINT(4.0 6.0) RAD(2.0))");

    // The linear part doubles lengths, yet transform carries just the centre through the matrix:
    // (4, 6) becomes (8, 12) while RAD stays at the 2.0 that scale wrote.
    mat3x3d doubling = identity3();
    doubling.m[0][0] = doubling.m[1][1] = 2.0;
    EXPECT_EQ(circle.transform(doubling), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "CIRCLE(POINT(8.0 12.0) RAD(2.0))");
}

TEST_F(mBaseCircle2dCTest, hasNoEndsToSetOrSwap) {
    metaObjectC tree = parsed("CIRCLE(POINT(2 3) RAD(1))");
    mBaseShape2dC circle(tree.getNodeHandle(), 0);
    EXPECT_EQ(circle.reverse(), 0);
    EXPECT_EQ(circle.setStartEnd(vec2d(), vec2d(1.0, 1.0)), 0);
    // Written coordinates render with a decimal, as in 4.0, so the plain "2 3" also shows that the
    // refused calls did not rewrite the node.
    EXPECT_EQ(rendered(tree.getNodeHandle()), "CIRCLE(POINT(2 3) RAD(1))");

    metaObjectC empty = parsed("CIRCLE()");
    // Reading a missing child appends it empty. The radius is asked for before the centre, which
    // is why RAD() precedes POINT() in the rendering below.
    EXPECT_EQ(mBaseCircle2dC(empty.getNodeHandle(), 0).getRadius(), 0.0);
    // Starts away from zero, so that the origin found afterwards must have been written by
    // getPoint.
    vec2d center(9.0);
    mBaseShape2dC(empty.getNodeHandle(), 0).getPoint(&center);
    EXPECT_EQ(center, vec2d());
    EXPECT_EQ(rendered(empty.getNodeHandle()), "CIRCLE(RAD() POINT())");
}

} // namespace
