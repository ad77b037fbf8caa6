// Tests of the point shape: no length, a box and a polyline of its one point, no ends, and the
// placement of its first child whatever its keyword while scaling works on its POINT.

#include "model/m2d/mBasePoint2dC.h"

#include "m2dTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace m2dTestSupport;

using mBasePoint2dCTest = metaTreeTestC;

TEST_F(mBasePoint2dCTest, isItsOnePointWithoutLengthOrEnds) {
    metaObjectC tree = parsed("SPOINT(POINT(1 2))");
    mBaseShape2dC point(tree.getNodeHandle(), 0);
    EXPECT_EQ(point.getLength(), 0.0);
    vec2d min;
    vec2d max;
    ASSERT_EQ(point.getBoundingBox(&min, &max), 1);
    EXPECT_EQ(min, vec2d(1.0, 2.0));
    EXPECT_EQ(max, vec2d(1.0, 2.0));
    mPointList2dT points;
    points.append(vec2d(9.0));
    EXPECT_EQ(point.appendPoints(points, 0.0), 1);
    ASSERT_EQ(points.count(), 1u);
    EXPECT_EQ(points.at(0), vec2d(1.0, 2.0));
    EXPECT_EQ(point.reverse(), 0);
    EXPECT_EQ(point.setStartEnd(vec2d(), vec2d()), 0);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "SPOINT(POINT(1 2))");
}

TEST_F(mBasePoint2dCTest, transformTakesTheFirstChildAndScaleThePoint) {
    metaObjectC tree = parsed("SPOINT(OTHER(1 1) POINT(5 5))");
    mBaseShape2dC point(tree.getNodeHandle(), 0);
    EXPECT_EQ(point.transform(translation3(1.0, 2.0)), 1);
    EXPECT_EQ(point.scale(2.0), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "SPOINT(OTHER(2.0 3.0) POINT(10.0 10.0))");

    metaObjectC empty = parsed("SPOINT()");
    EXPECT_EQ(mBaseShape2dC(empty.getNodeHandle(), 0).transform(translation3(1.0, 2.0)), 1);
    EXPECT_EQ(rendered(empty.getNodeHandle()), "SPOINT()") << "no child, nothing written";
}

} // namespace
