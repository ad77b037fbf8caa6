// Tests of the expansion of a mirror feature into reflected copies of its base features, their
// sketches and planes, of the checks made before anything changes, and of the plane arithmetic
// of mirrors. The solid is read as the footprint of the features (partFootprint.h).

#include "model/features/featureMatrices.h"
#include "model/features/m3dFeatGenC.h"
#include "model/features/m3dFeatMirrorBaseFeatC.h"

#include "model/m3d/matrixC4x4.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"
#include "partFootprint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using m3dTestSupport::childNames;
using m3dTestSupport::itemsOf;

using m3dTestSupport::childText;
using m3dTestSupport::expectNear;
using m3dTestSupport::findNamed;
using m3dTestSupport::kExtrude;
using m3dTestSupport::kPlaneXY;
using m3dTestSupport::nameOf;
using m3dTestSupport::transformOf;
using m3dTestSupport::tripleProduct;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dFeatGenCMirrorTest = metaTreeTestC;

// The third row of the matrix is the normal, here (1, 0, 0), and the fourth is the origin.
// Mirroring in this plane therefore just negates x.
const std::string kPlaneYZ =
    "PLANE(NAME(\"Plane YZ\") TYP(YZ) MAT(0 0 -1 0 0 1 0 0 1 0 0 0 0 0 0 1))";
// An L-shaped profile, so that a reflection shows in its vertices.
const std::string kProfile = "LOOP(LINE(POINT(0 0) POINT(4 0)) LINE(POINT(4 0) POINT(4 1)) "
                             "LINE(POINT(4 1) POINT(1 1)) LINE(POINT(1 1) POINT(1 3)) "
                             "LINE(POINT(1 3) POINT(0 3)) LINE(POINT(0 3) POINT(0 0)))";
// A sketch on Plane XY placed at (2, 1, 0).
const std::string kMirroredSketch = "SKETCH(NAME(\"S\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 2 1 0 1) "
                                    "SKETCHON(PLANE(\"Plane XY\")) " +
                                    kProfile + ")";

// The mirror is always named M, which is how the tests find it. The bases are FPBASEFEAT nodes
// separated by blanks, and an empty text gives a mirror of nothing.
std::string mirror(const std::string& plane, const std::string& bases) {
    return "MIRROR(NAME(\"M\") MIRRORPLANENAME(\"" + plane + "\") FPBASEFEATS(" + bases + "))";
}

std::string base(const char* name) {
    return std::string("FPBASEFEAT(NAME(\"") + name + "\"))";
}

// The expected points are computed without the mirror matrix, so an error there cannot cancel out.
// This holds only for mirror planes through the origin with their normal along x: (4, 1, 0)
// becomes (-4, 1, 0).
std::vector<vec3d> reflectedInX(const std::vector<vec3d>& points) {
    std::vector<vec3d> out;
    for (const vec3d& p : points) {
        out.push_back(vec3d(-p.x, p.y, p.z));
    }
    return out;
}

TEST_F(m3dFeatGenCMirrorTest, aMirrorBecomesReflectedCopiesOfPlaneSketchAndFeature) {
    metaObjectC part = parsed("PART(ITEMS(" + kPlaneXY + " " + kPlaneYZ + " " + kMirroredSketch +
                              " " + kExtrude + " " + mirror("Plane YZ", base("E")) + "))");
    const metaTreePtrT items = itemsOf(part);
    // Read before the expansion, so that the copy is measured against the untouched feature.
    const std::vector<vec3d> original = partFootprint::ofFeature(findNamed(items, "E"));
    m3dFeatGenC feature(findNamed(items, "M"), 0);
    EXPECT_EQ(feature.getMirrorBaseFeatures().count(), 1);
    EXPECT_EQ(feature.getMirrorBaseFeatures().at(0).getFeatureName().toUtf8(), "E");

    EXPECT_TRUE(feature.expandMirror());

    // The mirror is gone and each copy stands behind what it depends on: plane, sketch, feature.
    // The number in the suffix is 5 here, where the mirror is the fifth and last entry, and 6 in
    // the test with one more feature.
    EXPECT_EQ(childNames(items),
              (std::vector<std::string>{"Plane XY", "Plane YZ", "S", "E", "Plane XY_MIOP5",
                                        "S_MIOP5", "E_MIOP5"}));
    EXPECT_EQ(childText(findNamed(items, "E_MIOP5"), "USED"), "USED(\"S_MIOP5\")");
    EXPECT_EQ(childText(findNamed(items, "S_MIOP5"), "SKETCHON"),
              "SKETCHON(PLANE(\"Plane XY_MIOP5\"))");
    EXPECT_EQ(childText(findNamed(items, "Plane XY_MIOP5"), "TYP"), "TYP(ABS_PLANE)");
    // A reflection turns a right-handed frame into a left-handed one, whose triple product is
    // negative. A positive value shows that the copy got a proper frame again, so the change of
    // hand must be made up for elsewhere, as the revolve test shows in PARAM.
    EXPECT_GT(tripleProduct(transformOf(findNamed(items, "Plane XY_MIOP5"))), 0.0);
    EXPECT_GT(tripleProduct(transformOf(findNamed(items, "S_MIOP5"))), 0.0);
    const std::vector<vec3d> copy = partFootprint::ofFeature(findNamed(items, "E_MIOP5"));
    EXPECT_EQ(copy.size(), original.size());
    EXPECT_TRUE(partFootprint::sameSet(copy, reflectedInX(original)));
    EXPECT_EQ(rendered(findNamed(items, "S")), kMirroredSketch) << "the base features stay";
}

TEST_F(m3dFeatGenCMirrorTest, aMirroredRevolveTurnsTheOtherWay) {
    const std::string revolve = "SKETCH(NAME(\"R\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 2 1 0 1) "
                                "SKETCHON(PLANE(\"Plane XY\")) " +
                                kProfile +
                                " CENTER(POINT(0 0) POINT(0 1))) "
                                "BASE(NAME(\"V\") TYP(ROTATE) USED(\"R\") PARAM(60 0 0))";
    metaObjectC part = parsed("PART(ITEMS(" + kPlaneXY + " " + kPlaneYZ + " " + revolve + " " +
                              mirror("Plane YZ", base("V")) + "))");
    const metaTreePtrT items = itemsOf(part);
    const std::vector<vec3d> original = partFootprint::ofFeature(findNamed(items, "V"));
    EXPECT_TRUE(m3dFeatGenC(findNamed(items, "M"), 0).expandMirror());
    // The second value of PARAM went from 0 to 1, which reverses the sense of the turn, while the
    // angle stays 60. With the old sense the copy would sweep to the wrong side, and the footprint
    // check below would fail.
    EXPECT_EQ(childText(findNamed(items, "V_MIOP5"), "PARAM"), "PARAM(60.0 1.0 0.0)");
    EXPECT_TRUE(partFootprint::sameSet(partFootprint::ofFeature(findNamed(items, "V_MIOP5")),
                                       reflectedInX(original)));
}

TEST_F(m3dFeatGenCMirrorTest, aSharedSketchAndItsPlaneAreCopiedOnce) {
    // This cut already has 1 as its second value, unlike the revolve above, so the footprint shows
    // whether the reversal also works from that side.
    const std::string second = "CUT(NAME(\"E2\") TYP(EXTRUDE) USED(\"S\") PARAM(5 1 0))";
    metaObjectC part =
        parsed("PART(ITEMS(" + kPlaneXY + " " + kPlaneYZ + " " + kMirroredSketch + " " + kExtrude +
               " " + second + " " + mirror("Plane YZ", base("E") + " " + base("E2")) + "))");
    const metaTreePtrT items = itemsOf(part);
    const std::vector<vec3d> original = partFootprint::ofFeature(findNamed(items, "E2"));
    EXPECT_TRUE(m3dFeatGenC(findNamed(items, "M"), 0).expandMirror());
    // Both copies share one S_MIOP6 on one plane. Copying the sketch for each base feature would
    // put two features of the same name in the list, and references by name would no longer be
    // clear.
    EXPECT_EQ(childNames(items),
              (std::vector<std::string>{"Plane XY", "Plane YZ", "S", "E", "E2", "Plane XY_MIOP6",
                                        "S_MIOP6", "E_MIOP6", "E2_MIOP6"}));
    EXPECT_EQ(childText(findNamed(items, "E2_MIOP6"), "USED"), "USED(\"S_MIOP6\")");
    EXPECT_TRUE(partFootprint::sameSet(partFootprint::ofFeature(findNamed(items, "E2_MIOP6")),
                                       reflectedInX(original)));
}

TEST_F(m3dFeatGenCMirrorTest, aSketchOnAFaceGetsAPlaneAtItsMirroredPlacement) {
    // The sketch lies on a face of B, so there is no plane feature to copy, and B is not among the
    // mirrored features.
    const std::string onFace = "SKETCH(NAME(\"S\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 2 1 0 1) "
                               "SKETCHON(FACE(NAME(\"B\") POINT3D(2 1 0) VEC3D(0 0 1))) " +
                               kProfile + ")";
    // A mirror plane whose normal row is not of unit length reflects all the same.
    const std::string longYZ =
        "PLANE(NAME(\"Long YZ\") TYP(ABS_PLANE) MAT(0 0 -1 0 0 1 0 0 3 0 0 0 0 0 0 1))";
    metaObjectC part = parsed("PART(ITEMS(" + longYZ + " BASE(NAME(\"B\")) " + onFace + " " +
                              kExtrude + " " + mirror("Long YZ", base("E")) + "))");
    const metaTreePtrT items = itemsOf(part);
    const std::vector<vec3d> original = partFootprint::ofFeature(findNamed(items, "E"));
    EXPECT_TRUE(m3dFeatGenC(findNamed(items, "M"), 0).expandMirror());
    // A plane named after the sketch's copy is made in place of the face, and it stands before the
    // sketch that refers to it. B itself is not copied.
    EXPECT_EQ(childNames(items), (std::vector<std::string>{"Long YZ", "B", "S", "E",
                                                           "S_MIOP5_PLANE", "S_MIOP5", "E_MIOP5"}));
    EXPECT_EQ(childText(findNamed(items, "S_MIOP5"), "SKETCHON"),
              "SKETCHON(PLANE(\"S_MIOP5_PLANE\"))");
    // The new plane takes the sketch copy's placement exactly, so the sketch lies on its plane
    // without an offset.
    EXPECT_EQ(transformOf(findNamed(items, "S_MIOP5_PLANE")),
              transformOf(findNamed(items, "S_MIOP5")));
    EXPECT_TRUE(partFootprint::sameSet(partFootprint::ofFeature(findNamed(items, "E_MIOP5")),
                                       reflectedInX(original)));
}

TEST_F(m3dFeatGenCMirrorTest, aMirrorMissingSomethingChangesNothing) {
    struct caseS {
        const char* label;
        std::string items;
    };
    const std::string plain = kPlaneXY + " " + kPlaneYZ + " " + kMirroredSketch + " " + kExtrude;
    // Several cases pair the sound base E with a bad one or put the fault at the end of the chain
    // from feature to sketch to plane. Expanding E first and failing later would leave copies
    // behind, so every base has to be checked before the first change.
    const caseS cases[] = {
        {"no plane of the name", plain + " " + mirror("Plane ZX", base("E"))},
        {"the name of a feature that is no plane", plain + " " + mirror("S", base("E"))},
        {"a plane whose normal has no length",
         plain + " PLANE(NAME(\"Flat\") MAT(1 0 0 0 0 1 0 0 0 0 0 0 0 0 0 1)) " +
             mirror("Flat", base("E"))},
        {"a base feature that is not found",
         plain + " " + mirror("Plane YZ", base("E") + " " + base("X"))},
        {"a base feature without sketch", plain + " BASE(NAME(\"N\") USED(\"none\")) " +
                                              mirror("Plane YZ", base("E") + " " + base("N"))},
        {"a base feature that names no sketch",
         plain + " DRILLING(NAME(\"D\")) " + mirror("Plane YZ", base("D"))},
        {"a sketch on a plane that is not found",
         kPlaneYZ + " " + kMirroredSketch + " " + kExtrude + " " + mirror("Plane YZ", base("E"))},
    };
    for (const caseS& c : cases) {
        const std::string text = "PART(ITEMS(" + c.items + "))";
        metaObjectC part = parsed(text);
        EXPECT_FALSE(m3dFeatGenC(findNamed(part.getNodeHandle(), "M"), 0).expandMirror())
            << c.label;
        EXPECT_EQ(rendered(part.getNodeHandle()), text) << c.label;
    }
    // Here the mirror is the root of its tree, so there is no place for copies to go.
    metaObjectC alone = parsed(mirror("Plane YZ", base("E")));
    EXPECT_FALSE(m3dFeatGenC(alone.getNodeHandle(), 0).expandMirror()) << "no list around it";

    // An empty list of bases is a success and not a failure: the call returns true and removes the
    // mirror.
    metaObjectC empty = parsed("PART(ITEMS(" + kPlaneYZ + " " + mirror("Plane YZ", "") + "))");
    EXPECT_TRUE(m3dFeatGenC(findNamed(empty.getNodeHandle(), "M"), 0).expandMirror());
    EXPECT_EQ(rendered(empty.getNodeHandle()), "PART(ITEMS(" + kPlaneYZ + "))")
        << "a mirror of nothing only goes";
}

TEST_F(m3dFeatGenCMirrorTest, theMirrorMatrixReflectsInThePlane) {
    const mat4x4d unit = makeMirrorMatrix(vec3d(0, 0, 5), vec3d(0, 0, 1));
    // The point is 2 below the plane and lands 2 above it: 2 * 5 - 3 = 7.
    expectNear(transformPoint(vec3d(1, 2, 3), unit), vec3d(1, 2, 7), "across z = 5");
    EXPECT_EQ(makeMirrorMatrix(vec3d(0, 0, 5), vec3d(0, 0, 2)), unit) << "the normal normalised";
    const mat4x4d oblique = makeMirrorMatrix(vec3d(1, 0, 0), vec3d(1, 1, 0));
    // The point lies 1/sqrt(2) from the plane on the side away from the normal. It moves twice
    // that along (1, 1, 0)/sqrt(2), which adds 1 to both x and y.
    expectNear(transformPoint(vec3d(0, 0, 4), oblique), vec3d(1, 1, 4), "across x + y = 1");
    // A normal without length defines no plane. The identity comes back instead of a division by
    // zero, so a caller that must refuse such a plane has to test for it beforehand, as
    // expandMirror does.
    EXPECT_EQ(makeMirrorMatrix(vec3d(1, 2, 3), vec3d(0, 0, 0)), mat4x4d::identity());

    // The distance has no sign: a point 3 below the plane gives 3 and not -3.
    EXPECT_DOUBLE_EQ(distanceToPlane(vec3d(0, 0, 0), vec3d(0, 0, 1), vec3d(0, 0, -3)), 3.0);
    // The normal's length of 4 does not scale the result; the points at z = 3 and z = 1 are 2
    // apart, not 8.
    EXPECT_DOUBLE_EQ(distanceToPlane(vec3d(0, 0, 1), vec3d(0, 0, 4), vec3d(5, 5, 3)), 2.0);
    expectNear(projectOntoPlane(vec3d(0, 0, 1), vec3d(0, 0, 1), vec3d(5, 6, -3)), vec3d(5, 6, 1),
               "the foot");
    expectNear(projectOntoPlane(vec3d(0, 0, 0), vec3d(0, 0, 0), vec3d(5, 6, -3)), vec3d(5, 6, -3),
               "no plane, no move");
}

} // namespace
