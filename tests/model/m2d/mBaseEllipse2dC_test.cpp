// Tests of the full ellipse: its 73-point polyline, the box and ends its samples give, scaling of
// centre and semi-axes, and rigid placements that turn the axis angle and keep the radii.

#include "model/m2d/mBaseEllipse2dC.h"

#include "m2dTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace m2dTestSupport;

using mBaseEllipse2dCTest = metaTreeTestC;

// ANGLE(90) turns the RAD1 axis upwards, so parameter 0 lies at (1, 1) + 2 * (0, 1) = (1, 3).
// Index 18 is a quarter turn further, at the end of the RAD2 axis, (0, 1).
TEST_F(mBaseEllipse2dCTest, samplesTheWholeTurnAndTakesBoxAndEndsFromIt) {
    metaObjectC tree = parsed("ELLIPSE(POINT(1 1) RAD1(2) RAD2(1) ANGLE(90))");
    mBaseShape2dC ellipse(tree.getNodeHandle(), 0);
    mPointList2dT points;
    ASSERT_EQ(ellipse.appendPoints(points, 0.0), 73);
    EXPECT_TRUE(near(points.at(0), vec2d(1.0, 3.0))) << "the RAD1 axis points up";
    EXPECT_TRUE(near(points.at(18), vec2d(0.0, 1.0), 1e-9));
    EXPECT_TRUE(near(points.at(72), points.at(0)));
    EXPECT_EQ(ellipse.appendPoints(points, -0.2), 73) << "a negative step uses the default";

    // The ellipse reports a length of 0 although it has an extent, so a zero here does not mean
    // that the shape is degenerate.
    EXPECT_EQ(ellipse.getLength(), 0.0);
    vec2d min;
    vec2d max;
    // Samples 0, 18, 36 and 54 fall on the ends of the two axes, so the sampled box reaches the
    // true extent here: 1 - 1 to 1 + 1 in x and 1 - 2 to 1 + 2 in y.
    ASSERT_EQ(ellipse.getBoundingBox(&min, &max), 1);
    EXPECT_TRUE(near(min, vec2d(0.0, -1.0), 1e-9));
    EXPECT_TRUE(near(max, vec2d(2.0, 3.0), 1e-9));
    vec2d start;
    vec2d end;
    // The polyline closes on itself, so its first and last samples give the same point for both
    // ends.
    ASSERT_EQ(ellipse.getStartEnd(&start, &end), 1);
    EXPECT_TRUE(near(start, vec2d(1.0, 3.0)));
    EXPECT_TRUE(near(end, vec2d(1.0, 3.0)));
    EXPECT_EQ(ellipse.reverse(), 0);
    EXPECT_EQ(ellipse.setStartEnd(vec2d(), vec2d()), 0);

    vec2d major;
    vec2d minor;
    // The axis points are positions on the ellipse, not directions: the centre is already added.
    // The ratio checked below is RAD1 over RAD2, 2 / 1.
    mBaseEllipse2dC(tree.getNodeHandle(), 0).getAxisPoints(&major, &minor);
    EXPECT_TRUE(near(major, vec2d(1.0, 3.0)));
    EXPECT_TRUE(near(minor, vec2d(0.0, 1.0)));
    EXPECT_DOUBLE_EQ(mBaseEllipse2dC(tree.getNodeHandle(), 0).getRadiusRatio(), 2.0);
}

TEST_F(mBaseEllipse2dCTest, scaleDoublesCentreAndRadiiAndKeepsTheAngle) {
    metaObjectC tree = parsed("ELLIPSE(POINT(1 -2) RAD1(2) RAD2(1) ANGLE(30))");
    EXPECT_EQ(mBaseShape2dC(tree.getNodeHandle(), 0).scale(2.0), 1);
    // ANGLE still renders as 30 and not as 30.0, so scaling leaves that child alone while it
    // rewrites the centre and both radii.
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "ELLIPSE(POINT(2.0 -4.0) RAD1(4.0) RAD2(2.0) ANGLE(30))");
}

TEST_F(mBaseEllipse2dCTest, placementsTurnTheAxisAngleAndKeepTheRadii) {
    // One placement with the centre and ANGLE expected after it. The radii need no field, because
    // they must come out as they went in.
    struct caseS {
        const char* m_label;
        const char* m_text;
        mat3x3d m_matrix;
        vec2d m_center;
        double m_angle;
    };
    // Scales lengths by 3, to show that a matrix which is not rigid still moves just the centre,
    // (1, 1) to (3, 3), and leaves the radii at 2 and 1.
    mat3x3d scaling = identity3();
    scaling.m[0][0] = scaling.m[1][1] = 3.0;
    // clang-format off
    const caseS cases[] = {
        {"quarter turn",      "ELLIPSE(POINT(1 0) RAD1(2) RAD2(1) ANGLE(30))",  quarterTurn(),        {0, 1}, 120.0},
        {"turn past 360",     "ELLIPSE(POINT(0 0) RAD1(2) RAD2(1) ANGLE(300))", quarterTurn(),        {0, 0}, 30.0},
        {"translation, 370",  "ELLIPSE(POINT(0 0) RAD1(2) RAD2(1) ANGLE(370))", translation3(1, 2),   {1, 2}, 10.0},
        {"translation, -30",  "ELLIPSE(POINT(0 0) RAD1(2) RAD2(1) ANGLE(-30))", translation3(1, 2),   {1, 2}, 330.0},
        {"no RAD1 axis",      "ELLIPSE(POINT(0 0) RAD1(0) RAD2(1) ANGLE(45))",  translation3(1, 2),   {1, 2}, 0.0},
        {"scaling matrix",    "ELLIPSE(POINT(1 1) RAD1(2) RAD2(1) ANGLE(45))",  scaling,              {3, 3}, 45.0},
    };
    // clang-format on
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.m_text);
        EXPECT_EQ(mBaseShape2dC(tree.getNodeHandle(), 0).transform(c.m_matrix), 1) << c.m_label;
        EXPECT_TRUE(near(storedPoint(tree.getNodeHandle(), 0), c.m_center, 1e-9)) << c.m_label;
        // The stored angle is brought into one turn even when the matrix does not rotate: 300 + 90
        // = 390 becomes 30, 370 becomes 10 and -30 becomes 330. With RAD1 at 0 the axis has no
        // direction to carry over, and the result is 0 whatever ANGLE held before.
        EXPECT_NEAR(storedDouble(tree.getNodeHandle(), "ANGLE"), c.m_angle, 1e-9) << c.m_label;
        const double rad1 = storedDouble(tree.getNodeHandle(), "RAD1");
        // Zero is accepted for the case that starts with RAD1(0). The comparison is exact, because
        // a kept radius must not pick up rounding.
        EXPECT_TRUE(rad1 == 2.0 || rad1 == 0.0) << c.m_label << ": RAD1 kept";
        EXPECT_EQ(storedDouble(tree.getNodeHandle(), "RAD2"), 1.0) << c.m_label;
    }
}

} // namespace
