// Tests of the blend feature: its parts read and created, and the values its scale and transform
// change (offsets, radius, the points and directions of its reference faces, its annotations).

#include "model/features/m3dFeatBlendC.h"

#include "model/m2d/mValueHelpers.h"
#include "model/m3d/matrixC4x4.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using m3dTestSupport::childText;
using m3dTestSupport::diagonal;
using m3dTestSupport::matrixOf;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dFeatBlendCTest = metaTreeTestC;

// A blend over a face set and a face intersection, each point a little off the axes.
const char kSelection[] = "BLENDSEL(BLENDFACES(BLENDSURREF(POINT3D(1 2 3) VEC3D(1 0 0)))"
                          " BLENDFACESINTER(BLENDSURREF(POINT3D(0 0 1) VEC3D(0 2 0))"
                          " BLENDSURREF(POINT3D(4 0 0) VEC3D(0 0 1))))";

// The name and the selection always come first and the parts last. The expected texts below rely
// on this order, because the operations keep the order of existing children.
std::string blend(const std::string& parts) {
    return "BLEND(NAME(\"B1\") " + std::string(kSelection) + " " + parts + ")";
}

// A scale multiplies offsets, radius and points and leaves directions alone. A transform changes
// points and directions but neither offsets nor radius, not even for a matrix that scales by 2.
// Numbers that were written back appear as 1.0 while untouched ones keep their spelling, so the
// text also tells which values were rewritten.
TEST_F(m3dFeatBlendCTest, scaleAndTransformChangeWhatTheValueTableSays) {
    const mat4x4d translation = matrixOf({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1});
    // Row 0 sends x to y and row 1 sends y to -x, so the point (1, 2, 3) becomes (-2, 1, 3).
    const mat4x4d turnAboutZ = matrixOf({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    struct caseS {
        const char* label;
        std::string tree;
        // A function pointer would not do here, because some rows capture the matrices above.
        std::function<void(m3dGeomOpBaseC&)> operation;
        std::string expected;
    };
    const std::string chamfer = "BLENDCHAMFER(BLENDCHAMFEROFF1(2) BLENDCHAMFEROFF2(3))";
    const std::string round = "BLENDROUND(BLENDROUNDRAD(1.5))";
    // A blend with a chamfer scales only that; otherwise the round is used and created when
    // missing. So the empty blend gains a radius of 0.0, and rows without a selection gain an
    // empty BLENDSEL at the end.
    const caseS cases[] = {
        {"chamfer scaled by 10", blend(chamfer), [](m3dGeomOpBaseC& b) { b.scale(10); },
         "BLEND(NAME(\"B1\") BLENDSEL(BLENDFACES(BLENDSURREF(POINT3D(10.0 20.0 30.0) VEC3D(1 0 0)))"
         " BLENDFACESINTER(BLENDSURREF(POINT3D(0.0 0.0 10.0) VEC3D(0 2 0))"
         " BLENDSURREF(POINT3D(40.0 0.0 0.0) VEC3D(0 0 1))))"
         " BLENDCHAMFER(BLENDCHAMFEROFF1(20.0) BLENDCHAMFEROFF2(30.0)))"},
        {"round scaled by 2", "BLEND(" + round + ")", [](m3dGeomOpBaseC& b) { b.scale(2); },
         "BLEND(BLENDROUND(BLENDROUNDRAD(3.0)) BLENDSEL())"},
        {"both children: only the chamfer", "BLEND(" + chamfer + " " + round + ")",
         [](m3dGeomOpBaseC& b) { b.scale(10); },
         "BLEND(BLENDCHAMFER(BLENDCHAMFEROFF1(20.0) BLENDCHAMFEROFF2(30.0))"
         " BLENDROUND(BLENDROUNDRAD(1.5)) BLENDSEL())"},
        {"translation (5, 0, 0)", blend(chamfer),
         [&](m3dGeomOpBaseC& b) { b.transform(translation); },
         "BLEND(NAME(\"B1\") BLENDSEL(BLENDFACES(BLENDSURREF(POINT3D(6.0 2.0 3.0) VEC3D(1.0 0.0 "
         "0.0)))"
         " BLENDFACESINTER(BLENDSURREF(POINT3D(5.0 0.0 1.0) VEC3D(0.0 2.0 0.0))"
         " BLENDSURREF(POINT3D(9.0 0.0 0.0) VEC3D(0.0 0.0 1.0))))"
         " BLENDCHAMFER(BLENDCHAMFEROFF1(2) BLENDCHAMFEROFF2(3)))"},
        {"90 degrees about z", blend(round), [&](m3dGeomOpBaseC& b) { b.transform(turnAboutZ); },
         "BLEND(NAME(\"B1\") BLENDSEL(BLENDFACES(BLENDSURREF(POINT3D(-2.0 1.0 3.0) VEC3D(0.0 1.0 "
         "0.0)))"
         " BLENDFACESINTER(BLENDSURREF(POINT3D(0.0 0.0 1.0) VEC3D(-2.0 0.0 0.0))"
         " BLENDSURREF(POINT3D(0.0 4.0 0.0) VEC3D(0.0 0.0 1.0))))"
         " BLENDROUND(BLENDROUNDRAD(1.5)))"},
        {"uniform scale matrix of 2", blend(round),
         [](m3dGeomOpBaseC& b) { b.transform(diagonal(2, 2, 2)); },
         "BLEND(NAME(\"B1\") BLENDSEL(BLENDFACES(BLENDSURREF(POINT3D(2.0 4.0 6.0) VEC3D(2.0 0.0 "
         "0.0)))"
         " BLENDFACESINTER(BLENDSURREF(POINT3D(0.0 0.0 2.0) VEC3D(0.0 4.0 0.0))"
         " BLENDSURREF(POINT3D(8.0 0.0 0.0) VEC3D(0.0 0.0 2.0))))"
         " BLENDROUND(BLENDROUNDRAD(1.5)))"},
        {"empty blend scaled", "BLEND()", [](m3dGeomOpBaseC& b) { b.scale(2); },
         "BLEND(BLENDROUND(BLENDROUNDRAD(0.0)) BLENDSEL())"},
        {"a two-number point read as the origin by a transform",
         "BLEND(BLENDSEL(BLENDFACES(BLENDSURREF(POINT3D(1 2) VEC3D(1 0 0)))) " + round + ")",
         [&](m3dGeomOpBaseC& b) { b.transform(translation); },
         "BLEND(BLENDSEL(BLENDFACES(BLENDSURREF(POINT3D(5.0 0.0 0.0) VEC3D(1.0 0.0 0.0))))"
         " BLENDROUND(BLENDROUNDRAD(1.5)))"},
        {"a two-number point scaled value by value",
         "BLEND(BLENDSEL(BLENDFACES(BLENDSURREF(POINT3D(1 2)))) " + round + ")",
         [](m3dGeomOpBaseC& b) { b.scale(3); },
         "BLEND(BLENDSEL(BLENDFACES(BLENDSURREF(POINT3D(3.0 6.0))))"
         " BLENDROUND(BLENDROUNDRAD(4.5)))"},
        {"face sets of unknown tags stay",
         "BLEND(BLENDSEL(OTHERSET(BLENDSURREF(POINT3D(1 2 3)))) " + round + ")",
         [](m3dGeomOpBaseC& b) { b.scale(3); },
         "BLEND(BLENDSEL(OTHERSET(BLENDSURREF(POINT3D(1 2 3))))"
         " BLENDROUND(BLENDROUNDRAD(4.5)))"},
    };
    // The two operations treat the incomplete POINT3D(1 2) differently. A transform needs a whole
    // point, takes the origin instead and writes three numbers, (5, 0, 0) after the translation. A
    // scale multiplies whatever values are there, so 1 2 becomes 3 6 and stays two numbers.
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.tree);
        // Through the family, as the part's items reach a blend.
        m3dGeomOpBaseC facade(tree.getNodeHandle(), 0);
        c.operation(facade);
        // Comparing the whole text also catches children that were created, dropped or moved, not
        // just wrong values.
        EXPECT_EQ(rendered(tree.getNodeHandle()), c.expected) << c.label;
    }
}

TEST_F(m3dFeatBlendCTest, aDirectionKeepsItsLengthUnderARotation) {
    metaObjectC tree = parsed("BLENDSURREF(POINT3D(0 0 0) VEC3D(0 2 0))");
    const double angle = 0.3;
    // The matrix also moves by (7, 8, 9). Were that applied to the direction, its length would no
    // longer be 2; turned alone, (0, 2, 0) becomes (0, 2 cos, 2 sin).
    const mat4x4d turnAboutX = matrixOf({1, 0, 0, 0, 0, std::cos(angle), std::sin(angle), 0, 0,
                                         -std::sin(angle), std::cos(angle), 0, 7, 8, 9, 1});
    EXPECT_EQ(m3dGeomOpBaseC(tree.getNodeHandle(), 0).transform(turnAboutX), 1);
    metaObjectC facade(tree.getNodeHandle(), 0);
    const vec3d v = getVec3d(facade);
    // The sine and cosine are rounded, so the length is compared with a tolerance.
    EXPECT_NEAR(vectorLength(v), 2.0, 1e-12) << "a direction is not normalised nor moved";
}

TEST_F(m3dFeatBlendCTest, theBlendsAnnotationsAndAlternateFeaturesScaleWithIt) {
    metaObjectC tree = parsed("BLEND(BLENDROUND(BLENDROUNDRAD(1))"
                              " ANNOTATIONSETS(ANNOTATIONSETFACE(ANNOTATIONFACE(POINT3D(1 2 3))))"
                              " HISTORY(BLEND(BLENDROUND(BLENDROUNDRAD(2)))))");
    // One call on the outer blend reaches its annotations and the blend inside HISTORY. That inner
    // blend is scaled like any other: its radius goes from 2 to 20 and it gains an empty
    // selection.
    EXPECT_EQ(m3dGeomOpBaseC(tree.getNodeHandle(), 0).scale(10), 1);
    EXPECT_EQ(childText(tree.getNodeHandle(), "ANNOTATIONSETS"),
              "ANNOTATIONSETS(ANNOTATIONSETFACE(ANNOTATIONFACE(POINT3D(10.0 20.0 30.0))))");
    EXPECT_EQ(childText(tree.getNodeHandle(), "HISTORY"),
              "HISTORY(BLEND(BLENDROUND(BLENDROUNDRAD(20.0)) BLENDSEL()))");

    // The z of the annotation point is already 30 from the scaling above, so moving by 5 gives 35.
    // The transform also writes a direction, and as none was stored it appears as a zero vector,
    // which the scale had not added.
    const mat4x4d translation = matrixOf({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1});
    EXPECT_EQ(m3dGeomOpBaseC(tree.getNodeHandle(), 0).transform(translation), 1);
    EXPECT_EQ(childText(tree.getNodeHandle(), "ANNOTATIONSETS"),
              "ANNOTATIONSETS(ANNOTATIONSETFACE(ANNOTATIONFACE(POINT3D(10.0 20.0 35.0)"
              " VEC3D(0.0 0.0 0.0))))");
}

// The order of the calls is part of the test: the questions come first, while neither part exists,
// because the getters further down create what they are asked for.
TEST_F(m3dFeatBlendCTest, thePartsAreReadAndCreatedEmpty) {
    metaObjectC tree = parsed("BLEND(BLENDSEL(BLENDFACES() X() BLENDFACESINTER()))");
    m3dFeatBlendC feature(tree.getNodeHandle(), 0);
    EXPECT_FALSE(feature.hasChamfer());
    EXPECT_FALSE(feature.hasRound());
    EXPECT_EQ(rendered(tree.getNodeHandle()), "BLEND(BLENDSEL(BLENDFACES() X() BLENDFACESINTER()))")
        << "the questions create nothing";

    m3dFeatBlendSelectionC selection = feature.getSelection();
    // The selection counts its children whatever their tag, so X is included and the last index is
    // 2. An index outside 0 to 2 gives handle 0.
    EXPECT_EQ(selection.count(), 3);
    EXPECT_EQ(metaApi::getTag(selection.childAt(2)).toUtf8(), "BLENDFACESINTER");
    EXPECT_EQ(selection.childAt(3), 0u);
    EXPECT_EQ(selection.childAt(-1), 0u);

    // Starting at -1 makes sure that the 0 and the 1 checked below were both written by the calls.
    int32_t ok = -1;
    // Reading an offset that is not there gives 0.0 and reports 0 through the flag, yet it leaves
    // an empty BLENDCHAMFEROFF1 behind, as the text at the end shows.
    EXPECT_EQ(feature.getChamfer().getOffset1(&ok), 0.0);
    EXPECT_EQ(ok, 0);
    // Each getChamfer call gives a new façade on the same stored child, so a value set through one
    // is read back through the next.
    feature.getChamfer().setOffset2(4.5);
    EXPECT_TRUE(feature.hasChamfer());
    EXPECT_EQ(feature.getChamfer().getOffset2(&ok), 4.5);
    EXPECT_EQ(ok, 1);
    feature.getRound().setRadius(2.5);
    EXPECT_EQ(feature.getRound().getRadius(), 2.5);
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "BLEND(BLENDSEL(BLENDFACES() X() BLENDFACESINTER())"
              " BLENDCHAMFER(BLENDCHAMFEROFF1() BLENDCHAMFEROFF2(4.5))"
              " BLENDROUND(BLENDROUNDRAD(2.5)))");

    m3dFeatBlendC none;
    EXPECT_EQ(none.getSelection().count(), 0);
    // A blend without node has nothing to scale but still answers 1, unlike the base façade, which
    // answers 0 when it finds no class to pass the call to.
    EXPECT_EQ(none.scale(2), 1);
}

TEST_F(m3dFeatBlendCTest, aBlendHasTheGenericFeatureAnswers) {
    metaObjectC tree = parsed("BLEND(NAME(\"B\"))");
    m3dFeatGenC feature(tree.getNodeHandle(), 0);
    pageMemC<mzComStringC> names;
    pageMemC<featureAxisS> axes;
    EXPECT_EQ(feature.getSolidOperation(), 2);
    EXPECT_EQ(feature.collectAxes(axes), 0);
    // The result is not the number of names: it is 1 although the list stays empty.
    EXPECT_EQ(feature.collectReferencedNames(names), 1);
    EXPECT_EQ(names.count(), 0u);
    EXPECT_FALSE(feature.isParallelTo(vec3d(0, 0, 1)));
}

} // namespace
