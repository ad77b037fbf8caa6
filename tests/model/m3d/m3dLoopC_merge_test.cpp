// Tests of the operations on a sketch's loops as a whole: the merge of collinear lines, the lines
// on the centre line with snapping and turning loops to it, the wrapping walk over shapes, the
// shapes made from points, and the body feature built from a sketch.

#include "model/features/m3dArcC.h"
#include "model/features/m3dLineC.h"
#include "model/features/m3dLoopC.h"
#include "model/features/m3dSketchC.h"

#include "model/m2d/mBaseShape2dC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using m3dTestSupport::childTags;
using m3dTestSupport::drawnPoints;
using m3dTestSupport::findNamed;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dLoopCMergeTest = metaTreeTestC;

// The trailing space lets calls be joined with + into the body of a LOOP. The optional name marks
// a node so that a test can tell which of the merged lines survived.
std::string mergeLine(double x0, double y0, double x1, double y1, const char* name = nullptr) {
    const std::string tag = name != nullptr ? std::string("NAME(\"") + name + "\") " : "";
    return "LINE(" + tag + "POINT(" + std::to_string(x0) + " " + std::to_string(y0) + ") POINT(" +
           std::to_string(x1) + " " + std::to_string(y1) + ")) ";
}

TEST_F(m3dLoopCMergeTest, collinearRunsBecomeOneLineAndEverythingElseStays) {
    struct caseS {
        const char* label;
        std::string loop;
        // The points of the remaining shapes in loop order, two for a line and three for an arc.
        // Corners therefore appear twice, and a rectangle of four lines gives eight points.
        std::vector<vec2d> points;
    };
    // The split bottom, 0 to 5 and 5 to 10, becomes 0 to 10. In the second case the run crosses
    // the loop's end, and the joined line stands at the front. An arc interrupts a run even
    // between parallel lines. A line of no length vanishes into its neighbour, and so does a pair
    // that runs out to 10 and back to 0, leaving only the arc and the line after it. Lines at
    // heights 0 and 1 are parallel but not collinear and stay.
    const caseS cases[] = {
        {"a rectangle with a split bottom",
         mergeLine(0, 0, 5, 0) + mergeLine(5, 0, 10, 0, "later") + mergeLine(10, 0, 10, 10) +
             mergeLine(10, 10, 0, 10) + mergeLine(0, 10, 0, 0),
         {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}, {0, 10}, {0, 0}}},
        {"the last runs on into the first",
         mergeLine(5, 0, 10, 0, "first") + mergeLine(10, 0, 10, 10) + mergeLine(10, 10, 0, 10) +
             mergeLine(0, 10, 0, 0) + mergeLine(0, 0, 5, 0),
         {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}, {0, 10}, {0, 0}}},
        {"an arc between parallel lines",
         mergeLine(0, 0, 10, 0) + "ARC(POINT(10 0) POINT(12 1) POINT(10 2)) " +
             mergeLine(10, 2, 20, 2),
         {{0, 0}, {10, 0}, {10, 0}, {12, 1}, {10, 2}, {10, 2}, {20, 2}}},
        {"a line of no length at a corner",
         mergeLine(0, 0, 10, 0) + mergeLine(10, 0, 10, 0) + mergeLine(10, 0, 10, 5) +
             mergeLine(10, 5, 0, 0),
         {{0, 0}, {10, 0}, {10, 0}, {10, 5}, {10, 5}, {0, 0}}},
        {"a line that runs back to where the one before started",
         mergeLine(0, 0, 10, 0) + mergeLine(10, 0, 0, 0) +
             "ARC(POINT(0 0) POINT(-1 1) POINT(0 2)) " + mergeLine(0, 2, 0, 0),
         {{0, 0}, {-1, 1}, {0, 2}, {0, 2}, {0, 0}}},
        {"parallel lines one apart",
         mergeLine(0, 0, 10, 0) + mergeLine(10, 1, 20, 1),
         {{0, 0}, {10, 0}, {10, 1}, {20, 1}}},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed("LOOP(" + c.loop + ")");
        m3dLoopC loop(tree.getNodeHandle(), 0);
        loop.mergeCollinearLines();
        EXPECT_EQ(drawnPoints(tree.getNodeHandle()), c.points) << c.label;
    }
    metaObjectC split = parsed("LOOP(" + mergeLine(0, 0, 5, 0) + mergeLine(5, 0, 10, 0, "later") +
                               mergeLine(10, 0, 10, 10) + mergeLine(10, 10, 0, 0) + ")");
    m3dLoopC(split.getNodeHandle(), 0).mergeCollinearLines();
    // The joined line lives on in the second node, extended backwards, and the first node is
    // removed. A name on the first line of a run is thus lost, one on the second survives.
    EXPECT_NE(findNamed(split.getNodeHandle(), "later"), 0u) << "the later node is kept";

    // Here the whole loop is one run, out to 30 and back to 0, so there is no other shape at which
    // merging could stop.
    metaObjectC parallel = parsed("LOOP(" + mergeLine(0, 0, 10, 0) + mergeLine(10, 0, 20, 0) +
                                  mergeLine(20, 0, 30, 0) + mergeLine(30, 0, 0, 0) + ")");
    m3dLoopC(parallel.getNodeHandle(), 0).mergeCollinearLines();
    EXPECT_EQ(childTags(parallel.getNodeHandle()), (std::vector<std::string>{"LINE"}))
        << "one line is left; the walk never removes the line it stands on";
}

TEST_F(m3dLoopCMergeTest, theSketchMergesEveryLoop) {
    metaObjectC tree = parsed("SKETCH(LOOP(" + mergeLine(0, 0, 5, 0) + mergeLine(5, 0, 10, 0) +
                              ") LOOP(" + mergeLine(0, 1, 0, 2) + mergeLine(0, 2, 0, 3) + "))");
    m3dSketchBaseC sketch(tree.getNodeHandle(), 0);
    sketch.mergeCollinearLines();
    // Two lines in either loop become one in each, and the count covers all loops: 2 instead of 4.
    EXPECT_EQ(sketch.getLoops().countShapes(), 2);
}

// A rectangle above a centre line along the x axis. Its bottom line, named "on", lies 0.05 off the
// axis, between the tolerances 0.01 and 0.1 used below, and stands last in the loop so that
// turning the loop has a visible effect.
const std::string kCentred = "SKETCH(CENTER(POINT(0 0) POINT(10 0)) LOOP(" +
                             mergeLine(10, 0.05, 10, 5) + mergeLine(10, 5, 0, 5) +
                             mergeLine(0, 5, 0, 0.05) + mergeLine(0, 0.05, 10, 0.05, "on") + "))";

TEST_F(m3dLoopCMergeTest, linesAreSnappedAndLoopsTurnedToTheCentreLine) {
    metaObjectC tree = parsed(kCentred);
    m3dSketchBaseC sketch(tree.getNodeHandle(), 0);
    const std::string before = rendered(tree.getNodeHandle());
    // The result is 1 although nothing was turned, so it does not tell whether the loop changed.
    EXPECT_EQ(sketch.rotateLoopsToCenterLine(0.01), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()), before) << "0.05 is not within 0.01";
    EXPECT_EQ(sketch.snapLinesToCenterLine(0.0), 1);
    EXPECT_EQ(drawnPoints(sketch.getLoop(0).getNodeHandle()).front(), vec2d(10, 0.05))
        << "a tolerance of 0 moves nothing";
    // At 0.05 the line does not yet count as lying on the centre line; the query is stricter than
    // the tolerance of 0.1 given to the next calls.
    EXPECT_TRUE(sketch.getLinesOnCenterLine().count() == 0);

    // Turning comes before snapping here: a line within the tolerance is enough to choose the new
    // start, it need not lie exactly on the axis. The shapes only change their order, and all four
    // remain.
    EXPECT_EQ(sketch.rotateLoopsToCenterLine(0.1), 1);
    const metaTreePtrT first = metaApi::getFirstChild(sketch.getLoop(0).getNodeHandle());
    EXPECT_EQ(m3dTestSupport::nameOf(first), "on") << "the loop starts with the line on the axis";
    EXPECT_EQ(childTags(sketch.getLoop(0).getNodeHandle()).size(), 4u);
    EXPECT_EQ(sketch.snapLinesToCenterLine(0.1), 1);
    // Once snapped, the line is found by the query that returned nothing before.
    const pageMemC<m3dLineC> lines = sketch.getLinesOnCenterLine();
    ASSERT_EQ(lines.count(), 1u);
    EXPECT_EQ(m3dTestSupport::nameOf(lines.at(0).getNodeHandle()), "on");
    EXPECT_TRUE(sketch.isLineOnCenterLine(lines.at(0)));

    // Start and end of the centre line coincide, so it has no direction to measure against. The
    // loop's line even begins at that point and the tolerance of 5 is generous, yet nothing is
    // moved or reported.
    metaObjectC point =
        parsed("SKETCH(CENTER(POINT(1 1) POINT(1 1)) LOOP(" + mergeLine(1, 1, 2, 1) + "))");
    m3dSketchBaseC degenerate(point.getNodeHandle(), 0);
    const std::string unchanged = rendered(point.getNodeHandle());
    degenerate.snapLinesToCenterLine(5.0);
    degenerate.rotateLoopsToCenterLine(5.0);
    EXPECT_EQ(rendered(point.getNodeHandle()), unchanged) << "a centre line of no length";
    EXPECT_EQ(degenerate.getLinesOnCenterLine().count(), 0u);
}

TEST_F(m3dLoopCMergeTest, shapesAreCollectedMovedAndWalkedRoundTheLoop) {
    metaObjectC tree = parsed(kCentred);
    m3dSketchBaseC sketch(tree.getNodeHandle(), 0);
    pageMemC<mBaseShape2dC> shapes;
    EXPECT_EQ(sketch.collectShapes(shapes), 5) << "four loop lines and the centre line";
    mat3x3d shift = mat3x3d::identity();
    // The translation stands in the third row of the matrix, so m[2][0] shifts x by 100 and leaves
    // y alone.
    shift.m[2][0] = 100;
    EXPECT_EQ(sketch.transformShapes(shift), 1);
    // The centre line comes first in the sketch, so the sketch's first drawn point is its start,
    // moved from 0 to 100. The loop's first point goes from 10 to 110, so both kinds of shape were
    // transformed once.
    EXPECT_EQ(drawnPoints(tree.getNodeHandle()).front(), vec2d(100, 0)) << "the centre line";
    EXPECT_EQ(drawnPoints(sketch.getLoop(0).getNodeHandle()).front(), vec2d(110, 0.05));

    const m3dLoopC loop = sketch.getLoop(0);
    const m3dShapeBaseC last = loop.getShape(3);
    // The walk wraps in both directions: after shape 3 of four comes shape 0, and before shape 0
    // comes shape 3. A caller that walks a whole loop must stop by itself, since the walk has no
    // end.
    EXPECT_EQ(loop.nextShape(last).getNodeHandle(), loop.getShape(0).getNodeHandle());
    EXPECT_EQ(loop.previousShape(loop.getShape(0)).getNodeHandle(), last.getNodeHandle());
    EXPECT_EQ(loop.nextShape(loop.getShape(1)).getNodeHandle(), loop.getShape(2).getNodeHandle());

    // Shapes can also be made from points alone, without a parsed tree; the constructor builds the
    // node with its POINT children in the order of the arguments.
    const m3dLineC made(vec2d(1, 2), vec2d(3, 4), 1);
    EXPECT_EQ(rendered(made.getNodeHandle()), "LINE(POINT(1.0 2.0) POINT(3.0 4.0))");
    const m3dArcC arc(vec2d(1, 0), vec2d(0, 1), vec2d(-1, 0), 1);
    EXPECT_EQ(drawnPoints(arc.getNodeHandle()), (std::vector<vec2d>{{1, 0}, {0, 1}, {-1, 0}}));
}

TEST_F(m3dLoopCMergeTest, theBodyFeatureOfASketchIsItsOneUser) {
    struct caseS {
        const char* label;
        std::string items;
        const char* body;
        bool patterned;
    };
    // The body feature is found through the USED entries that name the sketch, and only a single
    // user counts: with two the answer is empty, as it is with none. The pattern refers to the
    // feature "E" and not to the sketch, so it does not count as a second user, but it makes the
    // sketch patterned.
    const caseS cases[] = {
        {"one user", "SKETCH(NAME(\"S\")) BASE(NAME(\"E\") USED(\"S\"))", "E", false},
        {"two users",
         "SKETCH(NAME(\"S\")) BASE(NAME(\"E\") USED(\"S\")) CUT(NAME(\"F\") USED(\"S\"))", "",
         false},
        {"no user", "SKETCH(NAME(\"S\")) BASE(NAME(\"E\") USED(\"T\"))", "", false},
        {"a patterned user",
         "SKETCH(NAME(\"S\")) BASE(NAME(\"E\") USED(\"S\")) FEATPATTERN(NAME(\"P\") "
         "FPBASEFEAT(NAME(\"E\")))",
         "E", true},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed("ITEMS(" + c.items + ")");
        m3dSketchC sketch(findNamed(tree.getNodeHandle(), "S"), 0);
        EXPECT_EQ(m3dTestSupport::nameOf(sketch.getBodyFeature().getNodeHandle()), c.body)
            << c.label;
        EXPECT_EQ(sketch.isPatterned(), c.patterned) << c.label;
    }
    // The same sketch and user as in the first case, but under HISTORY instead of ITEMS; the
    // list's tag decides whether users are looked for.
    metaObjectC history = parsed("HISTORY(SKETCH(NAME(\"S\")) BASE(NAME(\"E\") USED(\"S\")))");
    EXPECT_FALSE(
        m3dSketchC(metaApi::getFirstChild(history.getNodeHandle()), 0).getBodyFeature().hasNode())
        << "only a part's own list";
}

} // namespace
