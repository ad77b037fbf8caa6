// Tests of the rewrite of symmetric extrudes and revolves into one-sided features: the moved
// sketch on its new plane and the doubled extent, the split of a drafted extrude with its
// pattern, a sketch shared with another feature, and the turn about an axis. The solid is read
// as the footprint of the features (partFootprint.h), which a rewrite must keep.

#include "model/features/featureMatrices.h"
#include "model/features/m3dFeatGenC.h"
#include "model/features/m3dFeatParamFieldC.h"
#include "model/features/m3dFeatureBaseCollectionC.h"
#include "model/features/m3dPartItemsC.h"
#include "model/features/m3dSketchC.h"

#include "model/m3d/matrixC4x4.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"
#include "partFootprint.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using m3dTestSupport::childNames;
using m3dTestSupport::itemsOf;

using m3dTestSupport::childText;
using m3dTestSupport::expectNear;
using m3dTestSupport::findNamed;
using m3dTestSupport::kIdentity;
using m3dTestSupport::kPlaneXY;
using m3dTestSupport::kSquare4;
using m3dTestSupport::nameOf;
using m3dTestSupport::transformOf;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dFeatGenCSymmetricTest = metaTreeTestC;

// Builds the text of one sketch on Plane XY with the identity placement. Some tests compare this
// string with the rendered tree, so its spacing has to match what the renderer writes; extra
// therefore brings its own leading blank, as in " CENTER(...)".
std::string symmetricSketch(const std::string& name, const std::string& extra = "") {
    return "SKETCH(NAME(\"" + name + "\") " + kIdentity + " SKETCHON(PLANE(\"Plane XY\")) " +
           kSquare4 + extra + ")";
}

std::array<double, 3> paramOf(metaTreePtrT node) {
    return m3dFeatGenC(node, 0).getParamField().getTriple();
}

// An extent of 10 to both sides covers z = -10 to 10, so the one-sided form starts at z = -10 and
// runs 20. The second number of PARAM, 0 or 1, makes no difference while the third is 1: both
// variants must end as (20, 0, 0).
TEST_F(m3dFeatGenCSymmetricTest, aSymmetricExtrudeMovesItsSketchToOneEndAndDoublesItsExtent) {
    for (const char* param : {"PARAM(10 0 1)", "PARAM(10 1 1)"}) {
        metaObjectC part = parsed("PART(ITEMS(" + kPlaneXY + " " + symmetricSketch("S") +
                                  " BASE(NAME(\"E\") TYP(EXTRUDE) USED(\"S\") " + param + ")))");
        const metaTreePtrT items = itemsOf(part);
        // The rewrite changes the tree in place, so the footprint has to be taken before the call.
        const std::vector<vec3d> before = partFootprint::ofList(items);
        EXPECT_TRUE(m3dPartItemsC(items, 0).convertBodyFeatures(1)) << param;

        // The order matters: the new plane S_CPY stands before the sketch S that lies on it, and S
        // before the extrude that uses it. The sketch keeps its name, so USED of E stays valid.
        EXPECT_EQ(childNames(items), (std::vector<std::string>{"Plane XY", "S_CPY", "S", "E"}))
            << param;
        // Points are row vectors here, so the translation stands in the last row: (0, 0, -10).
        const mat4x4d moved =
            m3dTestSupport::matrixOf({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -10, 1});
        EXPECT_EQ(transformOf(findNamed(items, "S")), moved) << param;
        // The sketch is moved off Plane XY, so it has to name a plane that lies where it now lies;
        // the two share one matrix.
        EXPECT_EQ(childText(findNamed(items, "S"), "SKETCHON"), "SKETCHON(PLANE(\"S_CPY\"))");
        EXPECT_EQ(transformOf(findNamed(items, "S_CPY")), moved) << param;
        EXPECT_EQ(childText(findNamed(items, "S_CPY"), "TYP"), "TYP(ABS_PLANE)") << param;
        EXPECT_EQ(paramOf(findNamed(items, "E")), (std::array<double, 3>{20, 0, 0})) << param;
        EXPECT_TRUE(partFootprint::sameSet(partFootprint::ofList(items), before)) << param;
        // The rewritten PARAM no longer has the third number 1, so a second run finds no symmetric
        // extent and reports false.
        EXPECT_FALSE(m3dPartItemsC(items, 0).convertBodyFeatures(1)) << "nothing left to do";
    }
}

// A third number of 1 in a PARAM of exactly three numbers makes the extent symmetric. (10 1) is
// too short, and (10 0 1 0) has the 1 in the right place but one number too many.
TEST_F(m3dFeatGenCSymmetricTest, anExtentThatIsNotSymmetricStays) {
    const char* params[] = {"PARAM(10 0 0)", "PARAM(10 1 0)", "PARAM(10 1)", "PARAM(10 0 1 0)"};
    for (const char* param : params) {
        const std::string text = "PART(ITEMS(" + kPlaneXY + " " + symmetricSketch("S") +
                                 " BASE(NAME(\"E\") TYP(EXTRUDE) USED(\"S\") " + param + ")))";
        metaObjectC part = parsed(text);
        EXPECT_FALSE(m3dPartItemsC(itemsOf(part), 0).convertBodyFeatures(1)) << param;
        // Comparing the whole text also rules out a plane or a key added along the way.
        EXPECT_EQ(rendered(part.getNodeHandle()), text) << param;
    }
}

TEST_F(m3dFeatGenCSymmetricTest, aSymmetricRevolveTurnsItsSketchAboutTheCentreLine) {
    // The sketch lies in the plane y = 0 at (5, 0, 2); its centre line runs along its own y axis.
    const std::string placed = "MAT(1 0 0 0 0 0 1 0 0 -1 0 0 5 0 2 1)";
    const std::string text =
        "PART(ITEMS(SKETCH(NAME(\"S\") " + placed + " SKETCHON(PLANE(\"Plane XY\")) " + kSquare4 +
        " CENTER(POINT(0 0) POINT(0 1))) BASE(NAME(\"R\") TYP(ROTATE) USED(\"S\") "
        "PARAM(30 0 1))))";
    metaObjectC part = parsed(text);
    const metaTreePtrT items = itemsOf(part);
    const mat4x4d old = transformOf(findNamed(items, "S"));
    // Two points of the centre line in space, taken with the old placement: (0, 0, 0) goes to (5,
    // 0, 2) and (0, 1, 0) to (5, 0, 3). The axis therefore runs along +z through x = 5, y = 0.
    const vec3d a = transformPoint(vec3d(0, 0, 0), old);
    const vec3d b = transformPoint(vec3d(0, 1, 0), old);
    const std::vector<vec3d> before = partFootprint::ofList(items);

    // Called on the feature itself, so no selection bits take part; the list's convertBodyFeatures
    // is tested elsewhere.
    EXPECT_TRUE(m3dFeatGenC(findNamed(items, "R"), 0).expandSymmetricExtent());

    // The 30 degrees on either side become 60. The second number is 1 here, where the extrude gets
    // 0: the sketch is turned to +30 and the sweep runs back from there to -30.
    EXPECT_EQ(paramOf(findNamed(items, "R")), (std::array<double, 3>{60, 1, 0}));
    EXPECT_EQ(childNames(items), (std::vector<std::string>{"S_CPY", "S", "R"}));
    const mat4x4d turned = transformOf(findNamed(items, "S"));
    EXPECT_EQ(turned, transformOf(findNamed(items, "S_CPY")));
    // Each sketch point lands where the old placement put it, turned by +30° about the line.
    for (const vec3d& p : {vec3d(0, 3, 0), vec3d(1, 0, 0), vec3d(2, 5, 1)}) {
        expectNear(transformPoint(p, turned),
                   partFootprint::turnedAbout(transformPoint(p, old), a, b, 30.0), "point");
    }
    // The centre line is given by the points y = 0 and y = 1, but it stands for the whole line: y
    // = 7 must stay in place too.
    expectNear(transformPoint(vec3d(0, 7, 0), turned), transformPoint(vec3d(0, 7, 0), old),
               "a point on the axis stays");
    EXPECT_TRUE(partFootprint::sameSet(partFootprint::ofList(items), before));
}

// A refusal must leave no trace: the result is false and the text is the same as before, with no
// plane, copied sketch or changed PARAM left behind.
TEST_F(m3dFeatGenCSymmetricTest, aFeatureThatCannotBeExpandedStaysAsItIs) {
    struct caseS {
        const char* label;
        std::string text;
    };
    // A draft angle of 0 leads to the moved sketch and an angle of 3 to the split into two
    // features, so the absent sketch and the history are tried once for each of the two ways.
    const caseS cases[] = {
        {"a revolve without centre line",
         "PART(ITEMS(" + symmetricSketch("S") +
             " BASE(NAME(\"F\") TYP(ROTATE) USED(\"S\") PARAM(30 0 1))))"},
        {"a centre line of no length",
         "PART(ITEMS(" + symmetricSketch("S", " CENTER(POINT(1 1) POINT(1 1))") +
             " BASE(NAME(\"F\") TYP(ROTATE) USED(\"S\") PARAM(30 0 1))))"},
        {"an extrude whose sketch is missing",
         "PART(ITEMS(BASE(NAME(\"F\") TYP(EXTRUDE) USED(\"none\") PARAM(10 0 1) "
         "EXTDFTANGLE(0))))"},
        {"a drafted extrude whose sketch is missing",
         "PART(ITEMS(BASE(NAME(\"F\") TYP(EXTRUDE) USED(\"none\") PARAM(10 0 1) "
         "EXTDFTANGLE(3))))"},
        {"neither extrude nor revolve", "PART(ITEMS(" + symmetricSketch("S") +
                                            " BASE(NAME(\"F\") TYP(SWEEP) USED(\"S\") "
                                            "PARAM(10 0 1))))"},
        {"a drafted extrude in a history",
         "PART(ITEMS(FOEFEAT(NAME(\"H\") HISTORY(" + symmetricSketch("S") +
             " BASE(NAME(\"F\") TYP(EXTRUDE) USED(\"S\") PARAM(10 0 1) EXTDFTANGLE(3))))))"},
        {"an extrude in a history",
         "PART(ITEMS(FOEFEAT(NAME(\"H\") HISTORY(" + symmetricSketch("S") +
             " BASE(NAME(\"F\") TYP(EXTRUDE) USED(\"S\") PARAM(10 0 1) EXTDFTANGLE(0))))))"},
    };
    for (const caseS& c : cases) {
        metaObjectC part = parsed(c.text);
        // The search starts at the part and goes down the tree, because F sits inside a HISTORY in
        // the last two cases.
        EXPECT_FALSE(m3dFeatGenC(findNamed(part.getNodeHandle(), "F"), 0).expandSymmetricExtent())
            << c.label;
        EXPECT_EQ(rendered(part.getNodeHandle()), c.text) << c.label;
    }
}

// With a draft the taper starts at the sketch and runs both ways, so one longer extrude from an
// end would be a different solid. The feature is split into two one-sided halves instead, and
// whatever refers to it has to be doubled along with it.
TEST_F(m3dFeatGenCSymmetricTest, aDraftedSymmetricExtrudeIsSplitWithItsSketchAndPattern) {
    metaObjectC part = parsed("PART(ITEMS(" + symmetricSketch("S") +
                              " BASE(NAME(\"F\") TYP(EXTRUDE) USED(\"S\") PARAM(10 0 1) "
                              "EXTDFTANGLE(3)) FEATPATTERN(NAME(\"P\") FPBASEFEAT(NAME(\"F\") "
                              "POINT3D(0 0 0)))))");
    const metaTreePtrT items = itemsOf(part);
    const std::vector<vec3d> before = partFootprint::ofList(items);
    EXPECT_TRUE(m3dPartItemsC(items, 0).convertBodyFeatures(2));
    // Each copy stands directly behind its original, which keeps users behind what they use: S_CPY
    // comes before F_CPY, and F_CPY before P_CPY.
    EXPECT_EQ(childNames(items),
              (std::vector<std::string>{"S", "S_CPY", "F", "F_CPY", "P", "P_CPY"}));
    // The extent stays 10 here instead of becoming 20; the halves differ in the second number,
    // which sends them to opposite sides of the sketch.
    EXPECT_EQ(paramOf(findNamed(items, "F")), (std::array<double, 3>{10, 0, 0}));
    EXPECT_EQ(paramOf(findNamed(items, "F_CPY")), (std::array<double, 3>{10, 1, 0}));
    EXPECT_EQ(childText(findNamed(items, "F_CPY"), "USED"), "USED(\"S_CPY\")");
    EXPECT_EQ(childText(findNamed(items, "F_CPY"), "EXTDFTANGLE"), "EXTDFTANGLE(3)");
    // The pattern is copied too, with its base name changed to F_CPY. Without that the second half
    // would not be repeated at the pattern's points.
    EXPECT_EQ(childText(findNamed(items, "P_CPY"), "FPBASEFEAT"),
              "FPBASEFEAT(NAME(\"F_CPY\") POINT3D(0 0 0))");
    EXPECT_EQ(childText(findNamed(items, "P"), "FPBASEFEAT"),
              "FPBASEFEAT(NAME(\"F\") POINT3D(0 0 0))");
    // The copied sketch differs from the first in its name alone; its placement stays, since both
    // halves start from the same plane.
    EXPECT_EQ(rendered(findNamed(items, "S_CPY")), symmetricSketch("S_CPY"));
    // The two halves meet at the sketch: their ends are the old ends and the profile itself.
    m3dSketchC profile(findNamed(items, "S"), 0);
    std::vector<vec3d> ends = before;
    for (const vec3d& v : partFootprint::profileVertices(profile)) {
        ends.push_back(v);
    }
    // The profile was added once although both halves have an end there, so the comparison is
    // about positions and not about how often one occurs.
    EXPECT_TRUE(partFootprint::sameSet(partFootprint::ofList(items), ends));
}

// G and F both use S. Moving S for the sake of F would shift G as well, so F first gets a sketch
// of its own, S_CPY, and that one is moved.
TEST_F(m3dFeatGenCSymmetricTest, aSketchSharedWithAnotherFeatureIsCopiedBeforeItMoves) {
    metaObjectC part = parsed("PART(ITEMS(" + kPlaneXY + " " + symmetricSketch("S") +
                              " BASE(NAME(\"G\") TYP(EXTRUDE) USED(\"S\") PARAM(5 0 0)) "
                              "CUT(NAME(\"F\") TYP(EXTRUDE) USED(\"S\") PARAM(10 0 1))))");
    const metaTreePtrT items = itemsOf(part);
    // The two footprints are kept apart, so that a shift of G is seen for itself and not mixed up
    // with the ends of F.
    const std::vector<vec3d> g = partFootprint::ofFeature(findNamed(items, "G"));
    const std::vector<vec3d> f = partFootprint::ofFeature(findNamed(items, "F"));
    // Selection 4 takes extrudes with or without draft, and a CUT as well as a BASE.
    EXPECT_TRUE(m3dPartItemsC(items, 0).convertBodyFeatures(4));
    // S_CPY is already taken by the copied sketch, so the plane made for it is called S_CPY_CPY.
    // It stands before S_CPY, which lies on it.
    EXPECT_EQ(childNames(items),
              (std::vector<std::string>{"Plane XY", "S", "S_CPY_CPY", "S_CPY", "G", "F"}));
    EXPECT_EQ(rendered(findNamed(items, "S")), symmetricSketch("S"))
        << "G's sketch stays where it was";
    EXPECT_EQ(childText(findNamed(items, "F"), "USED"), "USED(\"S_CPY\")");
    EXPECT_EQ(childText(findNamed(items, "S_CPY"), "SKETCHON"), "SKETCHON(PLANE(\"S_CPY_CPY\"))");
    EXPECT_TRUE(partFootprint::sameSet(partFootprint::ofFeature(findNamed(items, "G")), g));
    EXPECT_TRUE(partFootprint::sameSet(partFootprint::ofFeature(findNamed(items, "F")), f));
}

// Bit 1 selects the three kinds tried here, 2 the drafted extrudes, 4 the extrudes with or without
// draft and 8 the revolves. Bits add up, as 2 | 8 gives D and R.
TEST_F(m3dFeatGenCSymmetricTest, theSelectionBitsChooseTheFeatures) {
    struct caseS {
        uint32_t selection;
        std::vector<std::string> expanded; // of E (extrude, no draft), D (drafted), R (revolve)
    };
    const caseS cases[] = {
        {0, {}}, {1, {"E", "D", "R"}}, {2, {"D"}}, {4, {"E", "D"}}, {8, {"R"}}, {2 | 8, {"D", "R"}},
    };
    for (const caseS& c : cases) {
        // The features have a sketch each, so converting one cannot touch the sketch of another.
        metaObjectC part = parsed(
            "PART(ITEMS(" + kPlaneXY + " " + symmetricSketch("SE") + " " + symmetricSketch("SD") +
            " " + symmetricSketch("SR", " CENTER(POINT(0 0) POINT(0 1))") +
            " BASE(NAME(\"E\") TYP(EXTRUDE) USED(\"SE\") PARAM(10 0 1) EXTDFTANGLE(0)) "
            "BASE(NAME(\"D\") TYP(EXTRUDE) USED(\"SD\") PARAM(10 0 1) EXTDFTANGLE(2)) "
            "BASE(NAME(\"R\") TYP(ROTATE) USED(\"SR\") PARAM(10 0 1))))");
        const metaTreePtrT items = itemsOf(part);
        // The result says whether anything was converted, so selection 0 must give false.
        EXPECT_EQ(m3dPartItemsC(items, 0).convertBodyFeatures(c.selection), !c.expanded.empty())
            << c.selection;
        std::vector<std::string> expanded;
        for (const char* name : {"E", "D", "R"}) {
            // A symmetric PARAM such as (10 0 1) reads as axis index 2, and the one-sided forms
            // read as something else. An index other than 2 therefore marks a feature that was
            // converted.
            if (m3dFeatGenC(findNamed(items, name), 0).getParamAxisIndex() != 2) {
                expanded.push_back(name);
            }
        }
        EXPECT_EQ(expanded, c.expanded) << c.selection;
    }
}

TEST_F(m3dFeatGenCSymmetricTest, nodesAreInsertedBeforeAfterOrLastAndViewedAsFeatures) {
    metaObjectC tree = parsed("ITEMS(SKETCH(NAME(\"a\")) SKETCH(NAME(\"b\")))");
    m3dFeatureBaseCollectionC list(tree.getNodeHandle(), 0);
    const metaTreePtrT a = list.featureAt(0).getNodeHandle();
    const metaTreePtrT b = list.featureAt(1).getNodeHandle();
    // An index outside the list gives a feature without a node rather than an error, both past the
    // end and below 0.
    EXPECT_FALSE(list.featureAt(2).hasNode());
    EXPECT_FALSE(list.featureAt(-1).hasNode());
    EXPECT_EQ(list.lastFeature().getNodeHandle(), b);

    metaObjectC owned = metaObjectC::createKeyNode(mzComStringC("PLANE", -1), 1);
    // With 0 as second argument the node itself is linked into the tree, before b and after a,
    // which is the same place here. The object gives up its ownership but still views the node.
    const m3dFeatGenC linked = list.insertFeatureNode(owned, 0, b, a);
    EXPECT_EQ(linked.getNodeHandle(), owned.getNodeHandle());
    EXPECT_FALSE(owned.owns()) << "the tree holds the node now";
    // With 1 a copy goes in and owned stays where it is. A last argument names the node to insert
    // behind; with neither neighbour given, the copy goes to the end.
    list.insertFeatureNode(owned, 1, 0, a).setName("copy");
    list.insertFeatureNode(owned, 1, 0, 0).setName("last");
    list.addFeatureNode(mzComStringC("CUT", -1)).setName("added");
    // The copy was put straight behind a and so pushed the linked PLANE back. That one is still
    // without a name, because setName reached the copies alone.
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "ITEMS(SKETCH(NAME(\"a\")) PLANE(NAME(\"copy\")) PLANE() SKETCH(NAME(\"b\")) "
              "PLANE(NAME(\"last\")) CUT(NAME(\"added\")))");
    EXPECT_EQ(m3dFeatureBaseCollectionC().lastFeature().hasNode(), false);
}

TEST_F(m3dFeatGenCSymmetricTest, theAxisRotationTurnsRightHandedForRowVectors) {
    // A row vector (1, 0, 0) picks out the first row of the matrix, (cos 90, sin 90, 0) = (0, 1,
    // 0). The transposed matrix would give (0, -1, 0).
    expectNear(transformPoint(vec3d(1, 0, 0), makeAxisRotationMatrix(0, 0, 1, 90)), vec3d(0, 1, 0),
               "z, 90");
    expectNear(transformPoint(vec3d(0, 0, 1), makeAxisRotationMatrix(0, 3, 0, 90)), vec3d(1, 0, 0),
               "a long y axis is normalised");
    // A turn of 120 degrees about the diagonal moves x to y, y to z and z to x, so it shows a
    // wrong sign in the mixed terms, which the turns about a main axis leave at zero.
    expectNear(transformPoint(vec3d(1, 0, 0), makeAxisRotationMatrix(1, 1, 1, 120)), vec3d(0, 1, 0),
               "the diagonal, 120");
    // An axis of length 0 cannot be normalised, so it has to be caught before the division; the
    // result is exactly the identity.
    EXPECT_EQ(makeAxisRotationMatrix(0, 0, 0, 90), mat4x4d::identity()) << "no axis, no turn";
}

} // namespace
