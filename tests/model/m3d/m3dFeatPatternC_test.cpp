// Tests of the feature pattern's model: its accessors, scale, transform and references, the
// placement of each instance, the base feature's sketch, the layout tests, the face colour and the
// pattern that repeats a feature.

#include "model/features/m3dFeatPatternBaseFeatC.h"
#include "model/features/m3dFeatPatternC.h"
#include "model/features/m3dFeatPatternSketchC.h"
#include "model/features/m3dSketchC.h"

#include "model/m3d/matrixC4x4.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using m3dTestSupport::childText;
using m3dTestSupport::expectNear;
using m3dTestSupport::findNamed;
using m3dTestSupport::str;
using m3dTestSupport::strings;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dFeatPatternCTest = metaTreeTestC;

// A pattern PAT over E at the layout points, with the extra text inside FPSKETCH.
std::string pointsPatternText(const std::string& basePoint, const std::string& points,
                              const std::string& sketchExtra = "") {
    // The base feature's name is fixed to E, so a test that needs the pattern to resolve its base
    // must put a feature E beside it. The sketchExtra text becomes a sibling of FPSKETCHPOINTS,
    // which is how callers supply a rotation centre (FPSKETCHROTCP), a plane (SKETCHON) or a MAT.
    return "FEATPATTERN(NAME(\"PAT\") FPBASEFEAT(NAME(\"E\") POINT3D(" + basePoint +
           ")) FPSKETCH(FPSKETCHPOINTS(" + points + ") " + sketchExtra + "))";
}

// An item list with a sketch S, the extrude E on it and the pattern.
std::string itemsText(const std::string& pattern, const std::string& sketchMat = "") {
    // The sketchMat text goes into S, the sketch of the base feature, and not into the pattern's
    // own layout sketch. E finds S through USED("S") and PAT finds E through its FPBASEFEAT name,
    // so the three names have to stay in step with pointsPatternText.
    return "ITEMS(SKETCH(NAME(\"S\") " + sketchMat +
           ") BASE(NAME(\"E\") TYP(EXTRUDE) USED(\"S\") " + "PARAM(5 0 0)) " + pattern + ")";
}

// The pattern works on the node inside the parsed tree, so changes made through it show up when
// the tree is rendered or searched again, and the tree has to stay alive as long as the result is
// used.
m3dFeatPatternC patternIn(const metaObjectC& tree) {
    return m3dFeatPatternC(findNamed(tree.getNodeHandle(), "PAT"), 0);
}

// Matrices act on row vectors here: the translation sits in row m[3], as the shift in the
// translation test shows.
vec3d mapped(const vec3d& point, const mat4x4d& matrix) {
    return transformPoint(point, matrix);
}

// Subtracting the image of the origin cancels the translation and leaves the turn alone. With a
// pure shift by (0,0,5), the vector (1,0,0) maps to (1,0,5) minus (0,0,5), which is (1,0,0) again.
vec3d direction(const vec3d& v, const mat4x4d& matrix) {
    return mapped(v, matrix) - mapped(vec3d(), matrix);
}

// The getters change the tree when a child is missing, while the has-methods only look. The
// rendered text between the steps tells the two kinds apart.
TEST_F(m3dFeatPatternCTest, theAccessorsReadTheirChildrenAndAppendThemWhenMissing) {
    metaObjectC tree = parsed("FEATPATTERN(NAME(\"PAT\"))");
    m3dFeatPatternC pattern(tree.getNodeHandle(), 0);
    EXPECT_TRUE(pattern.hasAlternateHistory()) << "a pattern can always be unrolled";
    EXPECT_EQ(rendered(tree.getNodeHandle()), "FEATPATTERN(NAME(\"PAT\"))")
        << "asking made nothing";
    // From here on reading writes: this call appends FPSKETCH, getSketchPoints adds
    // FPSKETCHPOINTS, and the base feature's getters add FPBASEFEAT and POINT3D. The expected text
    // below lists them in that order of first access.
    m3dFeatPatternSketchC sketch = pattern.getPatternSketch();
    EXPECT_FALSE(sketch.hasRotCenterPoint());
    EXPECT_EQ(sketch.getSketchPoints().count(), 0);
    expectNear(pattern.getPatternBaseFeature().getPoint().getPoint(), vec3d(), "POINT3D");
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "FEATPATTERN(NAME(\"PAT\") FPSKETCH(FPSKETCHPOINTS()) FPBASEFEAT(POINT3D()))");
    // The earlier question must not have created the centre, so the answer is still false. Code
    // that cares whether a centre exists has to ask before calling getRotCenterPoint, which
    // appends the node.
    EXPECT_FALSE(sketch.hasRotCenterPoint());
    sketch.getRotCenterPoint().setPoint(vec2d(1, 2));
    EXPECT_TRUE(sketch.hasRotCenterPoint());
    EXPECT_EQ(childText(sketch.getNodeHandle(), "FPSKETCHROTCP"), "FPSKETCHROTCP(1.0 2.0)");
    // Without a node there is nothing to append a child to, so the getter hands back a facade that
    // is empty too.
    EXPECT_FALSE(m3dFeatPatternC().getPatternSketch().hasNode());
}

TEST_F(m3dFeatPatternCTest, scalingMultipliesThePointsAndDropsTheHistory) {
    metaObjectC tree = parsed(
        itemsText(pointsPatternText("1 2 3", "POINT(5 0) POINT(10 0)", "FPSKETCHROTCP(1 1)")));
    m3dFeatPatternC pattern = patternIn(tree);
    // Asking for the child by name creates it, which gives scale a HISTORY to remove. The lookup
    // with childNamedAt further down creates nothing and returns 0 when the child is gone.
    pattern.childByName("HISTORY");
    // The call goes through a general facade over the same node, so the pattern's own scaling has
    // to be picked from the node and not from the C++ type of the caller.
    EXPECT_EQ(m3dGeomOpBaseC(pattern.getNodeHandle(), 0).scale(2.0), 1) << "through the family";
    EXPECT_EQ(pattern.childNamedAt(str("HISTORY")), 0u);
    expectNear(pattern.getPatternBaseFeature().getPoint().getPoint(), vec3d(2, 4, 6), "POINT3D");
    m3dFeatPatternSketchC sketch = pattern.getPatternSketch();
    // Layout points scale in the sketch's own coordinates: 5 and 10 along the first axis become 10
    // and 20. The rotation centre has to grow by the same factor, (1,1) to (2,2), or the instances
    // would turn about a different place.
    EXPECT_EQ(m3dTestSupport::drawnPoints(sketch.getSketchPoints().getNodeHandle()),
              (std::vector<vec2d>{{10, 0}, {20, 0}}));
    EXPECT_EQ(sketch.getRotCenterPoint().getPoint(), vec2d(2, 2));
    EXPECT_EQ(childText(findNamed(tree.getNodeHandle(), "E"), "PARAM"), "PARAM(5 0 0)")
        << "the base feature is a feature of its own";

    // A scale that read the centre through its getter would append one, and the pattern would
    // change from shifted instances to rotated ones.
    metaObjectC bare = parsed(pointsPatternText("1 2 3", "POINT(5 0)"));
    m3dFeatPatternC(bare.getNodeHandle(), 0).scale(2.0);
    EXPECT_FALSE(m3dFeatPatternC(bare.getNodeHandle(), 0).getPatternSketch().hasRotCenterPoint())
        << "no centre is made";
    // A factor of 0 would collapse every point onto the origin. The call returns 0 and leaves the
    // values of the previous scaling, (2,4,6), in place.
    EXPECT_EQ(pattern.scale(0.0), 0) << "a refused factor";
    expectNear(pattern.getPatternBaseFeature().getPoint().getPoint(), vec3d(2, 4, 6), "kept");
}

TEST_F(m3dFeatPatternCTest, aTranslationMovesTheBasePointAndTheSketchButNotTheLayoutPoints) {
    metaObjectC tree = parsed(pointsPatternText("1 2 3", "POINT(5 0)"));
    m3dFeatPatternC pattern(tree.getNodeHandle(), 0);
    pattern.childByName("HISTORY");
    mat4x4d shift = mat4x4d::identity();
    // Row 3 holds the translation, so this moves by 5 along z and takes the base point from
    // (1,2,3) to (1,2,8).
    shift.m[3][2] = 5.0;
    EXPECT_EQ(pattern.transform(shift), 1);
    EXPECT_EQ(pattern.childNamedAt(str("HISTORY")), 0u);
    expectNear(pattern.getPatternBaseFeature().getPoint().getPoint(), vec3d(1, 2, 8), "POINT3D");
    m3dFeatPatternSketchC sketch = pattern.getPatternSketch();
    // The layout sketch takes the movement in its matrix. Its points are coordinates within that
    // frame, so they stay at (5,0) and still move in space along with the sketch.
    EXPECT_EQ(getTransformMatrix(sketch).m[3][2], 5.0);
    EXPECT_EQ(m3dTestSupport::drawnPoints(pattern.getPatternSketch().getNodeHandle()),
              (std::vector<vec2d>{{5, 0}}));
}

TEST_F(m3dFeatPatternCTest, renamingFollowsTheBaseFeatureAndTheLayoutPlane) {
    metaObjectC tree = parsed(
        itemsText(pointsPatternText("0 0 0", "POINT(5 0)", "SKETCHON(PLANE(\"Plane XY\"))")));
    m3dFeatPatternC pattern = patternIn(tree);
    // The return value counts the references that changed: one for the base feature's name here,
    // one for the layout sketch's plane below. A name that matches nothing gives 0.
    EXPECT_EQ(pattern.renameReference(str("E"), str("E2")), 1);
    mzComStringC name;
    EXPECT_EQ(pattern.getPatternBaseFeature().getName(name).toUtf8(), "E2");
    EXPECT_EQ(pattern.renameReference(str("Plane XY"), str("P")), 1);
    EXPECT_EQ(pattern.getPatternSketch().getSketchOn().getPlaneName().toUtf8(), "P");
    EXPECT_EQ(pattern.renameReference(str("e2"), str("X")), 0) << "names compare exactly";
    EXPECT_EQ(pattern.getPatternBaseFeature().getName(name).toUtf8(), "E2");
}

TEST_F(m3dFeatPatternCTest, theSolidOperationAndReferencesComeFromTheBaseFeature) {
    struct caseS {
        const char* base;
        int32_t operation;
        const char* reference;
    };
    // The operation is 0 for a base that adds material, 1 for one that removes it, and 2 when the
    // name leads to no such feature. In the last row the pattern asks for E but the list holds
    // only "other".
    const caseS cases[] = {
        {"BASE(NAME(\"E\"))", 0, "E"},
        {"CUT(NAME(\"E\"))", 1, "E"},
        {"BASE(NAME(\"other\"))", 2, ""},
    };
    for (const caseS& c : cases) {
        metaObjectC tree =
            parsed(std::string("ITEMS(") + c.base + " " + pointsPatternText("0 0 0", "") + ")");
        m3dFeatGenC pattern(findNamed(tree.getNodeHandle(), "PAT"), 0);
        EXPECT_EQ(pattern.getSolidOperation(), c.operation) << c.base;
        // A base name that finds no feature still yields one entry, an empty string, and the call
        // still returns 1. Callers therefore can't take the number of names as the number of
        // features found.
        pageMemC<mzComStringC> names;
        EXPECT_EQ(pattern.collectReferencedNames(names), 1);
        EXPECT_EQ(strings(names), (std::vector<std::string>{c.reference})) << c.base;
    }
    // Patterns naming themselves or each other repeat no feature.
    metaObjectC loop = parsed("ITEMS(FEATPATTERN(NAME(\"A\") FPBASEFEAT(NAME(\"B\"))) "
                              "FEATPATTERN(NAME(\"B\") FPBASEFEAT(NAME(\"A\"))) "
                              "FEATPATTERN(NAME(\"C\") FPBASEFEAT(NAME(\"C\"))))");
    // Following base names blindly would never end here: A leads to B and back to A, and C leads
    // to itself. The search has to notice the loop and answer 2.
    for (const char* name : {"A", "B", "C"}) {
        EXPECT_EQ(m3dFeatGenC(findNamed(loop.getNodeHandle(), name), 0).getSolidOperation(), 2)
            << name;
    }
    metaObjectC chain = parsed("ITEMS(CUT(NAME(\"E\")) FEATPATTERN(NAME(\"A\") "
                               "FPBASEFEAT(NAME(\"E\"))) FEATPATTERN(NAME(\"B\") "
                               "FPBASEFEAT(NAME(\"A\"))))");
    // The answer passes through two patterns: B names A, A names E, and E is a CUT, which gives 1.
    EXPECT_EQ(m3dFeatGenC(findNamed(chain.getNodeHandle(), "B"), 0).getSolidOperation(), 1)
        << "a pattern of a pattern of a cut removes material";
}

TEST_F(m3dFeatPatternCTest, rotatedInstancesTurnAboutTheCentreAndLandOnTheirPoints) {
    struct caseS {
        vec2d point;
        vec3d basePoint;
        vec3d xDirection;
        const char* label;
    };
    // All rows turn about the centre (0,0). From the base point (10,0) to (0,10) is 90 degrees, so
    // the x direction becomes (0,1,0). The last point lies 0.000005 from the centre, too near to
    // give a direction, so that instance is shifted without a turn.
    const caseS cases[] = {
        {{0, 10}, {10, 0, 0}, {0, 1, 0}, "a quarter turn"},
        {{-10, 0}, {10, 0, 0}, {-1, 0, 0}, "a half turn"},
        {{10, 0}, {10, 0, 0}, {1, 0, 0}, "the base position"},
        {{0, 10}, {10, 0, 3}, {0, 1, 0}, "a base point above the plane"},
        {{0.000005, 0}, {10, 0, 0}, {1, 0, 0}, "a point at the centre"},
    };
    for (const caseS& c : cases) {
        // std::to_string writes six decimals, which is exact enough for the whole-number base
        // points. The small 0.000005 isn't sent through text but is passed to getInstanceMatrix as
        // a number.
        const std::string base = std::to_string(c.basePoint.x) + " " +
                                 std::to_string(c.basePoint.y) + " " +
                                 std::to_string(c.basePoint.z);
        metaObjectC tree = parsed(pointsPatternText(base, "", "FPSKETCHROTCP(0 0)"));
        m3dFeatGenC pattern(tree.getNodeHandle(), 0);
        const mat4x4d matrix = pattern.getInstanceMatrix(c.point);
        // The image lies in the layout plane at z = 0 even when the base point starts above it:
        // for (10,0,3) the matrix also has to shift by -3 along z.
        expectNear(mapped(c.basePoint, matrix), vec3d(c.point.x, c.point.y, 0.0), c.label);
        expectNear(direction(vec3d(1, 0, 0), matrix), c.xDirection, c.label);
        // The turn is about the sketch normal, so the z direction must come through unchanged in
        // every case.
        expectNear(direction(vec3d(0, 0, 1), matrix), vec3d(0, 0, 1), c.label);
    }
    metaObjectC atBase = parsed(pointsPatternText("10 0 0", "", "FPSKETCHROTCP(0 0)"));
    // An instance placed on the base point itself has neither turn nor shift. The whole matrix is
    // compared, because the checks above follow just one point and two directions.
    const mat4x4d identity = m3dFeatGenC(atBase.getNodeHandle(), 0).getInstanceMatrix({10, 0});
    for (int32_t r = 0; r < 4; ++r) {
        for (int32_t k = 0; k < 4; ++k) {
            EXPECT_NEAR(identity.m[r][k], r == k ? 1.0 : 0.0, 1e-12) << r << "," << k;
        }
    }
}

TEST_F(m3dFeatPatternCTest, withoutACentreEveryInstanceIsATranslationInTheSketchFrame) {
    // The layout sketch lies on Plane YZ moved to x = 7: its points (u, v) are (7, v, -u).
    metaObjectC tree =
        parsed(pointsPatternText("1 1 1", "", "MAT(0 0 -1 0 0 1 0 0 1 0 0 0 7 0 0 1)"));
    m3dFeatGenC pattern(tree.getNodeHandle(), 0);
    // The rows of MAT send (2,3) to 2*(0,0,-1) + 3*(0,1,0) + (7,0,0) = (7,3,-2). The base point
    // (1,1,1) gets there by a shift of (6,2,-3). The layout sketch's own orientation must not leak
    // into the instance as a turn.
    const mat4x4d matrix = pattern.getInstanceMatrix({2, 3});
    expectNear(mapped(vec3d(1, 1, 1), matrix), vec3d(7, 3, -2), "P lands on Q");
    expectNear(direction(vec3d(1, 0, 0), matrix), vec3d(1, 0, 0), "no turn");
    // Computing the matrix must leave the tree without a centre, since a created one would make
    // the next call take the rotating path.
    EXPECT_EQ(rendered(tree.getNodeHandle()).find("FPSKETCHROTCP"), std::string::npos);
}

TEST_F(m3dFeatPatternCTest, theBaseFeatureSketchFollowsUsedOrTheSweepList) {
    struct caseS {
        const char* base;
        const char* sketch;
    };
    // In the SWEEP row T wins because it stands first in SWEEPSKLIST, although S comes first among
    // the items. A USED name that matches no sketch gives an empty result, and so does BLEND even
    // though its USED names an existing one.
    const caseS cases[] = {
        {"BASE(NAME(\"E\") USED(\"S\"))", "S"},
        {"CUT(NAME(\"E\") USED(\"S\"))", "S"},
        {"SWEEP(NAME(\"E\") SWEEPSKLIST(\"T\" \"S\"))", "T"},
        {"BASE(NAME(\"E\") USED(\"nothing\"))", ""},
        {"BLEND(NAME(\"E\") USED(\"S\"))", ""},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(std::string("ITEMS(SKETCH(NAME(\"S\")) SKETCH(NAME(\"T\")) ") +
                                  c.base + " " + pointsPatternText("0 0 0", "") + ")");
        m3dFeatGenC pattern(findNamed(tree.getNodeHandle(), "PAT"), 0);
        const m3dSketchC sketch = pattern.getBaseFeatureSketch();
        EXPECT_EQ(m3dTestSupport::nameOf(sketch.m3dSketchBaseC::getNodeHandle()), c.sketch)
            << c.base;
    }
}

TEST_F(m3dFeatPatternCTest, theLayoutTestsCompareTheNormalsAndOrigins) {
    struct caseS {
        const char* baseMat;
        bool codirectional;
        bool perpendicular;
        bool parallel;
        bool coplanar;
    };
    // The layout sketch has no MAT and so lies at the origin with normal (0,0,1). The third row of
    // each base MAT is that sketch's normal and the fourth its origin. An opposite normal (0,0,-1)
    // is still parallel but not codirectional. An origin at (5,5,0) stays coplanar because it
    // slides within the plane, while (5,5,2) is 2 off it.
    const caseS cases[] = {
        {"MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)", true, false, true, true},
        {"MAT(0 0 -1 0 0 1 0 0 1 0 0 0 0 0 0 1)", false, true, false, false},
        {"MAT(1 0 0 0 0 -1 0 0 0 0 -1 0 0 0 0 1)", false, false, true, true},
        {"MAT(1 0 0 0 0 1 0 0 0 0 1 0 5 5 2 1)", true, false, true, false},
        {"MAT(1 0 0 0 0 1 0 0 0 0 1 0 5 5 0 1)", true, false, true, true},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(itemsText(pointsPatternText("0 0 0", ""), c.baseMat));
        m3dFeatGenC pattern(findNamed(tree.getNodeHandle(), "PAT"), 0);
        EXPECT_EQ(pattern.isBaseSketchCodirectional(), c.codirectional) << c.baseMat;
        EXPECT_EQ(pattern.isBaseSketchPerpendicular(), c.perpendicular) << c.baseMat;
        EXPECT_EQ(pattern.isBaseSketchParallel(), c.parallel) << c.baseMat;
        EXPECT_EQ(pattern.isBaseSketchCoplanar(), c.coplanar) << c.baseMat;
    }
    // A BASE whose USED names nothing: no sketch, whose MAT reads as the identity.
    metaObjectC lost =
        parsed("ITEMS(BASE(NAME(\"E\") USED(\"gone\")) " +
               pointsPatternText("0 0 4", "", "MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 4 1)") + ")");
    m3dFeatGenC pattern(findNamed(lost.getNodeHandle(), "PAT"), 0);
    // The qualified call picks the sketch base class as the one whose node is asked about. The
    // tests below still give answers without a base sketch, so a caller that needs a real sketch
    // has to check for one first.
    EXPECT_FALSE(pattern.getBaseFeatureSketch().m3dSketchBaseC::hasNode());
    EXPECT_TRUE(pattern.isBaseSketchCodirectional());
    EXPECT_FALSE(pattern.isBaseSketchCoplanar()) << "the identity lies 4 below the layout";
    // The base point (0,0,4) lies in the layout plane, whose origin is also at z = 4. This test
    // compares the point with the layout sketch, so the missing base sketch doesn't matter.
    EXPECT_TRUE(pattern.isBasePointOnSketchPlane());
    // False even though the codirectional test above is true, so the two answers can't stand in
    // for each other when the base sketch is missing.
    EXPECT_FALSE(pattern.isBaseFeatureParallelToSketchNormal());
}

TEST_F(m3dFeatPatternCTest, theFaceColourFallsBackToTheBaseFeature) {
    metaObjectC tree = parsed(itemsText(pointsPatternText("0 0 0", "")));
    m3dFeatPatternC pattern = patternIn(tree);
    // The value -1 can't be mistaken for one of the colours set below, so it shows whether the
    // array was touched.
    double colour[3] = {-1, -1, -1};
    // Neither the pattern nor E has a colour yet. The caller has to check the result, as the array
    // keeps its old contents on failure.
    EXPECT_FALSE(pattern.getPatternFaceColour(colour));
    EXPECT_EQ(colour[0], -1.0) << "written only when found";
    m3dFeatGenC(findNamed(tree.getNodeHandle(), "E"), 0).setFaceColour({0.25, 0.5, 0.75});
    EXPECT_TRUE(pattern.getPatternFaceColour(colour));
    EXPECT_EQ(colour[2], 0.75);
    // Both features now have a colour. Red 1 comes from the pattern, where E would have given
    // 0.25.
    pattern.setFaceColour({1, 0, 0});
    EXPECT_TRUE(pattern.getPatternFaceColour(colour));
    EXPECT_EQ(colour[0], 1.0) << "the pattern's own colour comes first";
}

TEST_F(m3dFeatPatternCTest, thePatternOfABaseFeatureIsTheFirstThatNamesIt) {
    metaObjectC tree = parsed("ITEMS(BASE(NAME(\"E\")) BASE(NAME(\"F\")) "
                              "FEATPATTERN(NAME(\"P1\") FPBASEFEAT(NAME(\"F\"))) "
                              "FEATPATTERN(NAME(\"P2\") FPBASEFEAT(NAME(\"E\"))) "
                              "FEATPATTERN(NAME(\"P3\") FPBASEFEAT(NAME(\"E\"))))");
    // P1 comes first in the list but names F, so it is passed over. P2 and P3 both name E, and the
    // search ends at P2.
    const m3dFeatPatternC found =
        m3dFeatGenC(findNamed(tree.getNodeHandle(), "E"), 0).findPatternOfBaseFeature();
    EXPECT_EQ(m3dTestSupport::nameOf(found.getNodeHandle()), "P2");
    // P has no FPBASEFEAT at all. It must not count as a pattern of E, and the result is a facade
    // without a node.
    metaObjectC alone = parsed("ITEMS(BASE(NAME(\"E\")) FEATPATTERN(NAME(\"P\")))");
    EXPECT_FALSE(
        m3dFeatGenC(findNamed(alone.getNodeHandle(), "E"), 0).findPatternOfBaseFeature().hasNode());
}

TEST(patternPointTests, perpendicularAndEqualPointsUseTheirTolerances) {
    EXPECT_TRUE(isPerpendicular3d(vec3d(0, 0, 1), vec3d(1, 0, 0)));
    // The dot product here is 1, far from 0: the vectors are nearly parallel. The tiny 1e-9
    // component has no influence on the answer.
    EXPECT_FALSE(isPerpendicular3d(vec3d(0, 0, 1), vec3d(0, 1e-9, 1)));
    // The tolerance applies to each coordinate: x and z both differ by 0.05, while the straight
    // distance, about 0.071, would be too large. The extra 1e-12 absorbs the rounding in 1.05 - 1
    // and 3 - 2.95.
    EXPECT_TRUE(isEqualPoint3d(vec3d(1, 2, 3), vec3d(1.05, 2, 2.95), 0.05 + 1e-12));
    EXPECT_FALSE(isEqualPoint3d(vec3d(1, 2, 3), vec3d(1, 2, 3.2), 0.1));
}

} // namespace
