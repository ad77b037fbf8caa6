// Tests of the conversion of holes into drilling features: the drilling's values and placement
// against the revolved cut it replaces, the walk over the features of parts and assemblies, the
// thread checks and the thread direction, and what keeps the part consistent afterwards
// (patterns, levels of detail, sketches, cosmetic sets, unique names, older drillings).

#include "model/m3d/m3dHoleDescriptionS.h"

#include "model/features/featureGeometry.h"

#include "model/m3d/m3dAnnotationCosSketchC.h"
#include "model/m3d/m3dFeatDrillingC.h"
#include "model/m3d/m3dPartC.h"
#include "model/m3d/matrixC4x4.h"

#include "model/meta/metaObjStrC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using m3dTestSupport::childNames;
using m3dTestSupport::childTags;
using m3dTestSupport::childText;
using m3dTestSupport::findNamed;
using m3dTestSupport::itemsOf;
using m3dTestSupport::kCentre;
using m3dTestSupport::kIdentity;
using m3dTestSupport::matrixOf;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dHoleDescriptionSConvertTest = metaTreeTestC;

// A sketch with a revolve profile about the centre line (0, 0)–(0, −1).
std::string holeSketch(const std::string& name, const std::string& mat, const std::string& loop,
                       const std::string& extra = "") {
    // The extra text is joined on without a separator, so a caller that passes one starts it with
    // its own space, as the cosmetic drawings further down do. The centre line stands beside the
    // loop in the sketch, because a revolve without one has no axis to turn about.
    return "SKETCH(NAME(\"" + name + "\") " + mat + " " + kCentre + " " + loop + extra + ")";
}

// The plain blind hole of radius 5 and depth 20, and the counterbored hole (counterbore depth 4,
// radius 8) drawn from its start and from its far end.
const std::string kBlindHole = "LOOP(LINE(POINT(0 0) POINT(5 0)) LINE(POINT(5 0) POINT(5 -20)) "
                               "LINE(POINT(5 -20) POINT(0 -20)) LINE(POINT(0 -20) POINT(0 0)))";
// The radius is 8 from depth 0 to 4 and 5 from depth 4 to 20. Both ends lie on x = 0, the axis,
// and the last line runs back along it to close the loop.
const std::string kCounterbored = "LOOP(LINE(POINT(0 0) POINT(8 0)) LINE(POINT(8 0) POINT(8 -4)) "
                                  "LINE(POINT(8 -4) POINT(5 -4)) LINE(POINT(5 -4) POINT(5 -20)) "
                                  "LINE(POINT(5 -20) POINT(0 -20)) LINE(POINT(0 -20) POINT(0 0)))";
// The same hole seen from the other side: radius 5 down to 16, then radius 8 from 16 to 20, so the
// counterbore is again 20 − 16 = 4 deep, but it opens at the sketch's far end.
const std::string kCounterboredFromFarEnd =
    "LOOP(LINE(POINT(0 0) POINT(5 0)) LINE(POINT(5 0) POINT(5 -16)) "
    "LINE(POINT(5 -16) POINT(8 -16)) LINE(POINT(8 -16) POINT(8 -20)) "
    "LINE(POINT(8 -20) POINT(0 -20)) LINE(POINT(0 -20) POINT(0 0)))";

std::string revolveCut(const std::string& name, const std::string& used,
                       const std::string& extra = "", const std::string& tag = "CUT") {
    // The first PARAM value is the angle of the revolve, and 360 makes it a full turn. The tag can
    // be changed because in a negative part a BASE takes the place of the CUT, with the same
    // children.
    return tag + "(NAME(\"" + name + "\") TYP(ROTATE) USED(\"" + used + "\") PARAM(360 0 0)" +
           extra + ")";
}

// A circle of the radius on the plane z = 0 and its extruded cut of depth 10 along +z.
std::string circleSketch(const std::string& name, const std::string& radius) {
    return "SKETCH(NAME(\"" + name + "\") " + kIdentity + " LOOP(CIRCLE(POINT(0 0) RAD(" + radius +
           "))))";
}
std::string extrudeCut(const std::string& name, const std::string& used,
                       const std::string& extra = "") {
    return "CUT(NAME(\"" + name + "\") TYP(EXTRUDE) USED(\"" + used + "\") PARAM(10 0 0)" + extra +
           ")";
}

// The extra children go before ITEMS, as whole nodes such as MTYP or PARTLOD, while everything in
// items is a feature of the part in its given order.
std::string partOf(const std::string& items, const std::string& extra = "") {
    return "PART(NAME(\"P\") " + extra + " ITEMS(" + items + "))";
}

// The thread set of one thread annotation.
std::string thread(const std::string& kind, double diameter, const std::string& axis) {
    // std::to_string writes six decimals, so 6.8 goes into the text as 6.800000. The axis is
    // passed as text because the tests only ever need whole-number directions.
    return "ANNOTATIONTHREAD(ANNOTATIONTHREADSPEC(" + kind + "(THFEATDIA(" +
           std::to_string(diameter) + ") ANNOTHAXISDIR(" + axis + "))))";
}
// Starts with a space so that it can be passed directly as the extra text of a cut. Several
// annotations can be joined in the one string, which is how the case with two threads is built.
std::string threadSet(const std::string& threads) {
    return " ANNOTATIONSETS(ANNOTATIONSETTHREAD(" + threads + "))";
}

void convert(metaObjectC& document) {
    m3dHoleDescriptionS record;
    record.convertDocument(document);
}

// The result wraps a node of the tree and not a copy of its text, so the tree has to outlive it.
// When no drilling has the name, hasNode tells so, and tests that go on to read values assert it
// first.
m3dFeatDrillingC drillingNamed(metaObjectC& tree, const std::string& name) {
    return m3dFeatDrillingC(findNamed(tree.getNodeHandle(), name), 0);
}

// The points have passed through a rotated and moved frame, so they are compared within 1e-9 and
// not bit for bit. The three checks do not stop each other, so a failure shows every coordinate
// that is off.
void expectNearWithinNano(const vec3d& actual, const vec3d& expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << label;
    EXPECT_NEAR(actual.z, expected.z, 1e-9) << label;
}

// ---- the drilling against the revolve it replaces ----------------------------------------

// Rotated 90 degrees about x (the sketch's y axis becomes z) and moved to (5, 5, 5).
const std::string kTurnedMat = "MAT(1 0 0 0 0 0 1 0 0 -1 0 0 5 5 5 1)";

// The counterbored profile drawn from its start, and drawn from its far end: then the drilling
// is inverted, starts at the counterbore, the sketch's far end (0, −20), and drills back.
TEST_F(m3dHoleDescriptionSConvertTest, theDrillingLiesWhereTheRevolvedCutWas) {
    // The expected vectors come from the frame: the sketch's −y turns into −z, so its start (0, 0)
    // lies at (5, 5, 5) and its far end (0, −20) at z = 5 − 20 = −15. The orientation is the
    // sketch's normal, turned to (0, −1, 0), and an inverted drilling has both direction and
    // orientation negated.
    struct caseS {
        const char* label;
        std::string profile;
        bool inverted;
        vec3d start;
        vec3d direction;
        vec3d orientation;
    };
    const caseS cases[] = {
        {"drawn from its start", kCounterbored, false, {5, 5, 5}, {0, 0, -1}, {0, -1, 0}},
        {"drawn from its far end",
         kCounterboredFromFarEnd,
         true,
         {5, 5, -15},
         {0, 0, 1},
         {0, 1, 0}},
    };
    // The same sixteen numbers as kTurnedMat, held as a matrix so that the bore's points can be
    // placed without asking the drilling. If one of the two is changed the other has to follow, or
    // the depth comparison below fails for both profiles.
    const mat4x4d frame = matrixOf({1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 5, 5, 5, 1});
    for (const caseS& c : cases) {
        metaObjectC tree =
            parsed(partOf(holeSketch("s1", kTurnedMat, c.profile) + " " + revolveCut("c1", "s1")));
        convert(tree);
        m3dFeatDrillingC drilling = drillingNamed(tree, "Drilling 1");
        ASSERT_NE(drilling.hasNode(), 0) << c.label << ": " << rendered(tree.getNodeHandle());
        EXPECT_DOUBLE_EQ(drilling.getDepth(), 20) << c.label;
        // The sketch gives radii and the drilling holds diameters: the bore of radius 5 becomes 10
        // here, and the counterbore of radius 8 becomes 16 below.
        EXPECT_DOUBLE_EQ(drilling.getDiameter(), 10) << c.label;
        EXPECT_DOUBLE_EQ(drilling.getCounterboreDepth(), 4) << c.label;
        EXPECT_DOUBLE_EQ(drilling.getCounterboreDiameter(), 16) << c.label;
        // This matters for the profile drawn from its far end. Its wide part is at the end of the
        // sketch's axis, and inverting the drilling turns it into the counterbore at the start, so
        // nothing may be left over as an end counterbore.
        EXPECT_DOUBLE_EQ(drilling.getEndCounterboreDepth(), 0) << c.label;
        // Asked before isInverted, whose reading adds the key when it is missing.
        EXPECT_EQ(drilling.hasChildNamed(mzComStringC("INVERTED")) != 0, c.inverted) << c.label;
        EXPECT_EQ(drilling.isInverted(), c.inverted ? 1 : 0) << c.label;
        const std::string label = c.label;
        expectNearWithinNano(drilling.getStartPoint(), c.start, label + ": start point");
        expectNearWithinNano(drilling.getDirection(), c.direction, label + ": direction");
        // The points below are found by scaling the direction with a depth, which gives true
        // distances only while its length is 1.
        EXPECT_NEAR(vectorLength(drilling.getDirection()), 1, 1e-12) << c.label;
        expectNearWithinNano(drilling.getOrientation(), c.orientation, label + ": orientation");

        // The bore's axis points (its start, the counterbore's floor, its bottom) lie on the
        // drilling's axis at their depths, counted from the end the drilling starts at.
        for (const double depth : {0.0, 4.0, 20.0}) {
            // Depths count from the drilling's start, while the sketch counts from its own origin.
            // For the inverted case depth 4 is sketch depth 20 − 4 = 16, which the frame puts at z
            // = 5 − 16 = −11, the same place as −15 + 4 along the drilling.
            const double sketchDepth = c.inverted ? 20.0 - depth : depth;
            const vec3d onBore = transformPlanePoint2d(frame, vec2d(0, -sketchDepth));
            const vec3d onDrilling =
                addVectors(drilling.getStartPoint(), scaledVector(drilling.getDirection(), depth));
            expectNearWithinNano(onDrilling, onBore, label + ": depth " + std::to_string(depth));
        }
    }
}

// ---- the walk ------------------------------------------------------------------------------

TEST_F(m3dHoleDescriptionSConvertTest, aCutAndItsSketchBecomeOneDrillingWithThemAsHistory) {
    metaObjectC tree =
        parsed(partOf(holeSketch("s1", kIdentity, kBlindHole) + " " + revolveCut("c1", "s1") +
                      " BASE(NAME(\"b1\") TYP(EXTRUDE) PARAM(5 0 0))"));
    convert(tree);
    const metaTreePtrT items = itemsOf(tree);
    // The base feature has no part in the hole and is there to show the position: the drilling
    // stands where the pair was, in front of b1, and not at the end of the items.
    EXPECT_EQ(childNames(items), (std::vector<std::string>{"Drilling 1", "b1"}));
    EXPECT_EQ(childTags(items), (std::vector<std::string>{"DRILLING", "BASE"}));
    m3dFeatDrillingC drilling = drillingNamed(tree, "Drilling 1");
    // The replaced features live on inside the drilling, the sketch before the cut that uses it,
    // and both keep their names and tags.
    const metaTreePtrT history = drilling.childNamedAt(mzComStringC("HISTORY"));
    EXPECT_EQ(childNames(history), (std::vector<std::string>{"s1", "c1"}));
    EXPECT_EQ(childTags(history), (std::vector<std::string>{"SKETCH", "CUT"}));
    // The values in the order the drilling's node is written.
    const std::vector<std::string> keys = {"NAME",
                                           "DEPTH",
                                           "DIAMETER",
                                           "STARTPOINT",
                                           "DIRECTION",
                                           "ORIENTATION",
                                           "CONIC",
                                           "CONEANGLE",
                                           "COUNTERBOREDEPTH",
                                           "COUNTERBOREDIAMETER",
                                           "COUNTERSINKDEPTH",
                                           "COUNTERSINKANGLE",
                                           "SINKANGLE",
                                           "ENDCOUNTERSINKDEPTH",
                                           "ENDCOUNTERSINKANGLE",
                                           "ENDCOUNTERBOREDEPTH",
                                           "ENDCOUNTERBOREDIAMETER",
                                           "HISTORY",
                                           "ANNOTATIONSETS"};
    // The whole list is compared, so a missing, extra or moved key fails. INVERTED is not in it
    // because this hole is not inverted, and calling isInverted before this line would add the key
    // and break the comparison.
    EXPECT_EQ(childTags(drilling.getNodeHandle()), keys);
    // A cut without annotations: the drilling still has an empty thread set.
    EXPECT_EQ(childText(drilling.getNodeHandle(), "ANNOTATIONSETS"),
              "ANNOTATIONSETS(ANNOTATIONSETTHREAD())");
}

// In a part marked NEG the roles are swapped. The two revolves are alike except for their tag, so
// the tag alone decides that s1 and c1 stay and that s2 and b1 become the drilling.
TEST_F(m3dHoleDescriptionSConvertTest, aNegativePartConvertsItsBaseFeaturesNotItsCuts) {
    metaObjectC tree = parsed(partOf(
        holeSketch("s1", kIdentity, kBlindHole) + " " + revolveCut("c1", "s1") + " " +
            holeSketch("s2", kIdentity, kBlindHole) + " " + revolveCut("b1", "s2", "", "BASE"),
        "MTYP(NEG)"));
    convert(tree);
    EXPECT_EQ(childNames(itemsOf(tree)), (std::vector<std::string>{"s1", "c1", "Drilling 1"}));
}

// The numbers start again at 1 in each part: the first part gets 1 and 2, and the part inside the
// nested assembly gets 1 again although the names are already in use elsewhere in the document.
TEST_F(m3dHoleDescriptionSConvertTest, drillingsAreNumberedPerPartThroughTheAssembly) {
    const std::string twoHoles =
        partOf(circleSketch("s1", "3") + " " + extrudeCut("c1", "s1") + " " +
               circleSketch("s2", "4") + " " + extrudeCut("c2", "s2"));
    const std::string oneHole = partOf(circleSketch("s3", "2") + " " + extrudeCut("c3", "s3"));
    metaObjectC tree =
        parsed("ASSEMBLY(NAME(\"A\") MEMBER(" + kIdentity + " " + twoHoles + ") MEMBER(" +
               kIdentity + " ASSEMBLY(NAME(\"SUB\") MEMBER(" + kIdentity + " " + oneHole + "))))");
    convert(tree);
    const metaTreePtrT first = metaObjectC(tree.childNamedAt(mzComStringC("MEMBER")), 0)
                                   .childNamedAt(mzComStringC("PART"));
    EXPECT_EQ(childNames(itemsOf(metaObjectC(first, 0))),
              (std::vector<std::string>{"Drilling 1", "Drilling 2"}));
    m3dFeatDrillingC second(findNamed(first, "Drilling 2"), 0);
    // The second drilling has to come from the second pair, s2 and c2, whose circle of radius 4
    // gives diameter 8. With the pairs mixed up it would read 6.
    EXPECT_DOUBLE_EQ(second.getDiameter(), 8);
    const metaTreePtrT nested = findNamed(tree.getNodeHandle(), "SUB");
    // The part is reached step by step from the assembly named SUB, as a search for Drilling 1
    // from the root could just as well end in the first part.
    const metaTreePtrT nestedPart =
        metaObjectC(metaObjectC(nested, 0).childNamedAt(mzComStringC("MEMBER")), 0)
            .childNamedAt(mzComStringC("PART"));
    EXPECT_EQ(childNames(itemsOf(metaObjectC(nestedPart, 0))),
              (std::vector<std::string>{"Drilling 1"}));
}

// Taken names count wherever they stand in the part. Drilling 1 is hidden in the history of x and
// Drilling 3 comes after both cuts, so c1 gets 2, the first free number, and c2 passes over 3 and
// gets 4.
TEST_F(m3dHoleDescriptionSConvertTest, aNameTheParthAlreadyHoldsIsSkipped) {
    metaObjectC tree = parsed(partOf(
        "BASE(NAME(\"x\") TYP(EXTRUDE) HISTORY(BASE(NAME(\"Drilling 1\")))) " +
        circleSketch("s1", "3") + " " + extrudeCut("c1", "s1") + " " + circleSketch("s2", "3") +
        " " + extrudeCut("c2", "s2") + " DRILLING(NAME(\"Drilling 3\"))"));
    convert(tree);
    EXPECT_EQ(childNames(itemsOf(tree)),
              (std::vector<std::string>{"x", "Drilling 2", "Drilling 4", "Drilling 3"}));
}

// ---- threads ---------------------------------------------------------------------------------

struct threadCaseS {
    const char* label;
    std::string radius;
    std::string annotations;
    bool converted;
};

// A thread's diameter is held against twice the circle's radius: 2 × 3.4 = 6.8 fits, and 2 × 3.5 =
// 7 does not. Two threads rule the cut out even though each of them would fit alone, and a cut
// without a thread has nothing to compare.
TEST_F(m3dHoleDescriptionSConvertTest, aCylindricalThreadMustFitTheBore) {
    const std::string cyl = "ANNOTATIONCYLTHREADSPEC";
    const std::string con = "ANNOTATIONCONTHREADSPEC";
    const threadCaseS cases[] = {
        {"THFEATDIA 6.8 on radius 3.4", "3.4", threadSet(thread(cyl, 6.8, "0 0 1")), true},
        {"THFEATDIA 6.8 on radius 3.5", "3.5", threadSet(thread(cyl, 6.8, "0 0 1")), false},
        {"a conical thread is not compared", "3.5", threadSet(thread(con, 6.8, "0 0 1")), true},
        {"two threads", "3.4",
         threadSet(thread(cyl, 6.8, "0 0 1") + " " + thread(cyl, 6.8, "0 0 1")), false},
        {"no thread", "3.5", "", true},
    };
    for (const threadCaseS& c : cases) {
        metaObjectC tree = parsed(
            partOf(circleSketch("s1", c.radius) + " " + extrudeCut("c1", "s1", c.annotations)));
        convert(tree);
        // A refused cut is not an error. Its sketch and cut stay in the items as they were, and no
        // drilling is added.
        const std::vector<std::string> expected = c.converted
                                                      ? std::vector<std::string>{"Drilling 1"}
                                                      : std::vector<std::string>{"s1", "c1"};
        EXPECT_EQ(childNames(itemsOf(tree)), expected) << c.label;
    }
}

// The extrude runs from z = 0 to z = 10. A thread whose axis points to −z turns the drilling
// round, so it is inverted, starts at z = 10 and drills back towards 0, and still covers the same
// stretch of material.
TEST_F(m3dHoleDescriptionSConvertTest, theDrillingCarriesTheThreadAndFollowsItsAxis) {
    const struct {
        const char* label;
        std::string axis;
        bool reversed;
    } cases[] = {{"along", "0 0 1", false}, {"opposed", "0 0 -1", true}};
    for (const auto& c : cases) {
        const std::string threads = threadSet(thread("ANNOTATIONCYLTHREADSPEC", 6.8, c.axis));
        metaObjectC tree =
            parsed(partOf(circleSketch("s1", "3.4") + " " + extrudeCut("c1", "s1", threads)));
        convert(tree);
        m3dFeatDrillingC drilling = drillingNamed(tree, "Drilling 1");
        ASSERT_NE(drilling.hasNode(), 0) << c.label;
        const std::string copied = childText(drilling.getNodeHandle(), "ANNOTATIONSETS");
        // The closing text has to be an annotation inside the set. A check for the set's name
        // alone would also pass for the empty set that a cut without threads gets.
        EXPECT_NE(copied.find("ANNOTATIONSETTHREAD(ANNOTATIONTHREAD("), std::string::npos)
            << c.label << ": " << copied;
        EXPECT_EQ(drilling.isInverted(), c.reversed ? 1 : 0) << c.label;
        expectNearWithinNano(drilling.getDirection(), {0, 0, c.reversed ? -1.0 : 1.0}, c.label);
        expectNearWithinNano(drilling.getStartPoint(), {0, 0, c.reversed ? 10.0 : 0.0}, c.label);
    }
}

// ---- consistency of the part ---------------------------------------------------------------

TEST_F(m3dHoleDescriptionSConvertTest, aPatternOfTheCutRepeatsTheDrilling) {
    // The first pass gives the pattern a history with a copy of the old cut, the second gives it
    // none. The copy has to go, since it would show the plain cut, and a pattern without a history
    // must not gain one.
    for (const std::string& history :
         {std::string(" HISTORY(CUT(NAME(\"c1_1\")))"), std::string()}) {
        metaObjectC tree =
            parsed(partOf(circleSketch("s1", "3") + " " + extrudeCut("c1", "s1") +
                          " FEATPATTERN(NAME(\"p\") FPBASEFEAT(NAME(\"c1\"))" + history + ")"));
        convert(tree);
        const metaTreePtrT pattern = findNamed(tree.getNodeHandle(), "p");
        EXPECT_EQ(childText(pattern, "FPBASEFEAT"), "FPBASEFEAT(NAME(\"Drilling 1\"))");
        EXPECT_EQ(childText(pattern, "HISTORY"), "") << "history given: " << !history.empty();
    }
}

// A cut repeated by two patterns: both repeat the drilling afterwards, and neither keeps the
// HISTORY of copies of the cut that is gone.
TEST_F(m3dHoleDescriptionSConvertTest, everyPatternOfTheCutRepeatsTheDrilling) {
    metaObjectC tree = parsed(
        partOf(circleSketch("s1", "3") + " " + extrudeCut("c1", "s1") +
               " FEATPATTERN(NAME(\"p\") FPBASEFEAT(NAME(\"c1\")) HISTORY(CUT(NAME(\"c1_1\"))))" +
               " FEATPATTERN(NAME(\"q\") FPBASEFEAT(NAME(\"c1\")) HISTORY(CUT(NAME(\"c1_2\"))))"));
    convert(tree);
    for (const char* name : {"p", "q"}) {
        const metaTreePtrT pattern = findNamed(tree.getNodeHandle(), name);
        EXPECT_EQ(childText(pattern, "FPBASEFEAT"), "FPBASEFEAT(NAME(\"Drilling 1\"))") << name;
        EXPECT_EQ(childText(pattern, "HISTORY"), "") << name;
    }
}

TEST_F(m3dHoleDescriptionSConvertTest, levelsOfDetailExcludeTheDrillingInsteadOfCutAndSketch) {
    // One entry for the drilling stands for the two it replaces, whichever of them comes first in
    // the list, and the unrelated names x and y keep their places. If either old name stayed, the
    // level of detail would refer to a feature that is no longer among the items.
    metaObjectC tree = parsed(
        partOf(circleSketch("s1", "3") + " " + extrudeCut("c1", "s1") + " DRILLING(NAME(\"old\"))",
               "PARTLOD(PARTLODENTS("
               "PARTLODENT(NAME(\"a\") PARTLODEXCFEATLST(\"x\" \"s1\" \"c1\")) "
               "PARTLODENT(NAME(\"b\") PARTLODEXCFEATLST(\"c1\" \"y\" \"s1\"))))"));
    convert(tree);
    EXPECT_EQ(childText(findNamed(tree.getNodeHandle(), "a"), "PARTLODEXCFEATLST"),
              "PARTLODEXCFEATLST(\"x\" \"Drilling 1\")");
    EXPECT_EQ(childText(findNamed(tree.getNodeHandle(), "b"), "PARTLODEXCFEATLST"),
              "PARTLODEXCFEATLST(\"Drilling 1\" \"y\")");
    // A drilling made before the run has no alternate features and gets no history.
    EXPECT_EQ(rendered(findNamed(tree.getNodeHandle(), "old")), "DRILLING(NAME(\"old\"))");
}

TEST_F(m3dHoleDescriptionSConvertTest, theSketchGoesByItsNodeAndOnlyWhenNothingElseUsesIt) {
    // A sketch after its cut: the feature after the sketch stays.
    metaObjectC after = parsed(partOf(extrudeCut("c1", "s1") + " " + circleSketch("s1", "3") +
                                      " BASE(NAME(\"x\") TYP(EXTRUDE) PARAM(5 0 0))"));
    // The cut comes first here, so replacing it while relying on remembered positions could remove
    // x in place of the sketch. That x is still there shows that the right node was taken out.
    convert(after);
    EXPECT_EQ(childNames(itemsOf(after)), (std::vector<std::string>{"Drilling 1", "x"}));

    // A sketch another feature still uses stays; the drilling's history holds its copy.
    metaObjectC shared =
        parsed(partOf(circleSketch("s1", "3") + " " + extrudeCut("c1", "s1") +
                      " BASE(NAME(\"b1\") TYP(EXTRUDE) USED(\"s1\") PARAM(5 0 0))"));
    convert(shared);
    // Here b1 still names s1 in its USED, so taking the sketch out of the items would leave b1
    // without its profile.
    EXPECT_EQ(childNames(itemsOf(shared)), (std::vector<std::string>{"s1", "Drilling 1", "b1"}));
    // The check above does not stop the test, so the drilling can still be missing at this point.
    // The condition keeps childNamedAt from being called on a feature that was not found.
    EXPECT_EQ(childNames(findNamed(itemsOf(shared), "Drilling 1") != 0
                             ? metaObjectC(findNamed(itemsOf(shared), "Drilling 1"), 0)
                                   .childNamedAt(mzComStringC("HISTORY"))
                             : 0),
              (std::vector<std::string>{"s1", "c1"}));
}

// The sketch moves into the drilling's history, and its cosmetic drawings would be buried there
// with it. They are therefore carried over as a set of the drilling's own, in front of the thread
// set.
TEST_F(m3dHoleDescriptionSConvertTest, theCosmeticDrawingsOfTheSketchStayACosmeticSet) {
    const std::string draws = " ANNOTATIONSETS(ANNOTATIONSETCOSDRAWS(ANNOTATIONCOSSKETCH("
                              "NAME(\"cos\") " +
                              kIdentity + ")))";
    metaObjectC tree = parsed(
        partOf(holeSketch("s1", kIdentity, kBlindHole, draws) + " " + revolveCut("c1", "s1")));
    convert(tree);
    m3dFeatDrillingC drilling = drillingNamed(tree, "Drilling 1");
    ASSERT_NE(drilling.hasNode(), 0);
    const metaTreePtrT sets = drilling.childNamedAt(mzComStringC("ANNOTATIONSETS"));
    EXPECT_EQ(childTags(sets),
              (std::vector<std::string>{"ANNOTATIONSETCOSDRAWS", "ANNOTATIONSETTHREAD"}));
    m3dPartC part(tree.getNodeHandle(), 0);
    // Exactly one may be found. Two would mean that the sketch kept in the history is counted
    // along with the drilling's set.
    const pageMemC<m3dAnnotationCosSketchC> found = part.listCosmeticSketches();
    ASSERT_EQ(found.count(), 1u);
    // The first parent is the set of cosmetic drawings and the second the ANNOTATIONSETS around
    // it. Comparing nodes and not text proves that the drawing found is the drilling's own.
    EXPECT_EQ(metaApi::getParent(metaApi::getParent(found.at(0).getNodeHandle())), sets);
}

// The sketch's numbers stay as written and the unit base is changed before the conversion, so each
// length comes out divided by it: the depth of 20 is read as 20 / 25.4, about 0.787. The four
// lengths are checked one by one, so a single value left in the other unit shows up.
TEST_F(m3dHoleDescriptionSConvertTest, theHoleIsReadInTheUnitThePartIsIn) {
    metaObjectC tree =
        parsed(partOf(holeSketch("s1", kIdentity, kCounterbored) + " " + revolveCut("c1", "s1"),
                      "PARTPREFS(UNITBASE(1))"));
    m3dPartC part(tree.getNodeHandle(), 0);
    part.setUnitBase(25.4, false);
    convert(tree);
    m3dFeatDrillingC drilling = drillingNamed(tree, "Drilling 1");
    ASSERT_NE(drilling.hasNode(), 0);
    EXPECT_NEAR(drilling.getDepth(), 20 / 25.4, 1e-12);
    EXPECT_NEAR(drilling.getDiameter(), 10 / 25.4, 1e-12);
    EXPECT_NEAR(drilling.getCounterboreDepth(), 4 / 25.4, 1e-12);
    EXPECT_NEAR(drilling.getCounterboreDiameter(), 16 / 25.4, 1e-12);
}

// Even without a hole the run leaves a trace in a part, an empty MTYP and an empty PARTLOD, and
// the exact text makes sure there is nothing beyond that. A root that is neither a part nor an
// assembly, such as the DRAWING below, comes out unchanged.
TEST_F(m3dHoleDescriptionSConvertTest, aDocumentWithoutHolesGetsOnlyTheEmptyContainers) {
    metaObjectC tree = parsed("PART(NAME(\"P\") ITEMS(BASE(NAME(\"b\") TYP(EXTRUDE))))");
    convert(tree);
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "PART(NAME(\"P\") ITEMS(BASE(NAME(\"b\") TYP(EXTRUDE))) MTYP() "
              "PARTLOD(PARTLODENTS()))");
    metaObjectC other = parsed("DRAWING(NAME(\"D\"))");
    convert(other);
    EXPECT_EQ(rendered(other.getNodeHandle()), "DRAWING(NAME(\"D\"))");
}

} // namespace
