// Tests of sketches: the mirror that keeps each drawn point on the image of its old place with a
// right-handed frame, transforms that move only the placement, scaling, the placement references
// with their renames, and the centre-line and placement accessors.

#include "model/features/m3dCircleC.h"
#include "model/features/m3dFeatureBaseCollectionC.h"
#include "model/features/m3dSketchC.h"

#include "model/m3d/matrixC4x4.h"

#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjStrC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using m3dTestSupport::expectNear;
using m3dTestSupport::matrixOf;
using m3dTestSupport::str;
using m3dTestSupport::tripleProduct;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dSketchCTest = metaTreeTestC;

// A sketch on a turned frame at (1, 2, 3) with lines, an arc and a circle in two loops, a centre
// line, free shapes and a face placement.
const char kFullSketch[] =
    "SKETCH(NAME(\"S\") MAT(0.6 0.8 0 0 -0.8 0.6 0 0 0 0 1 0 1 2 3 1) "
    "SKETCHON(FACE(NAME(\"E\") POINT3D(4 0 0) VEC3D(0 0 2))) "
    "CENTER(POINT(0 -1) POINT(0 5)) "
    "LOOP(LINE(POINT(0 0) POINT(4 0)) ARC(POINT(4 0) POINT(5 1) POINT(4 2)) "
    "LINE(POINT(4 2) POINT(0 0))) "
    "LOOP(CIRCLE(POINT(1 3) RAD(0.5))) "
    "SKETCHSHAPECOL(LINE(POINT(-1 -2) POINT(3 7)) ARC(POINT(1 0) POINT(0 1) POINT(-1 0))))";

// The model images of the sketch's drawn points, in tree order.
std::vector<vec3d> sketchImages(m3dSketchC& sketch) {
    // Read anew at each call, so images taken after a transform combine the new placement with the
    // new 2D points. Each point (x, y) is treated as (x, y, 0) in the sketch's frame: (4, 0) of
    // the full sketch lands on 4 * (0.6, 0.8, 0) + (1, 2, 3) = (3.4, 5.2, 3).
    const matrixC4x4<double> placement = getTransformMatrix(static_cast<m3dSketchBaseC&>(sketch));
    std::vector<vec3d> images;
    for (const vec2d& p : m3dTestSupport::drawnPoints(sketch.getNodeHandle())) {
        images.push_back(transformPoint(vec3d(p.x, p.y, 0.0), placement));
    }
    return images;
}

// The 2D coordinates alone, without the placement; comparing them before and after shows whether
// the drawing itself was changed.
std::vector<vec2d> sketchDrawnPoints(m3dSketchC& sketch) {
    return m3dTestSupport::drawnPoints(sketch.getNodeHandle());
}

// What is checked is where the points end up in the model, not how the work is split between
// placement and drawing. The point at (3.4, 5.2, 3) has to reach (-3.4, 5.2, 3) under the mirror
// in x, and (3.4, 5.2, 10) under the translation.
TEST_F(m3dSketchCTest, everyDrawnPointLandsOnTheImageOfItsOldPlaceInARightHandedFrame) {
    struct caseS {
        const char* label;
        mat4x4d matrix;
        // True where the matrix flips handedness. For the other rows the 2D coordinates must stay
        // exactly as they were.
        bool mirrors;
    };
    // clang-format off
    const caseS cases[] = {
        {"mirror in x",          matrixOf({-1, 0, 0, 0,  0, 1, 0, 0,  0, 0, 1, 0,  0, 0, 0, 1}), true},
        {"mirror in z, moved",   matrixOf({1, 0, 0, 0,  0, 1, 0, 0,  0, 0, -1, 0,  0, 0, 10, 1}), true},
        {"turn about z, moved",  matrixOf({0, 1, 0, 0,  -1, 0, 0, 0,  0, 0, 1, 0,  5, 0, 0, 1}), false},
        {"translation",          matrixOf({1, 0, 0, 0,  0, 1, 0, 0,  0, 0, 1, 0,  0, 0, 7, 1}), false},
        {"identity",             mat4x4d::identity(), false},
    };
    // clang-format on
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(kFullSketch);
        m3dSketchC sketch(tree.getNodeHandle(), 0);
        // Both lists have to be taken before the transform, which changes the tree in place.
        const std::vector<vec3d> before = sketchImages(sketch);
        const std::vector<vec2d> drawnBefore = sketchDrawnPoints(sketch);

        // Through the family, as the part model transforms its features.
        EXPECT_EQ(m3dGeomOpBaseC(tree.getNodeHandle(), 0).transform(c.matrix), 1) << c.label;

        const std::vector<vec3d> after = sketchImages(sketch);
        // The loop below pairs points by index, so the count must match first; a mirror also has
        // to keep the order of the points.
        ASSERT_EQ(after.size(), before.size()) << c.label;
        for (size_t i = 0; i < before.size(); ++i) {
            expectNear(after[i], transformPoint(before[i], c.matrix),
                       std::string(c.label) + ", point " + std::to_string(i));
        }
        // A positive triple product of the axes means a right-handed frame. A mirror applied to
        // the placement alone would make it negative, so the drawing has to take up the
        // reflection.
        EXPECT_GT(tripleProduct(getTransformMatrix(static_cast<m3dSketchBaseC&>(sketch))), 0.0)
            << c.label;
        if (!c.mirrors) {
            // The comparison is exact, so not even rounding may reach the drawing when the matrix
            // only turns or moves it.
            EXPECT_EQ(sketchDrawnPoints(sketch), drawnBefore)
                << c.label << ": no 2D coordinate moves";
        }
        m3dSketchOnC placement = sketch.getSketchOn();
        // The face's point is a position and takes the whole matrix: under the mirror in z, (4, 0,
        // 0) goes to (4, 0, 10).
        expectNear(placement.getFaceOrigin(), transformPoint(vec3d(4, 0, 0), c.matrix), c.label);
        mat4x4d linear = c.matrix;
        // A direction must not be shifted, so the translation row is cleared first. Under the
        // mirror in z, (0, 0, 2) becomes (0, 0, -2); with the translation left in it would be (0,
        // 0, 8).
        linear.m[3][0] = linear.m[3][1] = linear.m[3][2] = 0.0;
        expectNear(placement.getFaceDirection(), transformPoint(vec3d(0, 0, 2), linear), c.label);
    }
}

TEST_F(m3dSketchCTest, aMirrorReflectsTheDrawingAndGivesASketchWithoutFreeShapesAnEmptyCollection) {
    metaObjectC tree = parsed("SKETCH(LOOP(LINE(POINT(1 2) POINT(3 4))))");
    m3dSketchC sketch(tree.getNodeHandle(), 0);
    EXPECT_EQ(sketch.transform(matrixOf({-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})), 1);
    // The mirror flips the drawing's y, and the frame expected below has both x and y reversed.
    // Together they give the mirrored place: (1, 2) is now drawn at (1, -2), which the frame maps
    // to (-1, 2, 0), and the two reversed axes leave the frame right-handed.
    EXPECT_EQ(sketchDrawnPoints(sketch), (std::vector<vec2d>{{1, -2}, {3, -4}}));
    // The source text has no SKETCHSHAPECOL, so the mirror has added one. Scaling, tested next,
    // adds none.
    EXPECT_TRUE(sketch.hasShapeCollection());
    EXPECT_TRUE(sketch.getSketchOn().hasNode());
    const matrixC4x4<double> placement = getTransformMatrix(static_cast<m3dSketchBaseC&>(sketch));
    EXPECT_EQ(placement, matrixOf({-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
}

TEST_F(m3dSketchCTest, scalingDoublesOriginCentreLineShapesAndFacePointButNoDirection) {
    metaObjectC tree = parsed(kFullSketch);
    m3dSketchC sketch(tree.getNodeHandle(), 0);
    const std::vector<vec2d> drawnBefore = sketchDrawnPoints(sketch);

    EXPECT_EQ(m3dGeomOpBaseC(tree.getNodeHandle(), 0).scale(2.0), 1) << "through the family";

    const matrixC4x4<double> placement = getTransformMatrix(static_cast<m3dSketchBaseC&>(sketch));
    // Only the origin doubles, from (1, 2, 3) to (2, 4, 6). The axes keep their unit length
    // because the 2D coordinates are doubled too; scaling both would make the drawing four times
    // as large.
    EXPECT_EQ(placement, matrixOf({0.6, 0.8, 0, 0, -0.8, 0.6, 0, 0, 0, 0, 1, 0, 2, 4, 6, 1}));
    vec2d start;
    vec2d end;
    EXPECT_EQ(sketch.getCenterLinePoints(&start, &end), 1);
    EXPECT_EQ(start, vec2d(0, -2));
    EXPECT_EQ(end, vec2d(0, 10));
    const std::vector<vec2d> drawnAfter = sketchDrawnPoints(sketch);
    ASSERT_EQ(drawnAfter.size(), drawnBefore.size());
    for (size_t i = 0; i < drawnBefore.size(); ++i) {
        // Exact comparison is possible here because doubling a floating-point value causes no
        // rounding.
        EXPECT_EQ(drawnAfter[i], drawnBefore[i] * 2.0) << "point " << i;
    }
    // The second loop's circle had radius 0.5. A radius is not a drawn point, so the loop above
    // does not cover it.
    m3dCircleC circle(sketch.getLoop(1).getShape(0), 0);
    EXPECT_EQ(circle.getRadius(), 1.0);
    // The face's point (4, 0, 0) moves away from the origin with the scale, while its direction
    // keeps even its length of 2.
    EXPECT_EQ(sketch.getSketchOn().getFaceOrigin(), vec3d(8, 0, 0));
    EXPECT_EQ(sketch.getSketchOn().getFaceDirection(), vec3d(0, 0, 2));

    // A sketch with nothing but a name can be scaled as well. By the end it has a MAT holding the
    // identity, but still no shape collection.
    metaObjectC bare = parsed("SKETCH(NAME(\"T\"))");
    m3dSketchC plain(bare.getNodeHandle(), 0);
    EXPECT_EQ(plain.scale(2.0), 1);
    EXPECT_EQ(getTransformMatrix(static_cast<m3dSketchBaseC&>(plain)), mat4x4d::identity());
    EXPECT_FALSE(plain.hasShapeCollection()) << "scaling creates no collection";
    EXPECT_TRUE(bare.hasChildNamed(str("MAT")));
}

TEST_F(m3dSketchCTest, referencedNamesTakeThePlaneBeforeTheFace) {
    struct caseS {
        const char* label;
        const char* text;
        std::vector<std::string> names;
    };
    // A plane hides the face beside it, so only "P" is reported. A face without a name still gives
    // one entry, the empty string, whereas an empty or absent placement gives no entry at all.
    const caseS cases[] = {
        {"plane and face", "SKETCH(SKETCHON(FACE(NAME(\"E\")) PLANE(\"P\")))", {"P"}},
        {"face", "SKETCH(SKETCHON(FACE(NAME(\"E\") POINT3D(0 0 0))))", {"E"}},
        {"face without name", "SKETCH(SKETCHON(FACE()))", {""}},
        {"neither", "SKETCH(SKETCHON())", {}},
        {"no placement", "SKETCH()", {}},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.text);
        pageMemC<mzComStringC> names;
        // The result is 1 in every row, even when nothing was collected, so only the list tells
        // whether there are references.
        EXPECT_EQ(m3dFeatGenC(tree.getNodeHandle(), 0).collectReferencedNames(names), 1) << c.label;
        std::vector<std::string> got;
        for (uint64_t i = 0; i < names.count(); ++i) {
            got.push_back(names.at(i).toUtf8());
        }
        EXPECT_EQ(got, c.names) << c.label;
        // This holds for the row "SKETCH()" too: collecting the names leaves a SKETCHON in a
        // sketch that had none.
        EXPECT_TRUE(tree.hasChildNamed(str("SKETCHON"))) << c.label;
    }
}

TEST_F(m3dSketchCTest, renamingThePlaneDropsAStaleFaceAndLeavesOtherNames) {
    // The sketch names plane A and also carries a face named A, and its history holds an older
    // sketch on the same plane. The sketches' own names, S and H, must survive a rename.
    const std::string text = "SKETCH(NAME(\"S\") SKETCHON(PLANE(\"A\") FACE(NAME(\"A\"))) "
                             "HISTORY(SKETCH(NAME(\"H\") SKETCHON(PLANE(\"A\")))))";
    metaObjectC unchanged = parsed(text);
    // With no reference to C the count is 0 and the text stays the same, so the leftover face is
    // dropped only when its plane is really renamed.
    EXPECT_EQ(m3dFeatGenC(unchanged.getNodeHandle(), 0).renameReference(str("C"), str("B")), 0);
    EXPECT_EQ(rendered(unchanged.getNodeHandle()), text);

    metaObjectC tree = parsed(text);
    // The count covers references in the nested history but not the dropped face, which is removed
    // rather than renamed.
    EXPECT_EQ(m3dFeatGenC(tree.getNodeHandle(), 0).renameReference(str("A"), str("B")), 2)
        << "its own plane and the history's";
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "SKETCH(NAME(\"S\") SKETCHON(PLANE(\"B\")) "
              "HISTORY(SKETCH(NAME(\"H\") SKETCHON(PLANE(\"B\")))))");

    metaObjectC onFace = parsed("SKETCH(SKETCHON(FACE(NAME(\"A\"))))");
    const std::string faceText = rendered(onFace.getNodeHandle());
    // The face's name equals the old name, yet the result is 0, because this call looks at the
    // plane reference only.
    EXPECT_EQ(m3dSketchC(onFace.getNodeHandle(), 0).renamePlaneReference(str("A"), str("B")), 0);
    EXPECT_EQ(rendered(onFace.getNodeHandle()), faceText) << "a face reference is not renamed";
}

TEST_F(m3dSketchCTest, renamingAFeatureInAListRenamesTheSketchPlane) {
    metaObjectC items =
        parsed("ITEMS(PLANE(NAME(\"P\")) SKETCH(NAME(\"S\") SKETCHON(PLANE(\"P\"))))");
    m3dFeatureBaseCollectionC list(items.getNodeHandle(), 0);
    // Renaming the PLANE item through the list has to carry over to the sketch that refers to it
    // by name, or the sketch would be left pointing at a name that no longer exists.
    EXPECT_TRUE(list.renameFeature(str("P"), str("Q")));
    // Positions count from 0, so this is the sketch behind the plane.
    m3dSketchC sketch(items.childAtPosition(1), 0);
    EXPECT_EQ(sketch.getSketchOn().getPlaneName().toUtf8(), "Q");
}

TEST_F(m3dSketchCTest, placementAccessorsCreateOnlyWhatTheyPromise) {
    const std::string faceText = "SKETCHON(FACE(NAME(\"E\") POINT3D(1 2 3) VEC3D(0 1 0)))";
    metaObjectC face = parsed(faceText);
    m3dSketchOnC placement(face.getNodeHandle(), 0);
    // The two kinds of placement are told apart by which child is present, and asking must not add
    // the other one.
    EXPECT_TRUE(placement.isOnFace());
    EXPECT_FALSE(placement.isOnPlane());
    EXPECT_EQ(placement.getPlaneName().toUtf8(), "");
    EXPECT_EQ(placement.getFaceOrigin(), vec3d(1, 2, 3));
    EXPECT_EQ(placement.getFaceDirection(), vec3d(0, 1, 0));
    EXPECT_EQ(rendered(face.getNodeHandle()), faceText) << "reading the plane name creates nothing";

    // Setting a plane removes the face with its name, point and direction, so the placement never
    // holds both after this call.
    placement.setPlaneName(str("P"));
    EXPECT_EQ(rendered(face.getNodeHandle()), "SKETCHON(PLANE(\"P\"))");
    // With the face gone, its point reads as (0, 0, 0) instead of the old (1, 2, 3).
    EXPECT_EQ(placement.getFaceOrigin(), vec3d(0, 0, 0));

    // Built without a node, this object creates and owns one. The view made from it owns nothing,
    // so the object has to outlive the view.
    m3dSketchOnFaceParamC made;
    EXPECT_TRUE(made.owns());
    metaObjectC madeView(made.getNodeHandle(), 0);
    metaObjStrC(madeView.childByName("NAME"), 0).setString(str("F"));
    setPoint3d(madeView, vec3d(7, 8, 9));
    setVec3d(madeView, vec3d(0, 0, 1));
    // The placement takes over the point and direction, and the view is read again below to show
    // that the source was not emptied.
    placement.setFace(madeView);
    EXPECT_EQ(placement.getFaceOrigin(), vec3d(7, 8, 9));
    EXPECT_EQ(placement.getFaceDirection(), vec3d(0, 0, 1));
    EXPECT_EQ(getPoint3d(madeView), vec3d(7, 8, 9)) << "the source keeps its content";
    // An empty source leaves the face set before in place; it does not clear it.
    placement.setFace(metaObjectC());
    EXPECT_EQ(placement.getFaceOrigin(), vec3d(7, 8, 9)) << "nothing from an empty source";

    // Setting a plane name on a default-built placement has no effect: it is still not on a plane.
    m3dSketchOnC empty;
    empty.setPlaneName(str("P"));
    EXPECT_FALSE(empty.isOnPlane());
}

TEST_F(m3dSketchCTest, centreLineAccessorsCreateTheLineOnlyWhereTheySay) {
    metaObjectC tree = parsed("SKETCH(NAME(\"S\"))");
    m3dSketchC sketch(tree.getNodeHandle(), 0);
    vec2d start(9, 9);
    vec2d end(9, 9);
    // This getter only reads: without a line it returns 0, leaves the outputs at (9, 9) and adds
    // no CENTER.
    EXPECT_EQ(sketch.getCenterLinePoints(&start, &end), 0);
    EXPECT_EQ(start, vec2d(9, 9));
    EXPECT_FALSE(sketch.hasCenterLine());
    EXPECT_EQ(rendered(tree.getNodeHandle()), "SKETCH(NAME(\"S\"))");
    // Unlike the getter above, this one creates the missing line and returns 1, so it must not be
    // used merely to ask whether a line exists; hasCenterLine does that.
    EXPECT_EQ(sketch.getCenterLineStartEnd(&start, &end), 1);
    EXPECT_TRUE(sketch.hasCenterLine());

    // The frame is a quarter turn about z with its origin at (10, 0, 0): the drawing's x points
    // along model y and its y along model -x. So (1, 4) becomes (0, 1, 0) + 4 * (-1, 0, 0) + (10,
    // 0, 0) = (6, 1, 0).
    metaObjectC placed = parsed("SKETCH(MAT(0 1 0 0 -1 0 0 0 0 0 1 0 10 0 0 1) "
                                "CENTER(POINT(1 0) POINT(1 4)))");
    m3dSketchC turned(placed.getNodeHandle(), 0);
    vec3d start3d;
    vec3d end3d;
    EXPECT_EQ(turned.getCenterLinePoints3d(&start3d, &end3d), 1);
    EXPECT_EQ(start3d, vec3d(10, 1, 0));
    EXPECT_EQ(end3d, vec3d(6, 1, 0));
    // The centre line hangs directly under the sketch, so its parent is the SKETCH node itself and
    // not a loop.
    EXPECT_TRUE(isSketch(metaObjectC(turned.getCenterLine().getParentShapes().getNodeHandle(), 0)));
    EXPECT_FALSE(isSketch(metaObjectC()));
}

TEST(isMirroringMatrixTest, aLeftHandedFrameMirrors) {
    EXPECT_FALSE(isMirroringMatrix(mat4x4d::identity()));
    EXPECT_TRUE(isMirroringMatrix(matrixOf({-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})));
    // Two reversed axes cancel out: this is a half turn about z, not a mirror. The translation (5,
    // 5, 5) plays no part in handedness.
    EXPECT_FALSE(isMirroringMatrix(matrixOf({-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 5, 5, 5, 1})));
    EXPECT_FALSE(isMirroringMatrix(mat4x4d())) << "a degenerate frame is not left-handed";
}

} // namespace
