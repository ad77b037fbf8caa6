// Tests of the arc through three points: centre, angles, orientation, sweep and length, the
// sampling that always runs from start to end, the box of its samples, the placement that turns
// the orientation under a mirror, collinear points, and arcs that have no angle to sample.

#include "model/m2d/mBaseArc2dC.h"

#include "m2dTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace m2dTestSupport;

using mBaseArc2dCTest = metaTreeTestC;

// All three arcs share the start, the end and the 180 degree sweep, so the orientation and the
// middle sample alone tell which half of the circle is meant.
TEST_F(mBaseArc2dCTest, halfCirclesInBothSensesAndMirrored) {
    struct caseS {
        const char* m_label;
        const char* m_text;
        bool m_mirror;
        int32_t m_clockwise;
        vec2d m_middleSample;
    };
    // clang-format off
    const caseS cases[] = {
        {"counter-clockwise", "ARC(POINT(1 0) POINT(0 1) POINT(-1 0))",  false, 0, {0, 1}},
        {"clockwise",         "ARC(POINT(1 0) POINT(0 -1) POINT(-1 0))", false, 1, {0, -1}},
        {"mirrored",          "ARC(POINT(1 0) POINT(0 1) POINT(-1 0))",  true,  1, {0, -1}},
    };
    // clang-format on
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.m_text);
        mBaseArc2dC arc(tree.getNodeHandle(), 0);
        if (c.m_mirror) {
            // The mirror takes the middle point from (0, 1) to (0, -1) and leaves the ends in
            // place, which turns the counter-clockwise arc into a clockwise one.
            EXPECT_EQ(mBaseShape2dC(tree.getNodeHandle(), 0).transform(mirrorX()), 1);
        }
        // The centre starts at (9, 9), so an unwritten result cannot pass for the expected origin.
        vec2d center(9.0);
        arc.getCenter(&center);
        EXPECT_TRUE(near(center, vec2d())) << c.m_label;
        EXPECT_NEAR(arc.getRadius(), 1.0, kNear) << c.m_label;
        EXPECT_NEAR(arc.getStartAngle(), 0.0, kNear) << c.m_label;
        EXPECT_NEAR(arc.getEndAngle(), 180.0, kNear) << c.m_label;
        EXPECT_EQ(arc.isClockwise(), c.m_clockwise) << c.m_label;
        // The sweep is a positive amount in both senses; the direction comes from isClockwise()
        // alone.
        EXPECT_NEAR(arc.getSweepAngle(), 180.0, kNear) << c.m_label;
        EXPECT_NEAR(mBaseShape2dC(tree.getNodeHandle(), 0).getLength(), kPi, kNear) << c.m_label;

        mPointList2dT points;
        // A step of 0 selects the default. Over half a turn, 37 points are 36 steps of 5 degrees
        // plus the starting point.
        ASSERT_EQ(arc.appendPoints(points, 0.0), 37) << c.m_label;
        ASSERT_EQ(points.count(), 37u);
        EXPECT_TRUE(near(points.at(0), vec2d(1.0, 0.0))) << c.m_label << ": starts at P0";
        // Sample 18 lies 18 x 5 = 90 degrees along the arc, halfway, so it shows the side on which
        // the arc passes.
        EXPECT_TRUE(near(points.at(18), c.m_middleSample)) << c.m_label << ": passes P1's side";
        EXPECT_TRUE(near(points.at(36), vec2d(-1.0, 0.0))) << c.m_label << ": ends at P2";
    }
}

TEST_F(mBaseArc2dCTest, orderedAnglesFollowTheArc) {
    metaObjectC clockwise = parsed("ARC(POINT(1 0) POINT(0 -1) POINT(-1 0))");
    double first = 0.0;
    double second = 0.0;
    // The ordered angles describe the arc counter-clockwise. This clockwise arc runs from 0 to 180
    // through the lower half, so its end comes first, at 180, and its start follows a turn higher,
    // at 360.
    mBaseArc2dC(clockwise.getNodeHandle(), 0).getOrderedAngles(&first, &second);
    EXPECT_NEAR(first, 180.0, kNear);
    EXPECT_NEAR(second, 360.0, kNear);

    metaObjectC closed = parsed("ARC(POINT(1 0) POINT(0 1) POINT(1 0))");
    mBaseArc2dC(closed.getNodeHandle(), 0).getOrderedAngles(&first, &second);
    // Start and end coincide here, so both angles are equal and the second is raised by 360 to
    // stay above the first. The sampling of the same arc, tested further below, does not treat it
    // as a full circle.
    EXPECT_EQ(second - first, 360.0) << "equal angles give the second a turn above";
}

TEST_F(mBaseArc2dCTest, theBoxIsThatOfTheSamples) {
    metaObjectC tree = parsed("ARC(POINT(1 0) POINT(0.70710678118654757 0.70710678118654757) "
                              "POINT(0 1))");
    vec2d min;
    vec2d max;
    ASSERT_EQ(mBaseShape2dC(tree.getNodeHandle(), 0).getBoundingBox(&min, &max), 1);
    // The arc covers the first quadrant only. Its ends (1, 0) and (0, 1) are samples themselves
    // and give all four limits; the box of the whole circle would reach down to -1.
    EXPECT_TRUE(near(min, vec2d(0.0, 0.0), 1e-9));
    EXPECT_TRUE(near(max, vec2d(1.0, 1.0), 1e-9));
}

TEST_F(mBaseArc2dCTest, endsAreWrittenAndSwappedAroundTheKeptMiddlePoint) {
    metaObjectC tree = parsed("ARC(POINT(1 0) POINT(0 1) POINT(-1 0))");
    mBaseShape2dC arc(tree.getNodeHandle(), 0);
    EXPECT_EQ(arc.reverse(), 1);
    // Only the ends are rewritten, as their decimal points show. The middle point keeps its parsed
    // text.
    EXPECT_EQ(rendered(tree.getNodeHandle()), "ARC(POINT(-1.0 0.0) POINT(0 1) POINT(1.0 0.0))");
    EXPECT_EQ(mBaseArc2dC(tree.getNodeHandle(), 0).isClockwise(), 1) << "reversal turns it";
    EXPECT_NEAR(arc.getLength(), kPi, kNear);

    // The middle point is kept whatever the new ends are, even when it equals one of them as it
    // does here, so the circle through the points may change with this call.
    EXPECT_EQ(arc.setStartEnd(vec2d(0.0, -1.0), vec2d(0.0, 1.0)), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "ARC(POINT(0.0 -1.0) POINT(0 1) POINT(0.0 1.0))");
    vec2d start;
    vec2d end;
    ASSERT_EQ(arc.getStartEnd(&start, &end), 1);
    EXPECT_EQ(start, vec2d(0.0, -1.0));
    EXPECT_EQ(end, vec2d(0.0, 1.0));
}

TEST_F(mBaseArc2dCTest, scaleMultipliesTheFirstThreeChildren) {
    metaObjectC tree = parsed("ARC(POINT(1 0) POINT(0 1) POINT(-1 0) POINT(5 5))");
    EXPECT_EQ(mBaseShape2dC(tree.getNodeHandle(), 0).scale(2.0), 1);
    // The fourth point keeps its integer text: scaling goes by position and does not touch what
    // follows the arc's three points.
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "ARC(POINT(2.0 0.0) POINT(0.0 2.0) POINT(-2.0 0.0) POINT(5 5))");
}

TEST_F(mBaseArc2dCTest, collinearOrMissingPointsGiveTheOriginAsCentre) {
    metaObjectC collinear = parsed("ARC(POINT(0 0) POINT(1 1) POINT(2 2))");
    vec2d center(9.0);
    mBaseArc2dC(collinear.getNodeHandle(), 0).getCenter(&center);
    // No circle passes through points on one line, so the centre is set to (0, 0), replacing the
    // 9s from above.
    EXPECT_EQ(center, vec2d());

    metaObjectC empty = parsed("ARC()");
    mBaseArc2dC(empty.getNodeHandle(), 0).getCenter(&center);
    EXPECT_EQ(center, vec2d());
    // Asking for the centre reads all three points, and each missing one is left behind as an
    // empty child.
    EXPECT_EQ(rendered(empty.getNodeHandle()), "ARC(POINT() POINT() POINT())");
}

TEST_F(mBaseArc2dCTest, anArcWithoutAngleToDivideGivesItsEndPoints) {
    metaObjectC tree = parsed("ARC(POINT(1 0) POINT(0 1) POINT(1 0))");
    mPointList2dT points;
    // Equal ends leave no sweep to divide into steps, so the start and the end are given directly,
    // two points in the same place.
    ASSERT_EQ(mBaseShape2dC(tree.getNodeHandle(), 0).appendPoints(points, 0.0), 2);
    EXPECT_EQ(points.at(0), vec2d(1.0, 0.0));
    EXPECT_EQ(points.at(1), vec2d(1.0, 0.0));
    vec2d min;
    vec2d max;
    ASSERT_EQ(mBaseShape2dC(tree.getNodeHandle(), 0).getBoundingBox(&min, &max), 1);
    // The box is built from those two samples and shrinks to a single point.
    EXPECT_EQ(min, vec2d(1.0, 0.0)) << "no NaN in the box";
    EXPECT_EQ(max, vec2d(1.0, 0.0));
}

TEST_F(mBaseArc2dCTest, stepsThatCannotSampleUseTheDefault) {
    metaObjectC tree = parsed("ARC(POINT(1 0) POINT(0 1) POINT(-1 0))");
    mBaseShape2dC arc(tree.getNodeHandle(), 0);
    // Negative, undefined and infinite steps are all replaced by the default, which gives the same
    // 37 points as a step of 0.
    const double steps[] = {-0.5, std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity()};
    for (const double step : steps) {
        mPointList2dT points;
        EXPECT_EQ(arc.appendPoints(points, step), 37) << step;
    }
    mPointList2dT fine;
    // This step is positive and finite, so it is not replaced by the default but raised to the
    // smallest one allowed. Otherwise the number of samples would be beyond any memory.
    const int32_t count = arc.appendPoints(fine, 1e-300);
    // Half a turn at the smallest step (the division may round up by one).
    EXPECT_GE(count, mBaseShape2dC::kMaxSamples / 2 + 1);
    // Half a turn takes half of kMaxSamples as steps, plus one starting point; the upper bound
    // leaves room for one more step from rounding.
    EXPECT_LE(count, mBaseShape2dC::kMaxSamples / 2 + 2);
    // Even at the limit the last sample is the arc's end, so the cap makes the sampling coarser
    // and does not cut the arc short.
    EXPECT_TRUE(near(fine.at(fine.count() - 1), vec2d(-1.0, 0.0)));
}

} // namespace
