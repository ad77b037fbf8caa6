// Tests of the ordering of a list's shapes into closed outlines, and of the line crossing and the
// sort of doubles that go with it.

#include "model/features/m3dShapesC.h"

#include "model/m2d/mValueHelpers.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using m3dTestSupport::drawnPoints;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dShapesCClosedLoopTest = metaTreeTestC;

// Builds one LINE with a space after it, so the results of several calls can be joined with + and
// wrapped in LOOP(...). loopLine(0, 0, 10, 0) gives "LINE(POINT(0 0) POINT(10 0)) ".
std::string loopLine(int x0, int y0, int x1, int y1) {
    return "LINE(POINT(" + std::to_string(x0) + " " + std::to_string(y0) + ") POINT(" +
           std::to_string(x1) + " " + std::to_string(y1) + ")) ";
}

TEST_F(m3dShapesCClosedLoopTest, shapesAreChainedBridgedAndClosed) {
    struct caseS {
        const char* label;
        std::string shapes;
        // Two entries for each line of the finished outline, start then end, so a corner shared by
        // two lines is listed twice: a closed triangle has six points, not three.
        std::vector<vec2d> points;
    };
    // A gap is bridged by a new line to the nearer end of a remaining chain. In the third case the
    // first chain stops at (10, 5): (12, 7) is about 2.8 away and (0, 2) about 10.4, so the bridge
    // goes to (12, 7). The fourth case stores that chain the other way round, so it is reversed
    // and gives the same points. In the tie, (10, 5) and (10, -5) are both 5 from (10, 0). With
    // three chains, (2, 0) is taken before (5, 0) although it is stored later.
    const caseS cases[] = {
        // The third line ends where the first starts, so it goes in front; the outline closes
        // without a line of no length.
        {"a triangle in order",
         loopLine(0, 0, 10, 0) + loopLine(10, 0, 0, 10) + loopLine(0, 10, 0, 0),
         {{0, 10}, {0, 0}, {0, 0}, {10, 0}, {10, 0}, {0, 10}}},
        {"its middle line reversed",
         loopLine(0, 0, 10, 0) + loopLine(0, 10, 10, 0) + loopLine(0, 10, 0, 0),
         {{0, 10}, {0, 0}, {0, 0}, {10, 0}, {10, 0}, {0, 10}}},
        {"two polylines, the second's start nearer",
         loopLine(0, 0, 10, 0) + loopLine(10, 0, 10, 5) + loopLine(12, 7, 0, 7) +
             loopLine(0, 7, 0, 2),
         {{0, 0},
          {10, 0},
          {10, 0},
          {10, 5},
          {10, 5},
          {12, 7},
          {12, 7},
          {0, 7},
          {0, 7},
          {0, 2},
          {0, 2},
          {0, 0}}},
        {"two polylines, the second's end nearer",
         loopLine(0, 0, 10, 0) + loopLine(10, 0, 10, 5) + loopLine(0, 2, 0, 7) +
             loopLine(0, 7, 12, 7),
         {{0, 0},
          {10, 0},
          {10, 0},
          {10, 5},
          {10, 5},
          {12, 7},
          {12, 7},
          {0, 7},
          {0, 7},
          {0, 2},
          {0, 2},
          {0, 0}}},
        {"a tie takes the start",
         loopLine(0, 0, 10, 0) + loopLine(10, 5, 10, -5),
         {{0, 0}, {10, 0}, {10, 0}, {10, 5}, {10, 5}, {10, -5}, {10, -5}, {0, 0}}},
        {"three chains",
         loopLine(0, 0, 1, 0) + loopLine(5, 0, 6, 0) + loopLine(2, 0, 3, 0),
         {{0, 0},
          {1, 0},
          {1, 0},
          {2, 0},
          {2, 0},
          {3, 0},
          {3, 0},
          {5, 0},
          {5, 0},
          {6, 0},
          {6, 0},
          {0, 0}}},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed("LOOP(" + c.shapes + ")");
        // The list is a view of the tree's node, so the reordered and added lines are read back
        // through the tree below.
        m3dShapesC list(tree.getNodeHandle(), 0);
        EXPECT_EQ(list.makeClosedLoop(), 1) << c.label;
        EXPECT_EQ(drawnPoints(tree.getNodeHandle()), c.points) << c.label;
    }
    // With nothing to chain, an empty loop and a lone circle have to come out with the same text.
    // The return value is not checked here.
    for (const std::string& few : {std::string(), std::string("CIRCLE(POINT(0 0) RAD(1))")}) {
        metaObjectC tree = parsed("LOOP(" + few + ")");
        const std::string before = rendered(tree.getNodeHandle());
        m3dShapesC(tree.getNodeHandle(), 0).makeClosedLoop();
        EXPECT_EQ(rendered(tree.getNodeHandle()), before) << few;
    }
}

TEST(m3dShapesCClosedLoopHelpers, linesCrossAndDoublesSort) {
    // Preset to a point that neither call yields, so that (2, 0) can only have been written by the
    // first call.
    vec2d crossing(9, 9);
    // The first line runs along y = 0 and the second along x = 2. They meet at (2, 0), beyond the
    // first line's second point (1, 0), so the points define unbounded lines and not segments.
    EXPECT_EQ(intersectLines2d({0, 0}, {1, 0}, {2, -1}, {2, 1}, &crossing), 1);
    EXPECT_EQ(crossing, vec2d(2, 0));
    // The lines y = 0 and y = 1 are parallel: the result is 0 and the output keeps the earlier
    // crossing.
    EXPECT_EQ(intersectLines2d({0, 0}, {1, 0}, {0, 1}, {5, 1}, &crossing), 0);
    EXPECT_EQ(crossing, vec2d(2, 0)) << "left as it was";

    for (const int32_t n : {17, 18, 100}) {
        std::vector<double> values;
        for (int32_t i = 0; i < n; ++i) {
            // Gives a fixed, unsorted sequence: -11.5, -4.5, 2.5, 9.5, -6.5 and so on. It repeats
            // after 23 values, so the run of 100 also holds duplicates, while 17 and 18 values are
            // all distinct.
            values.push_back(static_cast<double>((i * 7919) % 23) - 11.5);
        }
        sortDoubles(values.data(), n);
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << n;
    }
    std::vector<double> equal(20, 3.0);
    sortDoubles(equal.data(), 20);
    EXPECT_EQ(equal, std::vector<double>(20, 3.0));
    // A null pointer is accepted with a count of 0; the check is simply that the call returns.
    sortDoubles(nullptr, 0);
}

} // namespace
