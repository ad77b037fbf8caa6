// Tests of the interpolated curve: the fit of its points with lines, arcs and full circles
// (merged collinear steps, arcs through their second point, closed runs as circles, the points
// that follow a closed circle, existing children of the output list kept first), its own shape
// operations, and its closedness in 2D and 3D.

#include "model/m2d/mBaseIntCrv2dC.h"

#include "m2dTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace m2dTestSupport;

using mBaseIntCrv2dCTest = metaTreeTestC;

// Tolerance handed to the fit. The shapes it writes are compared with the much tighter 1e-9, so
// their ends have to be the curve's points and not values that merely lie within this tolerance.
constexpr double kTolerance = 1e-5;

// Expected LINE. The last field is the radius, which stays 0 for shapes that have none.
writtenShapeS line(const vec2d& start, const vec2d& end) {
    return {"LINE", {start, end}, 0.0};
}

// Expected ARC through three points. The middle one is the second point of the fitted run, not the
// point halfway along the arc.
writtenShapeS arc(const vec2d& start, const vec2d& middle, const vec2d& end) {
    return {"ARC", {start, middle, end}, 0.0};
}

// Expected CIRCLE, the one kind here that is described by a centre and a radius.
writtenShapeS circle(const vec2d& centre, double radius) {
    return {"CIRCLE", {centre}, radius};
}

// Points one unit apart on the x axis. A count of 0 gives an empty curve and 1 a single point,
// which the cases without any output use.
std::vector<vec2d> collinear(int32_t count) {
    std::vector<vec2d> points;
    for (int32_t i = 0; i < count; ++i) {
        points.push_back(vec2d(i, 0.0));
    }
    return points;
}

// (0, 0), (1, 0), (2, 0), then the half circle of radius 1 about (2, 1) from (2, 0) through
// (3, 1) up to (2, 2) in steps of 10 degrees.
std::vector<vec2d> lineThenHalfCircle() {
    std::vector<vec2d> points = collinear(3);
    // Starts at -80 because the -90 degree point (2, 0) is already the last collinear one; adding
    // it again would put a repeated point at the joint. The margin keeps the end at 90 should the
    // summed angle be rounded upwards.
    for (double angle = -80.0; angle <= 90.0 + 1e-9; angle += 10.0) {
        points.push_back(onCircle(vec2d(2.0, 1.0), 1.0, angle));
    }
    return points;
}

// The first list is taken by value, so it can be extended and returned without changing the
// caller's list.
std::vector<vec2d> joined(std::vector<vec2d> first, const std::vector<vec2d>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// One curve and the shapes expected from it, listed in the order in which the fit must write them.
struct fitCaseS {
    const char* m_label;
    std::vector<vec2d> m_points;
    std::vector<writtenShapeS> m_shapes;
};

// Fits the curve into a fresh SHAPES list, or into the parsed text when one is given, and compares
// the children added with the expected shapes.
void expectFit(const fitCaseS& c, const char* before = nullptr) {
    metaObjectC curve = curveOf(c.m_points);
    metaObjectC output =
        before != nullptr ? parsed(before) : metaObjectC::createKeyNode(text("SHAPES"), 1);
    // Must be counted before the fit: it is the index of the first new child, so nodes that were
    // there already are neither compared nor part of the returned count.
    const int32_t existing = output.childCount();
    const int32_t written =
        mBaseIntCrv2dC(curve.getNodeHandle(), 0).fitLinesAndArcs(kTolerance, output);
    const std::vector<writtenShapeS> shapes = shapesOf(output.getNodeHandle(), existing);
    EXPECT_EQ(written, static_cast<int32_t>(c.m_shapes.size())) << c.m_label;
    // Equal sizes are needed before the loop indexes both lists. A failure leaves this helper
    // alone, so the remaining cases of the calling test still run.
    ASSERT_EQ(shapes.size(), c.m_shapes.size()) << c.m_label << ": " << tagsOf(shapes);
    for (size_t i = 0; i < shapes.size(); ++i) {
        EXPECT_TRUE(sameShape(shapes[i], c.m_shapes[i], 1e-9)) << c.m_label << ", shape " << i;
    }
}

TEST_F(mBaseIntCrv2dCTest, fitsLinesArcsAndCirclesInCurveOrder) {
    // The 10 degree point of the unit circle, second of the ten points of the quarter circle and
    // therefore the one its arc is written through.
    const double c10 = std::cos(10.0 * kPi / 180.0);
    const double s10 = std::sin(10.0 * kPi / 180.0);
    // Collinear steps merge, but the last two steps of a curve stay lines of their own: five
    // points give 0 to 2, 2 to 3 and 3 to 4. Before the half circle the whole straight run merges,
    // since it does not end the curve. A repeated point yields a line of zero length, and fewer
    // than two points yield nothing.
    const std::vector<fitCaseS> cases = {
        {"two points", collinear(2), {line({0, 0}, {1, 0})}},
        {"three collinear", collinear(3), {line({0, 0}, {1, 0}), line({1, 0}, {2, 0})}},
        {"five collinear",
         collinear(5),
         {line({0, 0}, {2, 0}), line({2, 0}, {3, 0}), line({3, 0}, {4, 0})}},
        {"six collinear",
         collinear(6),
         {line({0, 0}, {3, 0}), line({3, 0}, {4, 0}), line({4, 0}, {5, 0})}},
        {"quarter circle in ten points",
         unitCirclePoints(0.0, 90.0, 10.0),
         {arc({1, 0}, {c10, s10}, {0, 1})}},
        {"closed circle in thirteen points", unitCirclePoints(0.0, 360.0, 30.0), {circle({}, 1.0)}},
        {"closed circle in five points", unitCirclePoints(0.0, 360.0, 90.0), {circle({}, 1.0)}},
        {"open three quarters", unitCirclePoints(0.0, 270.0, 90.0), {arc({1, 0}, {0, 1}, {0, -1})}},
        {"line then half circle",
         lineThenHalfCircle(),
         {line({0, 0}, {2, 0}), arc({2, 0}, onCircle({2, 1}, 1.0, -80.0), {2, 2})}},
        {"repeated point",
         {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {3, 1}},
         {line({0, 0}, {1, 0}), line({1, 0}, {1, 0}), line({1, 0}, {2, 0}), line({2, 0}, {3, 1})}},
        {"one point", collinear(1), {}},
        {"no points", {}, {}},
    };
    for (const fitCaseS& c : cases) {
        expectFit(c);
    }
}

TEST_F(mBaseIntCrv2dCTest, closedRunsBecomeCirclesAndWhatFollowsIsKept) {
    // Three distinct points and the first one again are enough for a circle. The point that closes
    // a circle also starts what follows: the next line leaves from (1, 0), and the second turn
    // begins at 390 so that the point at 360 is not there twice, giving an arc from (1, 0) through
    // 30 degrees to (0, 1).
    const std::vector<fitCaseS> cases = {
        {"three points and the first again", {{1, 0}, {0, 1}, {-1, 0}, {1, 0}}, {circle({}, 1.0)}},
        {"closed circle, then two more points",
         joined(unitCirclePoints(0.0, 360.0, 30.0), {{2, 0}, {3, 0}}),
         {circle({}, 1.0), line({1, 0}, {2, 0}), line({2, 0}, {3, 0})}},
        {"closed circle, then a second turn",
         joined(unitCirclePoints(0.0, 360.0, 30.0), unitCirclePoints(390.0, 450.0, 30.0)),
         {circle({}, 1.0), arc({1, 0}, onCircle({}, 1.0, 30.0), {0, 1})}},
    };
    for (const fitCaseS& c : cases) {
        expectFit(c);
    }
}

TEST_F(mBaseIntCrv2dCTest, theOutputListKeepsWhatItHeldFirst) {
    const fitCaseS c = {
        "after one node", collinear(3), {line({0, 0}, {1, 0}), line({1, 0}, {2, 0})}};
    expectFit(c, "SHAPES(FIRST(1))");
    // The helper's trees are gone once it returns, so the fit is run again here to check the exact
    // text, with FIRST(1) unchanged and in front.
    metaObjectC curve = curveOf(collinear(3));
    metaObjectC output = parsed("SHAPES(FIRST(1))");
    (void)mBaseIntCrv2dC(curve.getNodeHandle(), 0).fitLinesAndArcs(kTolerance, output);
    EXPECT_EQ(rendered(output.getNodeHandle()),
              "SHAPES(FIRST(1) LINE(POINT(0.0 0.0) POINT(1.0 0.0)) "
              "LINE(POINT(1.0 0.0) POINT(2.0 0.0)))");
}

TEST_F(mBaseIntCrv2dCTest, viewsWithoutNodeWriteNothing) {
    metaObjectC curve = curveOf(collinear(3));
    metaObjectC output = metaObjectC::createKeyNode(text("SHAPES"), 1);
    // Holds no node. As a target it makes the fit return 0, just as a curve view without a node
    // does.
    metaObjectC none;
    EXPECT_EQ(mBaseIntCrv2dC().fitLinesAndArcs(kTolerance, output), 0);
    EXPECT_EQ(mBaseIntCrv2dC(curve.getNodeHandle(), 0).fitLinesAndArcs(kTolerance, none), 0);
    EXPECT_EQ(output.childCount(), 0);
}

TEST_F(mBaseIntCrv2dCTest, theFitLeavesTheCurveAsItWas) {
    metaObjectC curve = curveOf(unitCirclePoints(0.0, 360.0, 30.0));
    // A rendered copy, so it keeps the state before the fit whatever happens to the tree.
    const std::string before = rendered(curve.getNodeHandle());
    metaObjectC output = metaObjectC::createKeyNode(text("SHAPES"), 1);
    (void)mBaseIntCrv2dC(curve.getNodeHandle(), 0).fitLinesAndArcs(kTolerance, output);
    EXPECT_EQ(rendered(curve.getNodeHandle()), before);
}

TEST_F(mBaseIntCrv2dCTest, shapeOperationsWorkOnThePointsOnly) {
    // RAD(7) stands between the points to show that other children are passed over. The last POINT
    // has three numbers: it still counts as a point, but its position reads as the origin.
    metaObjectC tree = parsed("ICRV2D(POINT(1 2) RAD(7) POINT(3 -1) POINT(1 2 3))");
    mBaseShape2dC shape(tree.getNodeHandle(), 0);
    mPointList2dT points;
    // This entry must be gone afterwards: the call replaces the contents of the list, which is why
    // index 0 is (1, 2).
    points.append(vec2d(9, 9));
    ASSERT_EQ(shape.appendPoints(points, 5.0), 3) << "the step is not used";
    EXPECT_EQ(points.at(0), vec2d(1, 2));
    EXPECT_EQ(points.at(1), vec2d(3, -1));
    EXPECT_EQ(points.at(2), vec2d(0, 0)) << "three numbers count as (0, 0)";
    vec2d min;
    vec2d max;
    // The origin read from the malformed point takes part in the box. It gives the minimum its x
    // of 0, where the two proper points alone would give 1.
    ASSERT_EQ(shape.getBoundingBox(&min, &max), 1);
    EXPECT_EQ(min, vec2d(0, -1));
    EXPECT_EQ(max, vec2d(3, 2));
    vec2d start;
    vec2d end;
    ASSERT_EQ(shape.getStartEnd(&start, &end), 1);
    EXPECT_EQ(start, vec2d(1, 2));
    EXPECT_EQ(end, vec2d(0, 0));
    EXPECT_EQ(shape.getLength(), 0.0);
    EXPECT_EQ(shape.reverse(), 0);
    EXPECT_EQ(mBaseIntCrv2dC(tree.getNodeHandle(), 0).getPointList().count(), 3);

    // Scaling multiplies the stored numbers themselves, so the malformed point keeps three of
    // them, now 2, 4 and 6. It has to run before the placement, which turns that point into an
    // ordinary one.
    EXPECT_EQ(shape.scale(2.0), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "ICRV2D(POINT(2.0 4.0) RAD(7) POINT(6.0 -2.0) POINT(2.0 4.0 6.0))");
    // The malformed point is read as (0, 0), so its image is the translation itself, (10, 20),
    // written back as two numbers. RAD(7) stays as it was in both operations.
    EXPECT_EQ(shape.transform(translation3(10.0, 20.0)), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "ICRV2D(POINT(12.0 24.0) RAD(7) POINT(16.0 18.0) POINT(10.0 20.0))");

    // Without points there is no box, and the result is 0.
    metaObjectC empty = parsed("ICRV2D()");
    EXPECT_EQ(mBaseShape2dC(empty.getNodeHandle(), 0).getBoundingBox(&min, &max), 0);
}

TEST_F(mBaseIntCrv2dCTest, aNewCurveIsAFreeEmptyNode) {
    // The argument decides about ownership: with 1 the returned object owns the new node, with 0
    // it is a plain view and the node has to be handed to a tree, as is done with the holder
    // below.
    mBaseIntCrv2dC owned = mBaseIntCrv2dC::createIntCrv2d(1);
    EXPECT_TRUE(owned.owns());
    EXPECT_EQ(rendered(owned.getNodeHandle()), "ICRV2D()");
    EXPECT_EQ(metaApi::getParent(owned.getNodeHandle()), metaTreePtrT{0});

    metaObjectC holder = metaObjectC::createKeyNode(text("HOLDER"), 1);
    mBaseIntCrv2dC viewing = mBaseIntCrv2dC::createIntCrv2d(0);
    EXPECT_FALSE(viewing.owns());
    (void)holder.attachNode(viewing.getNodeHandle(), 0);
    EXPECT_EQ(rendered(holder.getNodeHandle()), "HOLDER(ICRV2D())");
}

TEST_F(mBaseIntCrv2dCTest, closedWhenTheEndsAgreeWithin1e8) {
    // The limit itself counts as closed, so 1e-8 passes and 2e-8 does not, in 2D and in 3D. A
    // single point is not closed, although its two ends would agree. Points with the wrong number
    // of values read as the origin and so match the zero point at the other end.
    struct caseS {
        const char* m_label;
        const char* m_text;
        bool m_closed2d;
        bool m_closed3d;
    };
    // clang-format off
    const caseS cases[] = {
        {"gap of 1e-8",  "ICRV2D(POINT(0 0) POINT(5 5) POINT(0.00000001 0) "
                         "POINT3D(0 0 0) POINT3D(5 5 5) POINT3D(0 0 0.00000001))", true, true},
        {"gap of 2e-8",  "ICRV2D(POINT(0 0) POINT(5 5) POINT(0 0.00000002) "
                         "POINT3D(0 0 0) POINT3D(5 5 5) POINT3D(0.00000002 0 0))", false, false},
        {"one point",    "ICRV2D(POINT(1 1) POINT3D(1 1 1))",                      false, false},
        {"none",         "ICRV2D()",                                               false, false},
        {"bad numbers",  "ICRV2D(POINT(1 2 3) POINT(0 0) POINT3D(1 2) POINT3D(0 0 0))", true, true},
    };
    // clang-format on
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.m_text);
        // Other readers of this family append the children they miss, so the text is kept to show
        // that these two queries add nothing, even to ICRV2D().
        const std::string before = rendered(tree.getNodeHandle());
        mBaseIntCrv2dC curve(tree.getNodeHandle(), 0);
        EXPECT_EQ(curve.isClosed2d(), c.m_closed2d) << c.m_label;
        EXPECT_EQ(curve.isClosed3d(), c.m_closed3d) << c.m_label;
        EXPECT_EQ(rendered(tree.getNodeHandle()), before) << c.m_label << ": creates nothing";
    }
}

} // namespace
