// Tests of the axis records: those body features make from their profiles (an extrusion's lone
// circles in each direction mode, a revolve's centre line bounded by its profile), and a part's
// collection of them, stamped with its number and filtered against a reference direction.

#include "model/features/m3dFeatBodyC.h"
#include "model/features/m3dPartItemsC.h"

#include "model/m3d/m3dPartC.h"
#include "model/m3d/matrixC4x4.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using m3dTestSupport::expectNear;
using m3dTestSupport::findNamed;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dFeatBodyCAxesTest = metaTreeTestC;

// A part with the sketch "s" and one body feature "f" over it.
std::string partWith(const std::string& sketchContent, const std::string& feature) {
    // The sketch stands before the feature and is always named "s". A feature reaches it only by
    // giving that name, which is how a row can also ask for a sketch that does not exist.
    return "PART(ITEMS(SKETCH(NAME(\"s\") " + sketchContent + ") " + feature + "))";
}

// The centre is off the origin with different x and y, so a swapped or dropped coordinate would
// show. Radius 5 gives the diameter 10 expected below.
const char kCircleAt12[] = "LOOP(CIRCLE(POINT(1 2) RAD(5)))";
// The circle of radius 20 encloses the one of radius 1, so the diameters 40 and 2 tell which of
// them gave a record.
const char kTwoCircles[] = "LOOP(CIRCLE(POINT(0 0) RAD(20))) LOOP(CIRCLE(POINT(3 4) RAD(1)))";
// The centre line lies on the left edge of a rectangle 4 wide and 10 high, so the revolved body
// has radius 4.
const char kRectangle[] =
    "CENTER(POINT(0 0) POINT(0 10)) LOOP(LINE(POINT(0 0) POINT(4 0)) LINE(POINT(4 0) POINT(4 10))"
    " LINE(POINT(4 10) POINT(0 10)) LINE(POINT(0 10) POINT(0 0)))";

// Goes through the part's items and not the feature alone, because the feature needs its sketch
// looked up by name among them. The list starts empty, so its count is the number of records made.
pageMemC<featureAxisS> featureAxes(metaObjectC& tree) {
    pageMemC<featureAxisS> axes;
    (void)m3dPartC(tree.getNodeHandle(), 0).getPartItems().collectAxes(axes);
    return axes;
}

// The first PARAM value is the depth, 10. A 1 in the second place turns the direction round, so
// the axis ends at z -10; a 1 in the third place extrudes to both sides, from -10 to 10.
TEST_F(m3dFeatBodyCAxesTest, anExtrusionGivesOneRecordPerLoneCircleInItsDirectionMode) {
    struct caseS {
        const char* label;
        const char* feature;
        vec3d start;
        vec3d end;
    };
    const caseS cases[] = {
        {"mode 0",
         "BASE(NAME(\"f\") TYP(EXTRUDE) USED(\"s\") PARAM(10 0 0))",
         {1, 2, 0},
         {1, 2, 10}},
        {"mode 1",
         "BASE(NAME(\"f\") TYP(EXTRUDE) USED(\"s\") PARAM(10 1 0))",
         {1, 2, 0},
         {1, 2, -10}},
        {"mode 2",
         "CUT(NAME(\"f\") TYP(EXTRUDE) USED(\"s\") PARAM(10 0 1))",
         {1, 2, -10},
         {1, 2, 10}},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(partWith(kCircleAt12, c.feature));
        const pageMemC<featureAxisS> axes = featureAxes(tree);
        ASSERT_EQ(axes.count(), 1u) << c.label;
        expectNear(axes.at(0).pointA, c.start, c.label);
        expectNear(axes.at(0).pointB, c.end, c.label);
        EXPECT_EQ(axes.at(0).diameter, 10.0) << c.label;
        // The kind and the document number are still at their unset values here, since only the
        // part's collectDocumentAxes fills them in.
        EXPECT_EQ(axes.at(0).kind, featureAxisS::kNotClassified) << c.label;
        EXPECT_EQ(axes.at(0).docNumber, 0) << c.label;
        // The record points to the body feature and not to the sketch that holds the circle.
        EXPECT_EQ(axes.at(0).feature, findNamed(tree.getNodeHandle(), "f")) << c.label;
    }
}

TEST_F(m3dFeatBodyCAxesTest, theSketchPlacementCarriesTheCircleIntoThePart) {
    // Sketch x along y, y along z, normal along x, origin (5, 0, 0).
    metaObjectC tree =
        parsed(partWith(std::string("MAT(0 1 0 0 0 0 1 0 1 0 0 0 5 0 0 1) ") + kCircleAt12,
                        "BASE(NAME(\"f\") TYP(EXTRUDE) USED(\"s\") PARAM(3 0 0))"));
    const pageMemC<featureAxisS> axes = featureAxes(tree);
    ASSERT_EQ(axes.count(), 1u);
    // The centre (1, 2) goes 1 along y and 2 along z from the origin (5, 0, 0), giving (5, 1, 2).
    // The depth 3 then runs along the sketch normal, here x, to (8, 1, 2).
    expectNear(axes.at(0).pointA, vec3d(5, 1, 2), "centre");
    expectNear(axes.at(0).pointB, vec3d(8, 1, 2), "along the normal");
}

// A base makes a record of both circles, a cut of two loops leaves out the outer one and keeps
// diameter 2. A cut with a single loop has nothing to leave out and keeps its circle. Two arcs
// that close into a circle do not count, as the loop has to be one CIRCLE.
TEST_F(m3dFeatBodyCAxesTest, aCutSkipsTheOutlineOfSeveralLoopsAndOnlyLoneCirclesCount) {
    struct caseS {
        const char* label;
        std::string text;
        uint64_t records;
        double firstDiameter;
    };
    const caseS cases[] = {
        {"a base of two circles", partWith(kTwoCircles, "BASE(TYP(EXTRUDE) USED(\"s\") PARAM(1))"),
         2, 40},
        {"a cut of two circles", partWith(kTwoCircles, "CUT(TYP(EXTRUDE) USED(\"s\") PARAM(1))"), 1,
         2},
        {"a cut of one circle", partWith(kCircleAt12, "CUT(TYP(EXTRUDE) USED(\"s\") PARAM(1))"), 1,
         10},
        {"two arcs making a circle",
         partWith("LOOP(ARC(POINT(1 0) POINT(0 1) POINT(-1 0)) ARC(POINT(-1 0) POINT(0 -1) "
                  "POINT(1 0)))",
                  "BASE(TYP(EXTRUDE) USED(\"s\") PARAM(1))"),
         0, 0},
        {"no such sketch", partWith(kCircleAt12, "BASE(TYP(EXTRUDE) USED(\"x\") PARAM(1))"), 0, 0},
        {"a sweep", partWith(kCircleAt12, "SWEEP(SWEEPSKLIST(\"s\"))"), 0, 0},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.text);
        const pageMemC<featureAxisS> axes = featureAxes(tree);
        ASSERT_EQ(axes.count(), c.records) << c.label;
        // Rows that expect no record have no first diameter to look at.
        if (c.records > 0) {
            EXPECT_EQ(axes.at(0).diameter, c.firstDiameter) << c.label;
        }
    }
}

TEST_F(m3dFeatBodyCAxesTest, aRevolveIsBoundedByItsProfileAndSpheresAndDegenerateAxesGiveNone) {
    metaObjectC rectangle =
        parsed(partWith(kRectangle, "BASE(NAME(\"f\") TYP(ROTATE) USED(\"s\") PARAM(360))"));
    const pageMemC<featureAxisS> axes = featureAxes(rectangle);
    ASSERT_EQ(axes.count(), 1u);
    // The profile reaches x = 4 from the centre line on the y axis, and twice that distance is the
    // diameter.
    EXPECT_EQ(axes.at(0).diameter, 8.0);
    // Seen along the centre line, both diagonals of the rectangle span 0 to 10. The tie decides
    // only the direction of the axis, which here runs from y 10 down to 0.
    expectNear(axes.at(0).pointA, vec3d(0, 10, 0), "equal diagonals take the second: start");
    expectNear(axes.at(0).pointB, vec3d(0, 0, 0), "end");

    // A longer first diagonal: the profile leans off the axis.
    metaObjectC offset = parsed(partWith(
        "CENTER(POINT(0 0) POINT(1 1)) LOOP(LINE(POINT(0 0) POINT(4 0)) LINE(POINT(4 0) POINT(0 "
        "2)) LINE(POINT(0 2) POINT(0 0)))",
        "CUT(TYP(ROTATE) USED(\"s\") PARAM(90))"));
    const pageMemC<featureAxisS> leaning = featureAxes(offset);
    ASSERT_EQ(leaning.count(), 1u);
    // The box around the triangle runs from (0, 0) to (4, 2). Dropped onto the line x = y, these
    // corners land on (0, 0) and (3, 3). The other two, (4, 0) and (0, 2), land on (2, 2) and (1,
    // 1), a shorter span, so the first diagonal sets the ends.
    expectNear(leaning.at(0).pointA, vec3d(0, 0, 0), "Q1");
    expectNear(leaning.at(0).pointB, vec3d(3, 3, 0), "Q3");

    const char* without[] = {
        // a half disc on the centre line revolves into a sphere
        "CENTER(POINT(0 -5) POINT(0 5)) LOOP(ARC(POINT(0 -5) POINT(5 0) POINT(0 5)) "
        "LINE(POINT(0 5) POINT(0 -5)))",
        // a centre line of no length has no direction
        "CENTER(POINT(0 3) POINT(0 3)) LOOP(LINE(POINT(0 0) POINT(4 0)) LINE(POINT(4 0) POINT(4 "
        "10)))",
        // no centre line at all
        "LOOP(LINE(POINT(0 0) POINT(4 0)))",
    };
    // The sketch text serves as the label, so a failure shows which of the three profiles gave a
    // record.
    for (const char* sketch : without) {
        metaObjectC tree = parsed(partWith(sketch, "BASE(TYP(ROTATE) USED(\"s\") PARAM(360))"));
        EXPECT_EQ(featureAxes(tree).count(), 0u) << sketch;
    }
    // The profile of a revolve must be a sketch.
    metaObjectC plane = parsed("PART(ITEMS(PLANE(NAME(\"s\") CENTER(POINT(0 0) POINT(0 1)))"
                               " BASE(TYP(ROTATE) USED(\"s\"))))");
    // The plane has the right name and even a centre line, yet it gives no record, because its tag
    // is not SKETCH.
    EXPECT_EQ(featureAxes(plane).count(), 0u);
}

TEST_F(m3dFeatBodyCAxesTest, theCountIncludesTheRecordsAlreadyInTheList) {
    metaObjectC tree = parsed(partWith(kTwoCircles, "BASE(TYP(EXTRUDE) USED(\"s\") PARAM(1))"));
    pageMemC<featureAxisS> axes;
    axes.append().diameter = 99;
    // The result is the length of the list after the call, 1 + 2 = 3, and not the number of
    // records added.
    EXPECT_EQ(m3dPartC(tree.getNodeHandle(), 0).getPartItems().collectAxes(axes), 3);
    EXPECT_EQ(axes.at(0).diameter, 99.0) << "the earlier record stays first";
}

// A part of three axes: along z, along x, and oblique.
const char kThreeAxes[] =
    "PART(DOCNR(7) ITEMS("
    "SKETCH(NAME(\"z\") LOOP(CIRCLE(POINT(0 0) RAD(1)))) BASE(TYP(EXTRUDE) USED(\"z\") PARAM(5))"
    " SKETCH(NAME(\"x\") MAT(0 1 0 0 0 0 1 0 1 0 0 0 0 0 0 1) LOOP(CIRCLE(POINT(0 0) RAD(1))))"
    " BASE(TYP(EXTRUDE) USED(\"x\") PARAM(3))"
    " SKETCH(NAME(\"o\") MAT(1 0 0 0 0 0.6 0.8 0 0 -0.8 0.6 0 0 0 0 1)"
    " LOOP(CIRCLE(POINT(0 0) RAD(1)))) BASE(TYP(EXTRUDE) USED(\"o\") PARAM(1))))";

TEST_F(m3dFeatBodyCAxesTest, aPartStampsItsNumberAndFiltersByTheReferenceUnlessAllAreAsked) {
    metaObjectC tree = parsed(kThreeAxes);
    m3dPartC part(tree.getNodeHandle(), 0);
    const mat4x4d reference = mat4x4d::identity();

    pageMemC<featureAxisS> all;
    // The record placed here in advance has the default number -1, which tells it apart from the
    // records that the part stamps with its 7.
    all.append();
    // With true the reference is not applied: all three axes are added and none is classified.
    part.collectDocumentAxes(reference, all, true);
    ASSERT_EQ(all.count(), 4u);
    EXPECT_EQ(all.at(0).docNumber, -1) << "a record already there stays first, untouched";
    for (uint64_t i = 1; i < 4; ++i) {
        EXPECT_EQ(all.at(i).docNumber, 7) << i;
        EXPECT_EQ(all.at(i).kind, featureAxisS::kNotClassified) << i;
    }

    pageMemC<featureAxisS> filtered;
    // With false each axis is compared with the z direction of the reference. The axis along z is
    // parallel and the one along x perpendicular. The third points along (0, -0.8, 0.6), is
    // neither, and gives no record.
    part.collectDocumentAxes(reference, filtered, false);
    ASSERT_EQ(filtered.count(), 2u) << "the oblique axis is dropped";
    EXPECT_EQ(filtered.at(0).kind, featureAxisS::kParallel);
    EXPECT_EQ(filtered.at(1).kind, featureAxisS::kPerpendicular);
    EXPECT_EQ(filtered.at(1).docNumber, 7);
}

TEST_F(m3dFeatBodyCAxesTest, aPartWithoutNumberStampsZeroAndGainsAnEmptyNumber) {
    metaObjectC tree = parsed("PART()");
    pageMemC<featureAxisS> axes;
    // Even with nothing to collect, the call creates the ITEMS and the DOCNR that it reads, in
    // that order.
    m3dPartC(tree.getNodeHandle(), 0).collectDocumentAxes(mat4x4d::identity(), axes, true);
    EXPECT_EQ(axes.count(), 0u);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "PART(ITEMS() DOCNR())");

    metaObjectC numberless = parsed(partWith(kCircleAt12, "BASE(TYP(EXTRUDE) USED(\"s\"))"));
    // The list is still empty from the call above, so the count of 1 belongs to this part alone.
    // Its BASE has no PARAM, which does not keep the circle from giving a record.
    m3dPartC(numberless.getNodeHandle(), 0).collectDocumentAxes(mat4x4d::identity(), axes, true);
    ASSERT_EQ(axes.count(), 1u);
    EXPECT_EQ(axes.at(0).docNumber, 0);
    // Through the document family too.
    m3dDocumentC(numberless.getNodeHandle(), 0)
        .collectDocumentAxes(mat4x4d::identity(), axes, true);
    // The second record comes from the same part, reached by its tag through a plain document. It
    // is appended to the first and does not replace it.
    EXPECT_EQ(axes.count(), 2u);
}

} // namespace
