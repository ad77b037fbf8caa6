// Tests of the line: length, box, reversal, placement and scaling of its two POINT children, the
// children it appends when they are missing, and what happens to points that are not two numbers.

#include "model/m2d/mBaseLine2dC.h"

#include "m2dTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace m2dTestSupport;

using mBaseLine2dCTest = metaTreeTestC;

// The box is built per coordinate: the line from (3, 1) to (1, 2) has the minimum (1, 1), which is
// neither of its ends. The NAME child is passed over when the points are looked up, and two equal
// points give length 0 and a box without extent.
TEST_F(mBaseLine2dCTest, measuresBoxesAndSamplesItsTwoPoints) {
    struct caseS {
        const char* m_text;
        double m_length;
        vec2d m_min;
        vec2d m_max;
    };
    const caseS cases[] = {
        {"LINE(POINT(0 0) POINT(3 4))", 5.0, {0, 0}, {3, 4}},
        {"LINE(POINT(3 1) POINT(1 2))", std::sqrt(5.0), {1, 1}, {3, 2}},
        {"LINE(NAME(\"l\") POINT(-1 -1) POINT(-1 -1))", 0.0, {-1, -1}, {-1, -1}},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.m_text);
        mBaseShape2dC line(tree.getNodeHandle(), 0);
        EXPECT_DOUBLE_EQ(line.getLength(), c.m_length) << c.m_text;
        vec2d min;
        vec2d max;
        ASSERT_EQ(line.getBoundingBox(&min, &max), 1) << c.m_text;
        EXPECT_EQ(min, c.m_min) << c.m_text;
        EXPECT_EQ(max, c.m_max) << c.m_text;
        mPointList2dT points;
        // Filled with more points than a line has, so that the count of 2 shows the list being cut
        // down and not just overwritten at the front.
        for (int32_t i = 0; i < 5; ++i) {
            points.append(vec2d(9.0));
        }
        EXPECT_EQ(line.appendPoints(points, 0.0), 2) << c.m_text;
        ASSERT_EQ(points.count(), 2u) << "only the line's points stay";
        EXPECT_EQ(points.at(0), storedPoint(tree.getNodeHandle(), 0)) << c.m_text;
        EXPECT_EQ(points.at(1), storedPoint(tree.getNodeHandle(), 1)) << c.m_text;
    }
}

TEST_F(mBaseLine2dCTest, reverseSwapsTheEndsAndTwiceRestoresThem) {
    metaObjectC tree = parsed("LINE(POINT(0 0) POINT(1 2))");
    mBaseShape2dC line(tree.getNodeHandle(), 0);
    EXPECT_EQ(line.reverse(), 1);
    vec2d start;
    vec2d end;
    ASSERT_EQ(line.getStartEnd(&start, &end), 1);
    EXPECT_EQ(start, vec2d(1.0, 2.0));
    EXPECT_EQ(end, vec2d(0.0, 0.0));
    // The second call swaps back. The decimals in the rendering show that the points were
    // rewritten, with the values they had at the start.
    EXPECT_EQ(line.reverse(), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "LINE(POINT(0.0 0.0) POINT(1.0 2.0))");
}

TEST_F(mBaseLine2dCTest, transformMovesBothPointsAndScaleMultipliesTheirNumbers) {
    metaObjectC tree = parsed("LINE(POINT(1 0) POINT(2 0))");
    mBaseShape2dC line(tree.getNodeHandle(), 0);
    // The quarter turn takes (x, y) to (-y, x), so (1, 0) becomes (0, 1) and (2, 0) becomes (0,
    // 2).
    EXPECT_EQ(line.transform(quarterTurn()), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "LINE(POINT(0.0 1.0) POINT(0.0 2.0))");
    EXPECT_EQ(line.scale(2.0), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "LINE(POINT(0.0 2.0) POINT(0.0 4.0))");

    // A start of three numbers reads as the origin, so its image is the translation; scaling
    // multiplies whatever numbers it holds.
    metaObjectC malformed = parsed("LINE(POINT(1 2 3) POINT(1 1))");
    mBaseShape2dC bad(malformed.getNodeHandle(), 0);
    // Scaling comes first while the start still holds three numbers. The placement then replaces
    // them with two, (5, 6), whereas the proper end goes from (1, 1) over (2, 2) to (7, 8).
    EXPECT_EQ(bad.scale(2.0), 1);
    EXPECT_EQ(rendered(malformed.getNodeHandle()), "LINE(POINT(2.0 4.0 6.0) POINT(2.0 2.0))");
    EXPECT_EQ(bad.transform(translation3(5.0, 6.0)), 1);
    EXPECT_EQ(rendered(malformed.getNodeHandle()), "LINE(POINT(5.0 6.0) POINT(7.0 8.0))");
}

TEST_F(mBaseLine2dCTest, missingPointsAreAppendedEmpty) {
    metaObjectC empty = parsed("LINE()");
    // Even a query changes the node here: asking for the length appends both missing points. Empty
    // points read as the origin, hence the length 0.
    EXPECT_EQ(mBaseShape2dC(empty.getNodeHandle(), 0).getLength(), 0.0);
    EXPECT_EQ(rendered(empty.getNodeHandle()), "LINE(POINT() POINT())");

    metaObjectC one = parsed("LINE(POINT(1 1))");
    mBaseLine2dC line(one.getNodeHandle(), 0);
    // The POINT that exists is reused for the start and just the missing one is appended, so the
    // node ends up with two points and not three.
    EXPECT_EQ(line.setStartEnd(vec2d(0.0, 0.0), vec2d(3.0, 4.0)), 1);
    EXPECT_EQ(rendered(one.getNodeHandle()), "LINE(POINT(0.0 0.0) POINT(3.0 4.0))");
    EXPECT_EQ(line.getEndPointFacade().getPoint(), vec2d(3.0, 4.0));
}

TEST_F(mBaseLine2dCTest, aNewLineOwnsItsFreeNode) {
    // Taken before the inner block. The block's end destroys the line and its clone, so the count
    // after it shows whether both nodes were released.
    const int64_t before = metaTestSupport::liveNodes();
    {
        mBaseLine2dC line(1);
        EXPECT_TRUE(line.owns());
        EXPECT_EQ(line.setStartEnd(vec2d(1.0, 1.0), vec2d(2.0, 2.0)), 1);
        // Passing 0 makes a view that does not own the node, so the node is released once, by the
        // line, when the block ends.
        mBaseLine2dC view(line.getNodeHandle(), 0);
        EXPECT_EQ(view.getLength(), line.getLength()) << "a view of the same node";
        // The clone has a node of its own with the same points, (1, 1) and (2, 2), hence the
        // length sqrt(2).
        mBaseLine2dC clone(line);
        EXPECT_NE(clone.getNodeHandle(), line.getNodeHandle()) << "an owning copy clones";
        EXPECT_DOUBLE_EQ(clone.getLength(), std::sqrt(2.0));
    }
    EXPECT_EQ(metaTestSupport::liveNodes(), before);
}

} // namespace
