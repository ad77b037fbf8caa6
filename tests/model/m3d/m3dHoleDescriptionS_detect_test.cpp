// Tests of the hole detections: an extruded circle read as a plain hole in either direction and
// the cases that rule it out, and a full revolve of a half-section read as a hole, with the
// profiles that are no hole and the sketch left as it was.

#include "model/m3d/m3dHoleDescriptionS.h"

#include "model/features/m3dFeatBodyC.h"
#include "model/features/m3dSketchC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using m3dTestSupport::findNamed;
using m3dTestSupport::kCentre;
using m3dTestSupport::kIdentity;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dHoleDescriptionSDetectTest = metaTreeTestC;

// No rotation, only a move by 5 along z, so the normal stays (0, 0, 1) and the circle's centre
// (10, 0) lies at (10, 0, 5).
const std::string kOnZ5 = "MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 5 1)";

// The names s1 and c1 are fixed because the tests look the two features up by them and the cut
// refers to its sketch through USED. The arguments hold only what goes inside each node.
std::string part(const std::string& sketch, const std::string& cut) {
    return "PART(ITEMS(SKETCH(NAME(\"s1\") " + sketch + ") CUT(NAME(\"c1\") USED(\"s1\") " + cut +
           ")))";
}

// The direction is compared only when hole is true, so the refused cases leave it empty.
struct extrudeCaseS {
    const char* label;
    std::string sketch;
    std::string cut;
    bool hole;
    vec3d direction;
};

const std::string kCircle = "LOOP(CIRCLE(POINT(10 0) RAD(3)))";

// The second PARAM value turns the direction round, while a third value of 1 rules the hole out. A
// draft angle of 0 counts the same as none, but any real draft would make the wall a cone, which
// one radius cannot describe. The other refusals need exactly one loop with one circle of a radius
// above 0.
TEST_F(m3dHoleDescriptionSDetectTest, anExtrudedCircleIsAPlainHoleAlongOrAgainstTheNormal) {
    const extrudeCaseS cases[] = {
        {"mode 0", kOnZ5 + " " + kCircle, "TYP(EXTRUDE) PARAM(12 0 0)", true, {0, 0, 1}},
        {"mode 1", kOnZ5 + " " + kCircle, "TYP(EXTRUDE) PARAM(12 1 0)", true, {0, 0, -1}},
        {"draft angle 0",
         kOnZ5 + " " + kCircle,
         "TYP(EXTRUDE) PARAM(12 0 0) EXTDFTANGLE(0)",
         true,
         {0, 0, 1}},
        {"mode 2", kOnZ5 + " " + kCircle, "TYP(EXTRUDE) PARAM(12 0 1)", false, {}},
        {"draft angle 2",
         kOnZ5 + " " + kCircle,
         "TYP(EXTRUDE) PARAM(12 0 0) EXTDFTANGLE(2)",
         false,
         {}},
        {"two loops",
         kOnZ5 + " " + kCircle + " " + kCircle,
         "TYP(EXTRUDE) PARAM(12 0 0)",
         false,
         {}},
        {"two shapes",
         kOnZ5 + " LOOP(CIRCLE(POINT(10 0) RAD(3)) CIRCLE(POINT(1 0) RAD(3)))",
         "TYP(EXTRUDE) PARAM(12 0 0)",
         false,
         {}},
        {"an ellipse",
         kOnZ5 + " LOOP(ELLIPSE(POINT(10 0) RAD(3)))",
         "TYP(EXTRUDE) PARAM(12 0 0)",
         false,
         {}},
        {"a circle of radius 0",
         kOnZ5 + " LOOP(CIRCLE(POINT(10 0) RAD(0)))",
         "TYP(EXTRUDE) PARAM(12 0 0)",
         false,
         {}},
        {"a circle without radius",
         kOnZ5 + " LOOP(CIRCLE(POINT(10 0)))",
         "TYP(EXTRUDE) PARAM(12 0 0)",
         false,
         {}},
    };
    for (const extrudeCaseS& c : cases) {
        metaObjectC tree = parsed(part(c.sketch, c.cut));
        const m3dSketchC sketch(findNamed(tree.getNodeHandle(), "s1"), 0);
        const m3dFeatExtrudeC extrude(findNamed(tree.getNodeHandle(), "c1"), 0);
        m3dHoleDescriptionS record;
        record.tip = true; // cleared by the detection
        // An assertion and not an expectation, because the values below mean nothing when the
        // detection did not go as the case says.
        ASSERT_EQ(record.detectExtrudeHole(extrude, sketch), c.hole) << c.label;
        if (!c.hole) {
            continue;
        }
        // The start is the circle's centre on the sketch's plane in both directions. Going against
        // the normal changes only the direction, and the start does not move to the far end of the
        // extrude.
        EXPECT_EQ(record.startPoint, vec3d(10, 0, 5)) << c.label;
        EXPECT_EQ(record.direction, c.direction) << c.label;
        EXPECT_DOUBLE_EQ(record.depth, 12) << c.label;
        EXPECT_DOUBLE_EQ(record.radius, 3) << c.label;
        // For an extruded circle the orientation is the sketch's x axis, since the normal is
        // already taken by the direction. The revolve further down has it the other way round and
        // uses the normal.
        EXPECT_EQ(record.orientation, vec3d(1, 0, 0)) << c.label;
        EXPECT_FALSE(record.tip) << c.label;
    }
}

// The line from a to b.
std::string profileLine(double ax, double ay, double bx, double by) {
    return "LINE(POINT(" + std::to_string(ax) + " " + std::to_string(ay) + ") POINT(" +
           std::to_string(bx) + " " + std::to_string(by) + "))";
}

// Radius 5 and depth 20, with the last line running back along the axis from (0, −20) to (0, 0).
// That closing line is required: the case below that leaves it out is refused.
const std::string kBlindProfile = "LOOP(" + profileLine(0, 0, 5, 0) + " " +
                                  profileLine(5, 0, 5, -20) + " " + profileLine(5, -20, 0, -20) +
                                  " " + profileLine(0, -20, 0, 0) + ")";
const std::string kRevolve = "TYP(ROTATE) PARAM(360 0 0)";

struct revolveCaseS {
    const char* label;
    std::string sketch;
    std::string cut;
    bool hole;
};

// Splitting the line on the axis at (0, −10) changes nothing about the hole, so that case is
// accepted with the same depth of 20. The refused profile with a third touch also has a point at
// (0, −10), but there the outline comes in from radius 5 and leaves again, which makes two
// cavities and no single bore. The angle is not rounded, so 359.999 degrees is no full turn.
TEST_F(m3dHoleDescriptionSDetectTest, aFullRevolveOfAHalfSectionIsAHole) {
    const revolveCaseS cases[] = {
        {"four lines", kIdentity + " " + kCentre + " " + kBlindProfile, kRevolve, true},
        {"the edge on the axis in two lines",
         kIdentity + " " + kCentre + " LOOP(" + profileLine(0, 0, 5, 0) + " " +
             profileLine(5, 0, 5, -20) + " " + profileLine(5, -20, 0, -20) + " " +
             profileLine(0, -20, 0, -10) + " " + profileLine(0, -10, 0, 0) + ")",
         kRevolve, true},
        {"a point on the other side of the axis",
         kIdentity + " " + kCentre + " LOOP(" + profileLine(0, 0, 5, 0) + " " +
             profileLine(5, 0, 5, -10) + " " + profileLine(5, -10, -1, -15) + " " +
             profileLine(-1, -15, 0, -20) + " " + profileLine(0, -20, 0, 0) + ")",
         kRevolve, false},
        {"no closing edge on the axis",
         kIdentity + " " + kCentre + " LOOP(" + profileLine(0, 0, 5, 0) + " " +
             profileLine(5, 0, 5, -20) + " " + profileLine(5, -20, 0, -20) + ")",
         kRevolve, false},
        {"a revolve of 359.999 degrees", kIdentity + " " + kCentre + " " + kBlindProfile,
         "TYP(ROTATE) PARAM(359.999 0 0)", false},
        {"an arc in the loop",
         kIdentity + " " + kCentre + " LOOP(" + profileLine(0, 0, 5, 0) + " " +
             profileLine(5, 0, 5, -20) + " ARC(POINT(5 -20) POINT(3 -22) POINT(0 -20)) " +
             profileLine(0, -20, 0, 0) + ")",
         kRevolve, false},
        {"a centre line of no length",
         kIdentity + " CENTER(POINT(0 0) POINT(0 0)) " + kBlindProfile, kRevolve, false},
        {"a third touch of the axis",
         kIdentity + " " + kCentre + " LOOP(" + profileLine(0, 0, 5, 0) + " " +
             profileLine(5, 0, 5, -8) + " " + profileLine(5, -8, 0, -10) + " " +
             profileLine(0, -10, 5, -12) + " " + profileLine(5, -12, 5, -20) + " " +
             profileLine(5, -20, 0, -20) + " " + profileLine(0, -20, 0, 0) + ")",
         kRevolve, false},
        {"no centre line", kIdentity + " " + kBlindProfile, kRevolve, false},
        {"two loops", kIdentity + " " + kCentre + " " + kBlindProfile + " " + kBlindProfile,
         kRevolve, false},
    };
    for (const revolveCaseS& c : cases) {
        metaObjectC tree = parsed(part(c.sketch, c.cut));
        const metaTreePtrT sketchNode = findNamed(tree.getNodeHandle(), "s1");
        // Building the profile chain uses up the shapes of the loop it is given, as the last test
        // shows. The text taken here proves that the detection does not do this to the sketch's
        // own loop, whether it finds a hole or not.
        const std::string before = rendered(sketchNode);
        const m3dSketchC sketch(sketchNode, 0);
        const m3dFeatRotateC revolve(findNamed(tree.getNodeHandle(), "c1"), 0);
        m3dHoleDescriptionS record;
        ASSERT_EQ(record.detectRevolveHole(revolve, sketch), c.hole) << c.label;
        EXPECT_EQ(rendered(sketchNode), before) << c.label << ": the sketch's loops changed";
        if (!c.hole) {
            continue;
        }
        EXPECT_EQ(record.startPoint, vec3d(0, 0, 0)) << c.label;
        EXPECT_EQ(record.direction, vec3d(0, -1, 0)) << c.label;
        EXPECT_DOUBLE_EQ(record.depth, 20) << c.label;
        EXPECT_DOUBLE_EQ(record.radius, 5) << c.label;
        // The bore runs along the sketch's −y, so the sketch's normal is square to it and can
        // serve as the orientation.
        EXPECT_EQ(record.orientation, vec3d(0, 0, 1)) << c.label;
        EXPECT_FALSE(record.inverted) << c.label;
    }
}

TEST_F(m3dHoleDescriptionSDetectTest, aProfileOfMoreThanTenPointsIsNoHole) {
    // Steps down the bore: twelve points from one axis point to the other.
    std::string loop = "LOOP(" + profileLine(0, 0, 8, 0);
    double radius = 8;
    double depth = 0;
    // Each pass goes down by 2 and in by 1, the first from (8, 0) over (8, −2) to (7, −2). After
    // four passes the radius is 4 and the depth 8, and ten points have been set.
    for (int i = 0; i < 4; ++i) {
        loop += " " + profileLine(radius, -depth, radius, -depth - 2);
        loop += " " + profileLine(radius, -depth - 2, radius - 1, -depth - 2);
        radius -= 1;
        depth += 2;
    }
    // The last wall down to (4, −10) and the floor to (0, −10) add points eleven and twelve, and
    // the line along the axis closes the loop, so the outline is complete and only touches the
    // axis at its two ends.
    loop += " " + profileLine(radius, -depth, radius, -depth - 2) + " " +
            profileLine(radius, -depth - 2, 0, -depth - 2) + " " +
            profileLine(0, -depth - 2, 0, 0) + ")";
    metaObjectC tree = parsed(part(kIdentity + " " + kCentre + " " + loop, kRevolve));
    const m3dSketchC sketch(findNamed(tree.getNodeHandle(), "s1"), 0);
    const m3dFeatRotateC revolve(findNamed(tree.getNodeHandle(), "c1"), 0);
    m3dHoleDescriptionS record;
    EXPECT_FALSE(record.detectRevolveHole(revolve, sketch));
}

TEST_F(m3dHoleDescriptionSDetectTest, aProfileChainWalksFromTheFirstAxisPoint) {
    // The second line is drawn upwards, from (5, −20) to (5, 0), so the walk has to accept a line
    // by either of its ends. The line along the axis is left out, as the chain covers only the
    // outline between the two axis points.
    metaObjectC loop = parsed("LOOP(" + profileLine(0, 0, 5, 0) + " " + profileLine(5, -20, 5, 0) +
                              " " + profileLine(5, -20, 0, -20) + ")");
    m3dLoopC view(loop.getNodeHandle(), 0);
    const vec2d axisPoints[2] = {vec2d(0, 0), vec2d(0, -20)};
    pageMemC<holeProfilePointS> chain;
    m3dHoleDescriptionS record;
    // The order of the axis points sets where the walk begins, and the direction (0, −1) is what
    // positions are measured along. Three lines give four points, and (5, −20) lies 20 along the
    // axis at a distance of 5 from it.
    ASSERT_TRUE(record.buildProfileChain(view, axisPoints, vec2d(0, -1), chain));
    ASSERT_EQ(chain.count(), 4u);
    const vec2d expected[] = {{0, 0}, {5, 0}, {5, -20}, {0, -20}};
    for (uint64_t i = 0; i < 4; ++i) {
        EXPECT_EQ(chain.at(i).point, expected[i]) << i;
    }
    EXPECT_DOUBLE_EQ(chain.at(2).axialPosition, 20);
    EXPECT_DOUBLE_EQ(chain.at(2).radius, 5);
    // Every line that joins the chain is taken out of the loop, so an empty loop means that no
    // shape was left unused. A caller that still needs the loop has to pass a copy.
    EXPECT_EQ(view.getShapeCount(), 0);

    // The first line ends at (5, 0) and the other starts at (6, 0), so nothing continues the walk
    // and it fails before it gets to the second axis point.
    metaObjectC broken =
        parsed("LOOP(" + profileLine(0, 0, 5, 0) + " " + profileLine(6, 0, 6, -20) + ")");
    m3dLoopC brokenView(broken.getNodeHandle(), 0);
    pageMemC<holeProfilePointS> brokenChain;
    EXPECT_FALSE(record.buildProfileChain(brokenView, axisPoints, vec2d(0, -1), brokenChain));
}

} // namespace
