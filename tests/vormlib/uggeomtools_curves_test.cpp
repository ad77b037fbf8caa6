// Sketch curves: points mapped through the placement ((1,2) moved by (10,0,0) lands on
// (11,2,0)), arc and circle centres in the record's frame, the centre arc's end angle running
// on past 360, the ellipse on the same centre rule as arcs (a past fault added the translation
// twice), loops in either direction on the "loop" layer, what a loop loses and why, and the
// centre line of a revolve sketch.
#include "vormlib/uggeomtools.h"

#include "model/doc/mDocumentCreationOptionsC.h"
#include "model/meta/metaObjectC.h"
#include "model/meta/metaTreeApi.h"

#include "NXOpen/Curve.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_curve.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "metaTestSupport.h"
#include "vormlibFixture.h"

using namespace vormlibTest;

namespace {

// The translation sits in row 3 and rows 0 and 1 hold the images of the X and Y axes, so a sketch
// point maps as x * row 0 + y * row 1 + row 3. Placements written the other way round, with the
// translation in column 3, would not move the expected points.
mat4x4d movedBy(double x, double y, double z) {
    mat4x4d placement = mat4x4d::identity();
    placement.m[3][0] = x;
    placement.m[3][1] = y;
    placement.m[3][2] = z;
    return placement;
}

// Turned 90 degrees about Z (X along +y, Y along -x) and moved by (10, 0, 0).
mat4x4d turnedAndMoved() {
    // Starting from movedBy keeps the translation row, and just the upper left 2x2 block is
    // replaced. The point (1,2) becomes 1 * (0,1) + 2 * (-1,0) = (-2,1), and adding (10,0,0) gives
    // the (8,1,0) that the tests below expect.
    mat4x4d placement = movedBy(10.0, 0.0, 0.0);
    placement.m[0][0] = 0.0;
    placement.m[0][1] = 1.0;
    placement.m[1][0] = -1.0;
    placement.m[1][1] = 0.0;
    return placement;
}

std::array<double, 3> point(const NXOpen::Point3d& p) {
    return {p.X, p.Y, p.Z};
}

struct lineS {
    std::array<double, 3> start;
    std::array<double, 3> end;
    // The comparison is exact to the last bit. It suits expected values such as 1 + 10 = 11, which
    // doubles hold without rounding; for turned placements expectNear is used instead.
    friend bool operator==(const lineS&, const lineS&) = default;
};

lineS lineData(tag_t line) {
    // The record starts zeroed, so when the query fails the caller compares zeros and not leftover
    // memory. EXPECT is used because ASSERT cannot return from a function that has a result.
    UF_CURVE_line_t data{};
    EXPECT_EQ(UF_CURVE_ask_line_data(line, &data), 0);
    return {{data.start_point[0], data.start_point[1], data.start_point[2]},
            {data.end_point[0], data.end_point[1], data.end_point[2]}};
}

NXOpen::Arc* arcOf(tag_t tag) {
    // The cast gives nullptr when the object is not an arc, so callers assert on the result before
    // they read a centre or radius. Circles pass too, since they are arcs that run the full turn.
    return dynamic_cast<NXOpen::Arc*>(NXOpen::NXObjectManager::Get(tag));
}

// The point of the curve nearest to the reference point.
std::array<double, 3> nearestOn(tag_t curve, const std::array<double, 3>& reference) {
    // The parameter has to be passed but is dropped here. With a reference far outside the curve,
    // the nearest point is the curve's extreme in that direction, which is how the ellipse test
    // reads its axis ends.
    double parameter = 0.0;
    std::array<double, 3> nearest{};
    EXPECT_EQ(UF_MODL_ask_curve_parm(curve, reference.data(), &parameter, nearest.data()), 0);
    return nearest;
}

void expectNear(const std::array<double, 3>& actual, const std::array<double, 3>& expected,
                const std::string& label) {
    // Each coordinate is compared by itself, so a failure names the label and the index that is
    // off. The tolerance of 1e-9 allows for rounding in turned placements and in sines and
    // cosines.
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(actual[k], expected[k], 1e-9) << label << " [" << k << "]";
    }
}

class curvesTest : public vormlibTestC {
protected:
    // A sketch of the neutral text's loops and centre line, and the settings of its document.
    m3dSketchC sketch(const std::string& body, const std::string& settings = "") {
        // The parsed tree replaces the one of an earlier call, and settings() reads from this same
        // member. So sketch() has to come first, and a test that needs both a loop and its options
        // takes them from one call.
        m_tree = metaTestSupport::parsed("PART(CREAOPTS(CREAOPTSETS(" + settings +
                                         ")) ITEMS(SKETCH(NAME(\"S\") " + body + ")))");
        metaObjectC items(m_tree.childByKey(text("ITEMS")), 0);
        return m3dSketchC(items.childByKey(text("SKETCH")), 0);
    }
    mDocumentCreationOptionSettingsC settings() {
        // The options come from the CREAOPTS node of the tree stored last. With the default empty
        // settings text the CREAOPTSETS list has no entry.
        return mDocumentCreationOptionsC(m_tree.childByKey(text("CREAOPTS")), 0).getSettings();
    }

    metaObjectC m_tree;
};

TEST_F(curvesTest, sketchPointsMapThroughThePlacement) {
    const tag_t line = createUGLine(movedBy(10.0, 0.0, 0.0), vec2d(1.0, 2.0), vec2d(3.0, 4.0));
    EXPECT_EQ(lineData(line), (lineS{{11.0, 2.0, 0.0}, {13.0, 4.0, 0.0}}));
    // Both axes take part here: the start has different x and y, so swapped rows or a wrong sign
    // would show. Its end, the sketch origin, would map to the bare translation (10,0,0) and is
    // not compared.
    const tag_t turned = createUGLine(turnedAndMoved(), vec2d(1.0, 2.0), vec2d(0.0, 0.0));
    expectNear(lineData(turned).start, {8.0, 1.0, 0.0}, "turned");
}

TEST_F(curvesTest, arcAndCircleCentresLandOnTheMappedCentre) {
    struct caseS {
        const char* label;
        mat4x4d placement;
        std::array<double, 3> centre;
    };
    // Each case uses the same sketch centre (1,2), so the expected centre depends on the placement
    // alone. The lifted case shows that the height of the placement reaches the curve as z = 5.
    const caseS cases[] = {
        {"moved", movedBy(10.0, 0.0, 0.0), {11.0, 2.0, 0.0}},
        {"turned and moved", turnedAndMoved(), {8.0, 1.0, 0.0}},
        {"lifted", movedBy(0.0, 0.0, 5.0), {1.0, 2.0, 5.0}},
    };
    for (const caseS& c : cases) {
        // CenterPoint() answers in absolute coordinates, which is why one expected centre serves
        // the arc and the circle in turned and unturned placements alike.
        NXOpen::Arc* arc = arcOf(createUGArc(c.placement, vec2d(1.0, 2.0), 5.0, 0.0, 90.0));
        ASSERT_NE(arc, nullptr) << c.label;
        expectNear(point(arc->CenterPoint()), c.centre, std::string(c.label) + " arc");
        EXPECT_DOUBLE_EQ(arc->Radius(), 5.0) << c.label;
        NXOpen::Arc* circle = arcOf(createUGCircle(c.placement, vec2d(1.0, 2.0), 3.0));
        ASSERT_NE(circle, nullptr) << c.label;
        expectNear(point(circle->CenterPoint()), c.centre, std::string(c.label) + " circle");
    }
    // The record states its centre in the frame of the arc's matrix, not in absolute coordinates.
    // An unturned placement makes the two agree, so 1 + 10 = 11 can be compared directly.
    UF_CURVE_arc_t data{};
    ASSERT_EQ(
        UF_CURVE_ask_arc_data(createUGCircle(movedBy(10.0, 0.0, 0.0), vec2d(1.0, 2.0), 3.0), &data),
        0);
    EXPECT_DOUBLE_EQ(data.arc_center[0], 11.0) << "the record holds the centre along the axes";
    EXPECT_DOUBLE_EQ(data.start_angle, 0.0);
    // Angles in the record are radians, while the create functions take degrees. A circle is
    // stored as the arc from 0 to a full turn.
    EXPECT_DOUBLE_EQ(data.end_angle, 2.0 * std::numbers::pi);
}

TEST_F(curvesTest, aCentreArcWhoseEndIsBelowItsStartRunsOnPast360) {
    UF_CURVE_arc_t data{};
    // An end of 60 degrees lies below the start of 300, so a full turn is added: 60 + 360 = 420.
    // The arc then sweeps 120 degrees through 0; without the added turn the end would stay below
    // the start.
    ASSERT_EQ(UF_CURVE_ask_arc_data(
                  createUGArc(movedBy(10.0, 0.0, 0.0), vec2d(1.0, 2.0), 5.0, 300.0, 60.0), &data),
              0);
    EXPECT_NEAR(data.start_angle, 300.0 / 180.0 * std::numbers::pi, 1e-12);
    EXPECT_NEAR(data.end_angle, 420.0 / 180.0 * std::numbers::pi, 1e-12);
}

TEST_F(curvesTest, anEllipseTakesTheArcsCentreRuleAndWrapsItsEndAngle) {
    const mat4x4d placement = movedBy(10.0, 0.0, 0.0);
    // The values 4 and 2 are the half axes and 0 to 360 is the range in degrees. Around the centre
    // (11,2) the curve therefore reaches x = 11 + 4 = 15 and y = 2 + 2 = 4.
    const tag_t full = createUGEllipse(placement, vec2d(1.0, 2.0), 0.0, 4.0, 2.0, 0.0, 360.0);
    ASSERT_NE(full, NULL_TAG);
    // Centre (11, 2, 0): the major axis ends at x = 15, not at 25 as with the translation
    // added twice.
    expectNear(nearestOn(full, {111.0, 2.0, 0.0}), {15.0, 2.0, 0.0}, "major axis end");
    // The reference lies 100 above the centre on the line of the minor axis, so the nearest point
    // is the upper end of that axis.
    expectNear(nearestOn(full, {11.0, 102.0, 0.0}), {11.0, 4.0, 0.0}, "minor axis end");
    // 300 to 60 degrees is the right-hand part through 0; its lowest point is the start.
    const tag_t part = createUGEllipse(placement, vec2d(1.0, 2.0), 0.0, 4.0, 2.0, 300.0, 60.0);
    ASSERT_NE(part, NULL_TAG);
    // The point at 0 degrees belongs to the range 300 to 420 but not to 60 to 300, so this tells
    // apart the two parts between the same end points.
    expectNear(nearestOn(part, {111.0, 2.0, 0.0}), {15.0, 2.0, 0.0}, "through 0 degrees");
    // The start is (11 + 4 * 0.5, 2 - 2 * 0.866), about (13, 0.268). A full ellipse would answer
    // (11,0) for this reference, so the check also proves that the lower left part is absent.
    expectNear(nearestOn(part, {11.0, -100.0, 0.0}),
               {11.0 + 4.0 * std::cos(300.0 / 180.0 * std::numbers::pi),
                2.0 + 2.0 * std::sin(300.0 / 180.0 * std::numbers::pi), 0.0},
               "start at 300 degrees");
}

TEST_F(curvesTest, threePointArcsRunFromTheFirstThroughTheSecondToTheThird) {
    // The three points lie on the circle of radius 5 about the sketch origin. The placement moves
    // that origin, so the centre found is (10,0,0).
    NXOpen::Arc* arc = arcOf(
        createUGArc(movedBy(10.0, 0.0, 0.0), vec2d(5.0, 0.0), vec2d(0.0, 5.0), vec2d(-5.0, 0.0)));
    ASSERT_NE(arc, nullptr);
    expectNear(point(arc->CenterPoint()), {10.0, 0.0, 0.0}, "centre");
    EXPECT_DOUBLE_EQ(arc->Radius(), 5.0);
}

TEST_F(curvesTest, aRefusedCurveAnswersZeroAndIsReported) {
    // A line from a point to itself has no length, and the three arc points below lie on one
    // straight line and define no circle. Both calls answer NULL_TAG and do not throw.
    EXPECT_EQ(createUGLine(movedBy(0, 0, 0), vec2d(1.0, 1.0), vec2d(1.0, 1.0)), NULL_TAG);
    EXPECT_EQ(createUGArc(movedBy(0, 0, 0), vec2d(0, 0), vec2d(1, 0), vec2d(2, 0)), NULL_TAG);
    std::string log;
    // The log is joined into one string so that each message is found whichever line it is on, and
    // so that a failure can print the whole log.
    for (const std::string& line : nxstandin::inspect::syslog()) {
        log += line;
    }
    EXPECT_NE(log.find("Error while creating line."), std::string::npos) << log;
    EXPECT_NE(log.find("Error while creating arc"), std::string::npos) << log;
}

TEST_F(curvesTest, aReversedLoopHasItsCurvesInReverseOrderAndDirection) {
    m3dSketchC rectangle = sketch(kRectangleLoop);
    mat4x4d placement = movedBy(10.0, 0.0, 0.0);
    mDocumentCreationOptionSettingsC options = settings();
    pageMemC<unsigned int> forward;
    pageMemC<unsigned int> backward;
    // The second argument picks the direction: 0 walks the loop as written, 1 walks it backwards.
    // Separate lists keep the tags of the two runs apart for the comparison.
    ugCreateSketchLoop(rectangle.getLoop(0), 0, options, placement, forward);
    ugCreateSketchLoop(rectangle.getLoop(0), 1, options, placement, backward);
    // The counts are asserted first because the loop below indexes both lists, one of them from
    // its far end with 3 - i.
    ASSERT_EQ(forward.count(), 4U);
    ASSERT_EQ(backward.count(), 4U);
    for (uint64_t i = 0; i < 4; ++i) {
        const lineS ahead = lineData(forward.at(i));
        // The first curve made forwards pairs with the last made backwards: entry 0 with 3, 1 with
        // 2, and so on. Within each pair start and end are swapped, so the reversed loop is still
        // a connected chain.
        const lineS back = lineData(backward.at(3 - i));
        EXPECT_EQ(back.start, ahead.end) << i;
        EXPECT_EQ(back.end, ahead.start) << i;
    }
    // This ties the result to absolute positions: the first line runs from (0,0) to (40,0) and is
    // moved by 10. The comparison of the two runs alone would also hold if both were misplaced.
    EXPECT_EQ(lineData(forward.at(0)), (lineS{{10.0, 0.0, 0.0}, {50.0, 0.0, 0.0}}));
}

TEST_F(curvesTest, circlesStayAndArcsTurnWhenALoopIsReversed) {
    m3dSketchC shapes = sketch("LOOP(CIRCLE(POINT(1 2) RAD(3)) ARC(POINT(5 0) POINT(0 5) "
                               "POINT(-5 0)) ELLIPSE(POINT(0 0)) LINE(POINT(1 1) POINT(1 1)))");
    mat4x4d placement = movedBy(0.0, 0.0, 0.0);
    mDocumentCreationOptionSettingsC options = settings();
    pageMemC<unsigned int> reversed;
    ugCreateSketchLoop(shapes.getLoop(0), 1, options, placement, reversed);
    ASSERT_EQ(reversed.count(), 2U) << "the other shape and the refused line leave no entry";
    // Walked backwards the order is LINE, ELLIPSE, ARC, CIRCLE. The first two leave no tag, so the
    // arc, written second, is entry 0 and the circle, written first, is entry 1.
    NXOpen::Arc* arc = arcOf(reversed.at(0));
    NXOpen::Arc* circle = arcOf(reversed.at(1));
    ASSERT_NE(arc, nullptr);
    ASSERT_NE(circle, nullptr);
    expectNear(point(circle->CenterPoint()), {1.0, 2.0, 0.0}, "circle");
    EXPECT_DOUBLE_EQ(circle->Radius(), 3.0);
    // The reversed arc starts at (-5, 0): its point nearest to (-5, 0) is its start.
    double parameter = -1.0;
    std::array<double, 3> nearest{};
    const std::array<double, 3> start{-5.0, 0.0, 0.0};
    ASSERT_EQ(UF_MODL_ask_curve_parm(reversed.at(0), start.data(), &parameter, nearest.data()), 0);
    // Parameter 0 is the start of the curve. As written, the arc starts at (5,0) and has (-5,0) at
    // its other end, so the value is 0 just when the direction was turned. The initial -1 keeps an
    // unset parameter from passing.
    EXPECT_NEAR(parameter, 0.0, 1e-9);
}

// What a loop loses is handed back shape by shape, in the order the loop is walked: the
// keyword, and why (a value that does not read, a shape a 3D sketch does not make, NX's
// refusal); a loop left with no curve comes last. Values that do not read never reach NX.
TEST_F(curvesTest, whatALoopLosesIsHandedBackWithTheShapeAndWhy) {
    struct caseS {
        const char* label;
        std::string loop;
        int32_t reverse;
        uint64_t curves;
        std::vector<std::string> losses; // "KEYWORD: text"
    };
    // This ending belongs to the loss of a single shape. The loss of a whole loop has its own text
    // without it, and is expected in exactly those cases whose curve count is 0.
    const std::string without = "; the loop is built without it";
    const std::string left = "LOOP: the LOOP is left out: no curve of it is made";
    // In the first case the loop is walked backwards, so the LINE is reported before the ELLIPSE
    // although it is written after it. One lost shape does not stop the walk: the circle is still
    // made.
    const caseS cases[] = {
        {"a refused line and an ellipse, reversed",
         "LOOP(CIRCLE(POINT(1 2) RAD(3)) ELLIPSE(POINT(0 0)) LINE(POINT(1 1) POINT(1 1)))",
         1,
         1,
         {"LINE: the LINE is not made: NX refuses it: curve has zero length" + without,
          "ELLIPSE: the ELLIPSE is not made: a 3D sketch makes no ELLIPSE (only LINE, ARC and "
          "CIRCLE)" +
              without}},
        {"a circle of radius 0",
         "LOOP(CIRCLE(POINT(1 2) RAD(0)))",
         0,
         0,
         {"CIRCLE: the CIRCLE is not made: its radius 0 is not above 0" + without, left}},
        {"an empty loop", "LOOP()", 0, 0, {left}},
        {"an arc NX refuses",
         "LOOP(ARC(POINT(0 0) POINT(1 0) POINT(2 0)) LINE(POINT(2 0) POINT(0 0)))",
         0,
         1,
         {"ARC: the ARC is not made: NX refuses it: points are collinear" + without}},
        {"points missing or no numbers",
         "LOOP(LINE(POINT(0 0)) LINE(POINT(0 0) POINT(\"a\" 1)) ARC(POINT(0 0) POINT(1 1)))",
         0,
         0,
         {"LINE: the LINE is not made: its POINT 2 is missing" + without,
          "LINE: the LINE is not made: its POINT 2 (\"a\" 1) is not two finite numbers" + without,
          "ARC: the ARC is not made: its POINT 3 is missing" + without, left}},
    };
    for (const caseS& c : cases) {
        m3dSketchC shapes = sketch(c.loop);
        mat4x4d placement = movedBy(0.0, 0.0, 0.0);
        mDocumentCreationOptionSettingsC options = settings();
        pageMemC<unsigned int> items;
        sketchCurveLossesT losses;
        // The loss list is an optional last argument, left out by the other loop tests. It is new
        // for each case, so the losses compared belong to one loop.
        ugCreateSketchLoop(shapes.getLoop(0), c.reverse, options, placement, items, &losses);
        EXPECT_EQ(items.count(), c.curves) << c.label;
        std::vector<std::string> told;
        for (const sketchCurveLossS& loss : losses) {
            // Keyword and text are joined into the form of the expected list. Comparing whole
            // vectors checks the number and order of the losses too, not just their wording.
            told.push_back((metaApi::getTag(loss.node) + ": " + loss.text).toUtf8());
        }
        EXPECT_EQ(told, c.losses) << c.label;
    }
}

// Before NX is asked, the sketch's shapes whose values do not read are found in every loop;
// a curve that only NX refuses is not among them, and the nodes stay where they are.
TEST_F(curvesTest, theShapesThatCannotBeAskedOfNxAreFoundInEveryLoop) {
    // Three of the four shapes are expected: the radius -1, the ICRV2D and the point with nan. The
    // line from (0,0) to (0,0) has readable numbers and fails on its length alone, which is left
    // for NX to refuse.
    m3dSketchC shapes = sketch("LOOP(CIRCLE(POINT(1 2) RAD(-1))) LOOP(LINE(POINT(0 0) POINT(0 0)) "
                               "ICRV2D(POINT(0 0)) CIRCLE(POINT(nan 0) RAD(2)))");
    std::vector<std::string> found;
    for (const sketchCurveLossS& loss : unbuildableSketchShapes(shapes)) {
        found.push_back(metaApi::getTag(loss.node).toUtf8());
        // A node with a parent still hangs in the tree, so looking for such shapes has not
        // detached it.
        EXPECT_NE(metaApi::getParent(loss.node), metaTreePtrT(0));
    }
    EXPECT_EQ(found, (std::vector<std::string>{"CIRCLE", "ICRV2D", "CIRCLE"}));
}

TEST_F(curvesTest, loopCurvesGoOnTheLayerOfLoops) {
    m3dSketchC rectangle =
        sketch(kRectangleLoop, "CREAOPTSET(KEY(\"LAYER_1\") VAL(\"loop:20:1:\"))");
    mat4x4d placement = movedBy(0.0, 0.0, 0.0);
    mDocumentCreationOptionSettingsC options = settings();
    pageMemC<unsigned int> items;
    ugCreateSketchLoop(rectangle.getLoop(0), 0, options, placement, items);
    ASSERT_EQ(items.count(), 4U);
    UF_OBJ_disp_props_t properties{};
    // The last of the four curves is asked, so the layer must still be in force at the end of the
    // loop. The expected 20 is the number in the LAYER_1 setting.
    ASSERT_EQ(UF_OBJ_ask_display_properties(items.at(3), &properties), 0);
    EXPECT_EQ(properties.layer, 20);
    EXPECT_EQ(nxstandin::inspect::layers(workPart()).workLayer, 1) << "restored";
}

TEST_F(curvesTest, theCentreLineIsALineOfTheCentreLineFont) {
    // The last four numbers of MAT are row 3 of the placement, a move by (10,0,0). The centre line
    // from (0,0) to (0,30) must therefore be drawn from (10,0,0) to (10,30,0).
    m3dSketchC axis = sketch(std::string(kRectangleLoop) + " CENTER(POINT(0 0) POINT(0 30)) " +
                             "MAT(1 0 0 0 0 1 0 0 0 0 1 0 10 0 0 1)");
    featureLookupC find;
    // The sketch is reached through the lookup's feature, while rot stays default constructed. The
    // centre line is thus found from the sketch node alone.
    find.feature = m3dFeatGenC(axis.getNodeHandle(), 0);
    m3dFeatRotateC rot;
    EXPECT_EQ(ugCreateCenterLine(rot, find), 1);
    tag_t line = NULL_TAG;
    // Starting from NULL_TAG, the cycle answers the first line of the part. The rectangle is
    // parsed but not built as curves here, so that line is the centre line.
    ASSERT_EQ(UF_OBJ_cycle_objs_in_part(workPart(), UF_line_type, &line), 0);
    ASSERT_NE(line, NULL_TAG);
    EXPECT_EQ(lineData(line), (lineS{{10.0, 0.0, 0.0}, {10.0, 30.0, 0.0}}));
    UF_OBJ_disp_props_t properties{};
    ASSERT_EQ(UF_OBJ_ask_display_properties(line, &properties), 0);
    EXPECT_EQ(properties.font, UF_OBJ_FONT_CENTERLINE);

    m3dSketchC none = sketch(kRectangleLoop);
    find.feature = m3dFeatGenC(none.getNodeHandle(), 0);
    EXPECT_EQ(ugCreateCenterLine(rot, find), 0) << "no centre line: a line of no length";
}

TEST_F(curvesTest, whatNXRefusesOfTheCentreLineIsALossAtItsNode) {
    // The answer tells whether the line exists, not whether something was lost: a refused font
    // still answers 1 with one loss, while a refused line answers 0.
    struct centreCaseS {
        const char* label;
        bool withCenter;    // the sketch has CENTER (on its second line)
        const char* failed; // the NX call that fails; nullptr: none
        int32_t answer;
        const char* text; // the start of the loss ("" for none)
    };
    const centreCaseS cases[] = {
        {"made", true, nullptr, 1, ""},
        {"the line refused", true, "UF_CURVE_create_line", 0, "the CENTER line is not drawn: NX "},
        {"the font refused", true, "UF_OBJ_set_font", 1,
         "the CENTER line is drawn in the default font, not as a centre line: NX "},
        {"no CENTER: a line of no length", false, nullptr, 0, "the CENTER line is not drawn: NX "},
    };
    for (const centreCaseS& c : cases) {
        SCOPED_TRACE(c.label);
        m3dSketchC axis = sketch(std::string(kRectangleLoop) +
                                 (c.withCenter ? "\n CENTER(POINT(0 0) POINT(0 30))" : ""));
        featureLookupC find;
        find.feature = m3dFeatGenC(axis.getNodeHandle(), 0);
        m3dFeatRotateC rot;
        if (c.failed != nullptr) {
            // The failure is armed after the sketch is parsed and just before the call under test,
            // so that it meets the creation of the centre line.
            nxstandin::testctl::failNext(c.failed, 1);
        }
        sketchCurveLossesT losses;
        EXPECT_EQ(ugCreateCenterLine(rot, find, &losses), c.answer);
        if (*c.text == '\0') {
            EXPECT_TRUE(losses.empty());
            continue;
        }
        ASSERT_EQ(losses.size(), 1U);
        // Searching backwards from position 0 finds the text just at the very start, so this is a
        // test of the prefix. NX's own reason after it is left open.
        EXPECT_EQ(losses[0].text.toUtf8().rfind(c.text, 0), 0U) << losses[0].text.toUtf8();
        // With no CENTER node to point at, the loss is attached to the sketch itself, so a reader
        // is still led to a place in the text.
        EXPECT_EQ(metaApi::getTag(losses[0].node).toUtf8(), c.withCenter ? "CENTER" : "SKETCH");
        EXPECT_EQ(metaApi::getLocation(losses[0].node), c.withCenter ? 2U : 1U);
    }
}

} // namespace
