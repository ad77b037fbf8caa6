// Tests of the loops of a sketch: scaling every shape of every loop, and a loop made of one
// full circle turned into two half arcs.

#include "model/features/m3dLoopC.h"

#include "model/m2d/mBaseArc2dC.h"
#include "model/m2d/mBaseCircle2dC.h"
#include "model/m2d/mBaseLine2dC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dLoopCTest = metaTreeTestC;

// The three points of the arc node, in order.
struct arcPointsS {
    vec2d p0, p1, p2;
};

// Reads the points through the arc's point container. The node must hold at least three points,
// since the positions 0 to 2 are read without asking for the count.
arcPointsS arcPoints(metaTreePtrT node) {
    mBaseArc2dC arc(node, 0);
    arcPointsS points;
    metaObjListPoint2dContainerC& list = arc;
    points.p0 = list.at(0).getPoint();
    points.p1 = list.at(1).getPoint();
    points.p2 = list.at(2).getPoint();
    return points;
}

TEST_F(m3dLoopCTest, aLoneCircleBecomesTwoExactHalfArcsRunningCounterClockwise) {
    metaObjectC sketch = parsed("SKETCH(LOOP(CIRCLE(POINT(1 2) RAD(3))))");
    m3dLoopsC loops(sketch.getNodeHandle(), 0);
    // The circle with centre (1, 2) and radius 3 is cut at its rightmost and leftmost points, (4,
    // 2) and (-2, 2). The middle points of the arcs are the top (1, 5) and the bottom (1, -1).
    EXPECT_EQ(loops.getLoop(0).splitLoneCircle(), 1);

    const metaObjectC loop(loops.getLoop(0).getNodeHandle(), 0);
    // The circle's node is gone and the loop holds just the two arcs. The positions read next rely
    // on this count, so a mismatch ends the test.
    ASSERT_EQ(loop.childCount(), 2);
    const metaTreePtrT upper = loop.childAtPosition(0);
    const metaTreePtrT lower = loop.childAtPosition(1);
    EXPECT_EQ(metaObjectC(upper, 0).typeName().toUtf8(), "ARC");
    EXPECT_EQ(metaObjectC(lower, 0).typeName().toUtf8(), "ARC");
    const arcPointsS u = arcPoints(upper);
    const arcPointsS l = arcPoints(lower);
    EXPECT_EQ(u.p0, vec2d(4, 2));
    EXPECT_EQ(u.p1, vec2d(1, 5));
    EXPECT_EQ(u.p2, vec2d(-2, 2));
    // The lower arc starts where the upper one ends, and ends at the upper one's start, so the
    // loop stays closed and keeps one sense of rotation.
    EXPECT_EQ(l.p0, vec2d(-2, 2));
    EXPECT_EQ(l.p1, vec2d(1, -1));
    EXPECT_EQ(l.p2, vec2d(4, 2));
    mBaseArc2dC upperArc(upper, 0);
    vec2d center;
    // The centre is no longer stored; it follows from the three points and must come out as the
    // circle's own.
    upperArc.getCenter(&center);
    EXPECT_EQ(center, vec2d(1, 2));
    EXPECT_EQ(upperArc.isClockwise(), 0);
    EXPECT_EQ(mBaseArc2dC(lower, 0).isClockwise(), 0);
}

TEST_F(m3dLoopCTest, loopsThatAreNotOneCircleWithARadiusStayAsTheyAre) {
    // Each text misses one condition: a second shape beside the circle, no circle at all, an empty
    // loop, a radius of zero, no radius, and a tag in lower case, which is not taken for a circle.
    const char* const loops[] = {
        "LOOP(CIRCLE(POINT(0 0) RAD(1)) LINE(POINT(0 0) POINT(1 0)))",
        "LOOP(LINE(POINT(0 0) POINT(1 0)))",
        "LOOP(ARC(POINT(1 0) POINT(0 1) POINT(-1 0)))",
        "LOOP()",
        "LOOP(CIRCLE(POINT(1 2) RAD(0)))",
        "LOOP(CIRCLE(POINT(1 2)))",
        "LOOP(circle(POINT(1 2) RAD(3)))",
    };
    for (const char* text : loops) {
        metaObjectC loop = parsed(text);
        const std::string before = rendered(loop.getNodeHandle());
        // The result is 1 for an untouched loop as well, so a caller has to look at the tree to
        // learn whether the circle was split.
        EXPECT_EQ(m3dLoopC(loop.getNodeHandle(), 0).splitLoneCircle(), 1) << text;
        const std::string after = rendered(loop.getNodeHandle());
        // The one text that does not come back unchanged: asking a circle for its radius creates
        // the missing RAD node, even though the loop is then left unsplit.
        if (std::string(text) == "LOOP(CIRCLE(POINT(1 2)))") {
            EXPECT_EQ(after, "LOOP(CIRCLE(POINT(1 2) RAD()))") << "reading the radius adds it";
        } else {
            EXPECT_EQ(after, before) << text;
        }
    }
}

TEST_F(m3dLoopCTest, splitCirclesChangesOnlyTheLoneCircleLoops) {
    // The children are NAME, LOOP, CENTER, LOOP, LOOP. Loop indexes skip the others, so the lone
    // circle is loop 1 although it is the fourth child. The third loop has a circle too, but with
    // a line beside it.
    metaObjectC sketch = parsed("SKETCH(NAME(\"S\") LOOP(LINE(POINT(0 0) POINT(1 0))) "
                                "CENTER(POINT(0 0) POINT(0 1)) LOOP(CIRCLE(POINT(0 0) RAD(2))) "
                                "LOOP(CIRCLE(POINT(5 0) RAD(1)) LINE(POINT(0 0) POINT(1 0))))");
    m3dLoopsC loops(sketch.getNodeHandle(), 0);
    const std::string first = rendered(loops.getLoop(0).getNodeHandle());
    const std::string third = rendered(loops.getLoop(2).getNodeHandle());
    EXPECT_EQ(loops.getLoopCount(), 3) << "only LOOP children count";
    EXPECT_EQ(loops.splitCircles(), 1);
    EXPECT_EQ(loops.getLoopCount(), 3);
    EXPECT_EQ(rendered(loops.getLoop(0).getNodeHandle()), first);
    EXPECT_EQ(metaObjectC(loops.getLoop(1).getNodeHandle(), 0).childCount(), 2);
    EXPECT_EQ(rendered(loops.getLoop(2).getNodeHandle()), third);
    // An index past the end or below zero gives a loop without node instead of failing, so callers
    // test hasNode().
    EXPECT_FALSE(loops.getLoop(3).hasNode());
    EXPECT_FALSE(loops.getLoop(-1).hasNode());
}

TEST_F(m3dLoopCTest, scalingLoopsScalesEveryShapeAndAFactorOfZeroNothing) {
    const std::string text = "SKETCH(LOOP(LINE(POINT(1 2) POINT(3 4)) ARC(POINT(1 0) POINT(0 1) "
                             "POINT(-1 0))) LOOP(CIRCLE(POINT(1 1) RAD(2))) "
                             "CENTER(POINT(0 0) POINT(0 5)))";
    metaObjectC sketch = parsed(text);
    m3dLoopsC loops(sketch.getNodeHandle(), 0);
    // A factor of 0 is ignored; applied, it would collapse all points into the origin, and no
    // later scaling could bring them back.
    loops.scale(0.0);
    EXPECT_EQ(rendered(sketch.getNodeHandle()), text);

    // Scaling is about the origin, so positions move as well as sizes: the line from (1, 2)
    // becomes one from (2, 4), and the circle's centre goes from (1, 1) to (2, 2) while its radius
    // grows from 2 to 4.
    loops.scale(2.0);
    const metaObjectC loop0(loops.getLoop(0).getNodeHandle(), 0);
    mBaseLine2dC line(loop0.childAtPosition(0), 0);
    vec2d start;
    vec2d end;
    line.getStartEnd(&start, &end);
    EXPECT_EQ(start, vec2d(2, 4));
    EXPECT_EQ(end, vec2d(6, 8));
    const arcPointsS arc = arcPoints(loop0.childAtPosition(1));
    EXPECT_EQ(arc.p0, vec2d(2, 0));
    EXPECT_EQ(arc.p1, vec2d(0, 2));
    EXPECT_EQ(arc.p2, vec2d(-2, 0));
    mBaseCircle2dC circle(metaObjectC(loops.getLoop(1).getNodeHandle(), 0).childAtPosition(0), 0);
    vec2d center;
    circle.getPoint(&center);
    EXPECT_EQ(center, vec2d(2, 2));
    EXPECT_EQ(circle.getRadius(), 4.0);
    // CENTER is a child of the sketch and not of a loop. To scale a whole sketch, the centre line
    // has to be handled separately, or it no longer fits the loops.
    mBaseLine2dC centerLine(sketch.childNamedAt(mzComStringC("CENTER", -1)), 0);
    centerLine.getStartEnd(&start, &end);
    EXPECT_EQ(end, vec2d(0, 5)) << "the loops' scale leaves the centre line";
}

TEST_F(m3dLoopCTest, attachLoopAppendsACopyOrMovesTheLoop) {
    metaObjectC sketch = parsed("SKETCH(NAME(\"s\") LOOP(LINE(POINT(0 0) POINT(1 0))))");
    metaObjectC target = parsed("SKETCH(LOOP(CIRCLE(POINT(0 0) RAD(1))))");
    m3dLoopsC from(sketch.getNodeHandle(), 0);
    m3dLoopsC to(target, -1);
    // With true a clone is appended behind the existing loops, here at index 1, and the returned
    // loop refers to that new node, not to the source.
    const m3dLoopC copied = to.attachLoop(from.getFirstLoop(), true);
    EXPECT_EQ(to.getLoopCount(), 2);
    EXPECT_EQ(copied.getNodeHandle(), to.getLoop(1).getNodeHandle());
    EXPECT_NE(copied.getNodeHandle(), from.getFirstLoop().getNodeHandle());
    EXPECT_EQ(from.getLoopCount(), 1) << "a copy leaves the source";

    // The handle is kept before the move, because afterwards the source has no first loop to ask.
    // With false the very same node changes its parent, so handles to it remain valid.
    const metaTreePtrT moved = from.getFirstLoop().getNodeHandle();
    EXPECT_EQ(to.attachLoop(from.getFirstLoop(), false).getNodeHandle(), moved);
    EXPECT_EQ(from.getLoopCount(), 0);
    EXPECT_EQ(to.getLoopCount(), 3);
    EXPECT_EQ(rendered(sketch.getNodeHandle()), "SKETCH(NAME(\"s\"))");
    // An empty loop attaches nothing and comes back empty; the target's count stays at 3.
    EXPECT_EQ(to.attachLoop(m3dLoopC(), true).hasNode(), 0);
    EXPECT_EQ(to.getLoopCount(), 3);
}

} // namespace
