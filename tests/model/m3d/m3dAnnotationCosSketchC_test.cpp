// Tests of the cosmetic sketch: scaling its placement's origin, its drawing and its centre line;
// transforms that move only the placement, and a mirror that keeps the frame right-handed and
// every drawn point on the image of its old place; and both reached from the owner's sets.

#include "model/m3d/m3dAnnotationCosSketchC.h"
#include "model/m3d/m3dAnnotationSetsC.h"
#include "model/m3d/matrixC4x4.h"

#include "model/meta/metaObjPoint3dC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using m3dTestSupport::childText;
using m3dTestSupport::drawnPoints;
using m3dTestSupport::expectNear;
using m3dTestSupport::matrixOf;
using m3dTestSupport::tripleProduct;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

// A cosmetic sketch on a turned frame at (1, 2, 3): a line, an arc and a circle, and a centre
// line.
const char kCosSketch[] =
    "ANNOTATIONCOSSKETCH(MAT(0.6 0.8 0 0 -0.8 0.6 0 0 0 0 1 0 1 2 3 1)"
    " COSSHAPES(LINE(POINT(0 0) POINT(4 1)) ARC(POINT(4 0) POINT(5 1) POINT(4 2))"
    " CIRCLE(POINT(1 3) RAD(0.5)))"
    " CENTER(POINT(0 -1) POINT(0 5)))";

// Opens a new facade on the node at each call and returns the matrix by value, so a result taken
// before a transform keeps the old placement for comparison with the new one.
mat4x4d placementOf(metaTreePtrT sketch) {
    metaObjectC facade(sketch, 0);
    return getTransformMatrix(facade);
}

// The model images of the drawn points, in tree order.
std::vector<vec3d> cosSketchImages(metaTreePtrT sketch) {
    // The drawn points are 2D, so they enter the model with z = 0 and run through the placement as
    // row vectors, with the origin in the last row. In kCosSketch the line's end (4, 1) goes to x
    // = 4*0.6 - 1*0.8 + 1 = 2.6, y = 4*0.8 + 1*0.6 + 2 = 5.8, z = 3. Comparing these images, not
    // the 2D numbers, lets a test accept a changed drawing as long as it still lies in the right
    // place.
    const mat4x4d placement = placementOf(sketch);
    std::vector<vec3d> images;
    for (const vec2d& p : drawnPoints(sketch)) {
        images.push_back(transformPoint(vec3d(p.x, p.y, 0.0), placement));
    }
    return images;
}

// Negates x and keeps y and z, so its determinant is -1: a right-handed frame multiplied by it
// turns left-handed unless one axis is reversed as well.
const mat4x4d kMirrorInX = matrixOf({-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});

using m3dAnnotationCosSketchCTest = metaTreeTestC;

// A scale works on the stored numbers: the origin (1, 2, 3) becomes (2, 4, 6) while the direction
// rows stay at unit length. If the rows grew too, the drawing would be scaled twice, once in 2D
// and once by its frame.
TEST_F(m3dAnnotationCosSketchCTest, scaleMultipliesTheOriginTheDrawingAndTheCentreLine) {
    metaObjectC tree = parsed(kCosSketch);
    m3dAnnotationCosSketchC sketch(tree.getNodeHandle(), 0);
    EXPECT_EQ(sketch.scale(2.0), 1);
    EXPECT_EQ(placementOf(tree.getNodeHandle()),
              matrixOf({0.6, 0.8, 0, 0, -0.8, 0.6, 0, 0, 0, 0, 1, 0, 2, 4, 6, 1}))
        << "the origin scaled, the directions kept";
    // Eight points in tree order: two of the line, three of the arc, the circle's centre and the
    // two of the centre line, which lies outside COSSHAPES and so has to be reached separately.
    EXPECT_EQ(
        drawnPoints(tree.getNodeHandle()),
        (std::vector<vec2d>{{0, 0}, {8, 2}, {8, 0}, {10, 2}, {8, 4}, {2, 6}, {0, -2}, {0, 10}}));
    // The radius is a length and not a drawn point, so the list above can't show it; the rendered
    // circle proves that 0.5 became 1.0.
    EXPECT_EQ(rendered(metaObjectC(tree.childNamedAt(mzComStringC("COSSHAPES")), 0)
                           .childNamedAt(mzComStringC("CIRCLE"))),
              "CIRCLE(POINT(2.0 6.0) RAD(1.0))");
}

// A missing or short MAT is replaced by a full identity and the call still reports 1. The factor 3
// leaves no trace there, since the identity's origin is zero.
TEST_F(m3dAnnotationCosSketchCTest, scaleWritesTheIdentityWhereThePlacementIsNotSixteenNumbers) {
    struct caseS {
        const char* label;
        const char* tree;
    };
    const caseS cases[] = {
        {"no MAT", "ANNOTATIONCOSSKETCH()"},
        {"fifteen values", "ANNOTATIONCOSSKETCH(MAT(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15))"},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.tree);
        EXPECT_EQ(m3dAnnotationCosSketchC(tree.getNodeHandle(), 0).scale(3.0), 1) << c.label;
        int32_t found = 0;
        EXPECT_EQ(mObjMatrix4x4C(tree.childNamedAt(mzComStringC("MAT")), 0).getMatrix(&found),
                  mat4x4d::identity())
            << c.label;
        EXPECT_EQ(found, 1) << c.label << ": sixteen values written";
        // A handle of 0 means that no such child exists. Scaling must not add an empty CENTER to a
        // sketch that had none.
        EXPECT_EQ(tree.childNamedAt(mzComStringC("CENTER")), 0u)
            << c.label << ": no centre line made";
    }
    // Without a node this facade still answers 1, unlike the custom dimension, whose scale gives 0
    // for an empty view.
    EXPECT_EQ(m3dAnnotationCosSketchC().scale(2.0), 1) << "an empty view";
}

// For each matrix the image of a drawn point after the transform must equal the old image put
// through that matrix. A mirror can meet this in a right-handed frame only if the drawing is
// reflected too; in the other cases the placement alone takes up the change, including the factor
// 2 of the scaling.
TEST_F(m3dAnnotationCosSketchCTest,
       everyDrawnPointLandsOnTheImageOfItsOldPlaceInARightHandedFrame) {
    struct caseS {
        const char* label;
        mat4x4d matrix;
        // True where the matrix has a negative determinant; it decides whether the 2D coordinates
        // are expected to change or to stay.
        bool mirrors;
    };
    // clang-format off
    const caseS cases[] = {
        {"mirror in x",         kMirrorInX,                                                    true},
        {"mirror in z, moved",  matrixOf({1, 0, 0, 0,  0, 1, 0, 0,  0, 0, -1, 0,  0, 0, 10, 1}), true},
        {"turn about z, moved", matrixOf({0, 1, 0, 0,  -1, 0, 0, 0,  0, 0, 1, 0,  5, 0, 0, 1}),  false},
        {"scaling by 2",        matrixOf({2, 0, 0, 0,  0, 2, 0, 0,  0, 0, 2, 0,  0, 0, 0, 1}),   false},
        {"identity",            mat4x4d::identity(),                                           false},
    };
    // clang-format on
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(kCosSketch);
        // Both snapshots have to be taken before the transform, which rewrites the placement and,
        // for a mirror, the points in this same tree.
        const std::vector<vec3d> before = cosSketchImages(tree.getNodeHandle());
        const std::vector<vec2d> drawnBefore = drawnPoints(tree.getNodeHandle());

        // Through the family, as the sets of an owner reach it.
        EXPECT_EQ(m3dGeomOpBaseC(tree.getNodeHandle(), 0).transform(c.matrix), 1) << c.label;

        const std::vector<vec3d> after = cosSketchImages(tree.getNodeHandle());
        // Stops here on a differing count, because the loop indexes both lists by the positions of
        // the first.
        ASSERT_EQ(after.size(), before.size()) << c.label;
        for (size_t i = 0; i < before.size(); ++i) {
            expectNear(after[i], transformPoint(before[i], c.matrix),
                       std::string(c.label) + ", point " + std::to_string(i));
        }
        // The sign of the triple product of the three directions tells the handedness: positive is
        // right-handed.
        EXPECT_GT(tripleProduct(placementOf(tree.getNodeHandle())), 0.0) << c.label;
        if (c.mirrors) {
            EXPECT_NE(drawnPoints(tree.getNodeHandle()), drawnBefore) << c.label;
        } else {
            EXPECT_EQ(drawnPoints(tree.getNodeHandle()), drawnBefore)
                << c.label << ": no 2D coordinate moves";
        }
    }
}

TEST_F(m3dAnnotationCosSketchCTest, aSecondMirrorGivesTheDrawingBackAndAStoredMirrorIsMended) {
    metaObjectC tree = parsed(kCosSketch);
    const std::string before = rendered(tree.getNodeHandle());
    m3dAnnotationCosSketchC sketch(tree.getNodeHandle(), 0);
    (void)sketch.transform(kMirrorInX);
    (void)sketch.transform(kMirrorInX);
    const std::vector<vec2d> drawn = drawnPoints(tree.getNodeHandle());
    // The 2D points are compared exactly, since negating a coordinate twice gives back the same
    // number; the placement below is allowed 1e-12 for the rounding of its matrix products.
    EXPECT_EQ(drawn, drawnPoints(parsed(kCosSketch).getNodeHandle())) << "reflected twice";
    const mat4x4d placement = placementOf(tree.getNodeHandle());
    const mat4x4d original = placementOf(parsed(kCosSketch).getNodeHandle());
    for (int32_t i = 0; i < 4; ++i) {
        for (int32_t j = 0; j < 4; ++j) {
            EXPECT_NEAR(placement.m[i][j], original.m[i][j], 1e-12) << i << " " << j;
        }
    }

    // A placement stored left-handed: the identity keeps every point where it is and leaves a
    // right-handed frame.
    metaObjectC mirrored = parsed("ANNOTATIONCOSSKETCH(MAT(1 0 0 0 0 1 0 0 0 0 -1 0 0 0 0 1)"
                                  " COSSHAPES(LINE(POINT(1 2) POINT(3 4))))");
    // The third row (0, 0, -1) makes the triple product -1. The line's ends have the images (1, 2,
    // 0) and (3, 4, 0), and these must survive the mending although the matrix passed in changes
    // nothing by itself.
    const std::vector<vec3d> images = cosSketchImages(mirrored.getNodeHandle());
    (void)m3dAnnotationCosSketchC(mirrored.getNodeHandle(), 0).transform(mat4x4d::identity());
    const std::vector<vec3d> after = cosSketchImages(mirrored.getNodeHandle());
    ASSERT_EQ(after.size(), images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        expectNear(after[i], images[i], "stored mirror, point " + std::to_string(i));
    }
    EXPECT_GT(tripleProduct(placementOf(mirrored.getNodeHandle())), 0.0);
}

// The matrix sets z to 0, so the transformed frame has a triple product of 0, neither right- nor
// left-handed. Reflection is meant for a negative volume alone.
TEST_F(m3dAnnotationCosSketchCTest, aFlatteningTransformLeavesTheDrawingAndCreatesNoShapes) {
    metaObjectC flat = parsed(kCosSketch);
    const std::vector<vec2d> drawn = drawnPoints(flat.getNodeHandle());
    (void)m3dAnnotationCosSketchC(flat.getNodeHandle(), 0)
        .transform(matrixOf({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(drawnPoints(flat.getNodeHandle()), drawn) << "a frame of volume 0 does not mirror";

    metaObjectC bare = parsed("ANNOTATIONCOSSKETCH(MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1))");
    (void)m3dAnnotationCosSketchC(bare.getNodeHandle(), 0).transform(mat4x4d::identity());
    // The MAT is written back, which shows in 1 having become 1.0, but looking for shapes and a
    // centre line to reflect must not create them.
    EXPECT_EQ(rendered(bare.getNodeHandle()),
              "ANNOTATIONCOSSKETCH("
              "MAT(1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0))")
        << "no shape list and no centre line made";
}

TEST_F(m3dAnnotationCosSketchCTest, anOwnersSetsScaleAndMoveItsCosmeticSketchesOnly) {
    metaObjectC tree = parsed("ANNOTATIONSETS(ANNOTATIONSETCOSDRAWS("
                              "ANNOTATIONCOSSKETCH(MAT(1 0 0 0 0 1 0 0 0 0 1 0 1 0 0 1)"
                              " COSSHAPES(LINE(POINT(1 1) POINT(2 2))))"
                              " OTHER(MAT(1 0 0 0 0 1 0 0 0 0 1 0 1 0 0 1))))");
    m3dAnnotationSetsC sets(tree.getNodeHandle(), 0);
    EXPECT_EQ(sets.scale(2.0), 1);
    // These handles are taken once and used again after the mirror below, which works because the
    // nodes are edited in place.
    const metaTreePtrT draws = tree.childAtPosition(0);
    const metaTreePtrT sketch = metaObjectC(draws, 0).childAtPosition(0);
    EXPECT_EQ(childText(sketch, "MAT"),
              "MAT(1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0 0.0 2.0 0.0 0.0 1.0)");
    EXPECT_EQ(childText(sketch, "COSSHAPES"), "COSSHAPES(LINE(POINT(2.0 2.0) POINT(4.0 4.0)))");
    // The numbers still print as 1 and 0, not 1.0 and 0.0, so the MAT was not even rewritten with
    // equal values.
    EXPECT_EQ(childText(draws, "OTHER"), "OTHER(MAT(1 0 0 0 0 1 0 0 0 0 1 0 1 0 0 1))")
        << "not a cosmetic sketch";

    // The scaled sketch has its origin at (2, 0, 0), so its point (2, 2) lies at (4, 2, 0) and
    // must go to (-4, 2, 0). The new frame has X (-1, 0, 0), Y (0, -1, 0) and origin (-2, 0, 0),
    // and the point (2, -2) in it gives -2 - 2 = -4 and 0 + 2 = 2.
    EXPECT_EQ(sets.transform(kMirrorInX), 1);
    EXPECT_EQ(childText(sketch, "COSSHAPES"), "COSSHAPES(LINE(POINT(2.0 -2.0) POINT(4.0 -4.0)))")
        << "mirrored through the sets";
    EXPECT_GT(tripleProduct(placementOf(sketch)), 0.0);
}

} // namespace
