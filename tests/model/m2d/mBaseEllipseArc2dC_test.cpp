// Tests of the ellipse arc: its polyline from ANGLE1 to ANGLE2 (through parameter 0 when the
// start is above the end), its ends, and placements that keep the moved arc, under a mirror and
// with a degenerate axis too.

#include "model/m2d/mBaseEllipseArc2dC.h"

#include "m2dTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace m2dTestSupport;

using mBaseEllipseArc2dCTest = metaTreeTestC;

// Point of the ellipse with semi-axes 2 and 1 about the origin, which must agree with RAD1, RAD2
// and ANGLE in the text built below. The argument is the ellipse parameter, not the polar angle:
// 45 gives about (1.414, 0.707), which is seen from the centre at about 26.6 degrees.
vec2d parameterPoint(double degrees) {
    const double t = degrees / 180.0 * kPi;
    return {2.0 * std::cos(t), std::sin(t)};
}

TEST_F(mBaseEllipseArc2dCTest, samplesFromTheStartToTheEndParameter) {
    struct caseS {
        double m_start;
        double m_end;
        std::vector<double> m_parameters; // all of them, or the first, the last but one, the last
        int32_t m_count;
    };
    // With the default step of 5 degrees, 0 to 90 takes 18 steps and 19 points. From 350 to 10 the
    // end counts as 370, and the expected samples are 350, 355, 360 and then the end, with none at
    // 365. A span below one step gives just the two ends, and equal parameters give the same point
    // twice, not a whole turn.
    const caseS cases[] = {
        {0.0, 90.0, {0.0, 85.0, 90.0}, 19},
        {350.0, 10.0, {350.0, 355.0, 360.0, 370.0}, 4},
        {10.0, 12.0, {10.0, 12.0}, 2},
        {40.0, 40.0, {40.0, 40.0}, 2},
    };
    for (const caseS& c : cases) {
        const std::string text = "ELLIPSEARC(POINT(0 0) RAD1(2) RAD2(1) ANGLE(0) ANGLE1(" +
                                 std::to_string(c.m_start) + ") ANGLE2(" + std::to_string(c.m_end) +
                                 "))";
        metaObjectC tree = parsed(text);
        mBaseShape2dC arc(tree.getNodeHandle(), 0);
        mPointList2dT points;
        ASSERT_EQ(arc.appendPoints(points, 0.0), c.m_count) << text;
        const uint64_t n = points.count();
        // A list as long as the polyline is compared point by point. The 19-point case lists three
        // parameters instead, and 85 as the last but one shows that the end at 90 is not sampled
        // twice.
        if (c.m_parameters.size() == n) {
            for (uint64_t i = 0; i < n; ++i) {
                EXPECT_TRUE(near(points.at(i), parameterPoint(c.m_parameters[i]), 1e-9))
                    << text << " point " << i;
            }
        } else {
            EXPECT_TRUE(near(points.at(0), parameterPoint(c.m_parameters[0]), 1e-9)) << text;
            EXPECT_TRUE(near(points.at(n - 2), parameterPoint(c.m_parameters[1]), 1e-9)) << text;
            EXPECT_TRUE(near(points.at(n - 1), parameterPoint(c.m_parameters[2]), 1e-9)) << text;
        }
        vec2d start;
        vec2d end;
        ASSERT_EQ(arc.getStartEnd(&start, &end), 1) << text;
        EXPECT_TRUE(near(start, parameterPoint(c.m_start), 1e-9)) << text;
        // The end is compared at its stored parameter. For the arc from 350 to 10 that is the same
        // point as 370 in the list, since the parameter is periodic.
        EXPECT_TRUE(near(end, parameterPoint(c.m_end), 1e-9)) << text;
    }
}

// Missing radii and angles read as 0, so start and end parameters agree and the polyline still has
// its two points, both at the centre.
TEST_F(mBaseEllipseArc2dCTest, aNodeWithoutChildrenIsADegenerateArcAtTheOrigin) {
    metaObjectC tree = parsed("ELLIPSEARC()");
    mBaseShape2dC arc(tree.getNodeHandle(), 0);
    mPointList2dT points;
    ASSERT_EQ(arc.appendPoints(points, 0.0), 2);
    EXPECT_EQ(points.at(0), vec2d());
    EXPECT_EQ(points.at(1), vec2d());
    vec2d start(9.0);
    vec2d end(9.0);
    EXPECT_EQ(arc.getStartEnd(&start, &end), 1);
    EXPECT_EQ(end, vec2d());
    EXPECT_EQ(arc.getLength(), 0.0);
    // With RAD2 at 0 the ratio is answered as 0 and not as the result of a division by zero.
    EXPECT_EQ(mBaseEllipseArc2dC(tree.getNodeHandle(), 0).getRadiusRatio(), 0.0) << "RAD2 is 0";
}

TEST_F(mBaseEllipseArc2dCTest, scaleAndTurnKeepTheParameters) {
    metaObjectC tree =
        parsed("ELLIPSEARC(POINT(1 0) RAD1(2) RAD2(1) ANGLE(30) ANGLE1(10) ANGLE2(80))");
    mBaseShape2dC arc(tree.getNodeHandle(), 0);
    EXPECT_EQ(arc.scale(2.0), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "ELLIPSEARC(POINT(2.0 0.0) RAD1(4.0) RAD2(2.0) ANGLE(30) ANGLE1(10) ANGLE2(80))");
    // The centre goes from (2, 0) to (0, 2) and ANGLE from 30 to 120. ANGLE1 and ANGLE2 are
    // counted from the RAD1 axis, which turns along with the arc, so they stay at 10 and 80.
    EXPECT_EQ(arc.transform(quarterTurn()), 1);
    EXPECT_TRUE(near(storedPoint(tree.getNodeHandle(), 0), vec2d(0.0, 2.0)));
    EXPECT_NEAR(storedDouble(tree.getNodeHandle(), "ANGLE"), 120.0, 1e-9);
    EXPECT_NEAR(storedDouble(tree.getNodeHandle(), "ANGLE1"), 10.0, 1e-9);
    EXPECT_NEAR(storedDouble(tree.getNodeHandle(), "ANGLE2"), 80.0, 1e-9);
    EXPECT_EQ(storedDouble(tree.getNodeHandle(), "RAD1"), 4.0);
}

TEST_F(mBaseEllipseArc2dCTest, aMirroredArcIsTheMirrorImageNotItsComplement) {
    metaObjectC tree =
        parsed("ELLIPSEARC(POINT(1 1) RAD1(2) RAD2(1) ANGLE(20) ANGLE1(10) ANGLE2(80))");
    mBaseEllipseArc2dC arc(tree.getNodeHandle(), 0);
    vec2d oldStart;
    vec2d oldEnd;
    // The ends have to be read before the placement, because transform rewrites the node that this
    // view reads.
    arc.getEndPoints(&oldStart, &oldEnd);
    const mat3x3d mirror = mirrorX();
    EXPECT_EQ(mBaseShape2dC(tree.getNodeHandle(), 0).transform(mirror), 1);

    vec2d newStart;
    vec2d newEnd;
    arc.getEndPoints(&newStart, &newEnd);
    // Read counter-clockwise, the image runs from the image of the old end to that of the start.
    EXPECT_TRUE(near(newStart, transformPoint(oldEnd, mirror), 1e-9));
    // A mirror reverses the sense of rotation while the arc is still read counter-clockwise, so
    // the two ends must change places.
    EXPECT_TRUE(near(newEnd, transformPoint(oldStart, mirror), 1e-9));
    // The sweep stays 80 - 10 = 70. Moving the ends without swapping them would describe the rest
    // of the ellipse, 360 - 70 = 290.
    EXPECT_NEAR(arc.getSweepAngle(), 70.0, 1e-9) << "the same arc, not the other 290 degrees";
}

// With one radius at 0 the ellipse collapses to a segment on which two parameters share a point:
// for RAD2(0), both 10 and -10 give (2 cos 10, 0). A moved point cannot tell them apart, so the
// stored parameters have to stay exactly as they were.
TEST_F(mBaseEllipseArc2dCTest, aZeroRadiusKeepsTheParameters) {
    const char* texts[] = {
        "ELLIPSEARC(POINT(0 0) RAD1(2) RAD2(0) ANGLE(0) ANGLE1(10) ANGLE2(80))",
        "ELLIPSEARC(POINT(0 0) RAD1(0) RAD2(1) ANGLE(0) ANGLE1(10) ANGLE2(80))",
    };
    for (const char* text : texts) {
        metaObjectC tree = parsed(text);
        EXPECT_EQ(mBaseShape2dC(tree.getNodeHandle(), 0).transform(quarterTurn()), 1) << text;
        EXPECT_EQ(storedDouble(tree.getNodeHandle(), "ANGLE1"), 10.0) << text;
        EXPECT_EQ(storedDouble(tree.getNodeHandle(), "ANGLE2"), 80.0) << text;
    }
}

} // namespace
