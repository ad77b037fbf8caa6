// Tests of the arguments every scale and transform checks first: a factor that is not a finite
// number above 0, or a matrix with an element that is not finite, is refused by the documents,
// the containers, the features and the family dispatch alike, and nothing anywhere changes.

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/m3d/m3dAnnotationCosSketchC.h"
#include "model/m3d/m3dAnnotationCustomDimRefPointC.h"
#include "model/m3d/m3dAnnotationCustomDimRefPointListC.h"
#include "model/m3d/m3dAnnotationCustomDimViewC.h"
#include "model/m3d/m3dAnnotationCustomDimViewListC.h"
#include "model/m3d/m3dAnnotationEdgeC.h"
#include "model/m3d/m3dAnnotationFaceC.h"
#include "model/m3d/m3dAnnotationPointC.h"
#include "model/m3d/m3dAnnotationSetCosmeticDrawsC.h"
#include "model/m3d/m3dAnnotationSetCustomDimC.h"
#include "model/m3d/m3dAnnotationSetEdgeC.h"
#include "model/m3d/m3dAnnotationSetFaceC.h"
#include "model/m3d/m3dAnnotationSetPointC.h"
#include "model/m3d/m3dAnnotationSetsC.h"
#include "model/m3d/m3dBoundingBoxC.h"
#include "model/m3d/m3dConnPointC.h"
#include "model/m3d/m3dConnectionsC.h"
#include "model/m3d/m3dMemberC.h"
#include "model/m3d/m3dPartC.h"
#include "model/m3d/m3dToolDocumentC.h"
#include "model/m3d/m3dToolDocumentsC.h"
#include "model/m3d/matrixC4x4.h"

#include "model/features/m3dBlendRefSurfaceC.h"
#include "model/features/m3dFeatBaseC.h"
#include "model/features/m3dFeatBlendC.h"
#include "model/features/m3dFeatBlendChamferC.h"
#include "model/features/m3dFeatBlendRoundC.h"
#include "model/features/m3dPlaneC.h"
#include "model/features/m3dSketchC.h"
#include "model/features/m3dSketchOnC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dGeomOpBaseCTest = metaTreeTestC;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The operations of one kind of object, called on its own class (not through the family). An
// object that holds only lengths (a chamfer's offsets, a round's radius) is not moved by a
// transform: moves is false.
struct objectKindS {
    const char* label;
    const char* text;
    int32_t (*scale)(metaTreePtrT node, double factor);
    int32_t (*transform)(metaTreePtrT node, const mat4x4d& matrix);
    bool moves = true;
};

template <class Facade> int32_t scaleAs(metaTreePtrT node, double factor) {
    Facade facade(node, 0);
    return facade.scale(factor);
}

template <class Facade> int32_t transformAs(metaTreePtrT node, const mat4x4d& matrix) {
    Facade facade(node, 0);
    return facade.transform(matrix);
}

template <class Facade> objectKindS kind(const char* label, const char* text) {
    return {label, text, &scaleAs<Facade>, &transformAs<Facade>};
}

template <class Facade> objectKindS lengthsOnly(const char* label, const char* text) {
    return {label, text, &scaleAs<Facade>, &transformAs<Facade>, false};
}

#define PLACED "MAT(1 0 0 0 0 1 0 0 0 0 1 0 5 6 7 1)"
#define BOX "BBOX3D(POINTS3D(POINT3D(0 0 0) POINT3D(1 2 3)))"
#define FRAME "MAT(1 0 0 0 0 1 0 0 0 0 1 0 5 6 7 1)"
#define FACE_NOTE "ANNOTATIONFACE(POINT3D(1 2 3) VEC3D(0 0 1))"
#define EDGE_NOTE "ANNOTATIONEDGE(POINT3D(1 2 3))"
#define POINT_NOTE "ANNOTATIONPOINT(POINT3D(1 2 3))"
#define COSMETIC "ANNOTATIONCOSSKETCH(" FRAME ")"
#define REF_POINT "ANNOCUSTDIMREFPOINT(POINT3D(1 2 3))"
#define DIM_VIEW "ANNOCUSTDIMVIEW(VIEWNR(4) ANNOCUSTOMDIMVIEWTEXTPOST(1 2 3))"

const objectKindS kKinds[] = {
    kind<m3dPartC>("part", "PART(NAME(\"p\") ITEMS(BASE(NAME(\"b\") TYP(EXTRUDE) PARAM(10))) " BOX
                           " TOOLDOCS(TOOLDOC(" PLACED " PART(NAME(\"t\") " BOX "))))"),
    kind<m3dMemberC>("member", "MEMBER(PART(NAME(\"m\") " BOX ") " PLACED ")"),
    kind<m3dMemberC>("member without placement", "MEMBER(PART(NAME(\"m\") " BOX "))"),
    kind<m3dToolDocumentC>("tool document", "TOOLDOC(PART(NAME(\"t\") " BOX ") " PLACED ")"),
    kind<m3dToolDocumentsC>("tool documents", "TOOLDOCS(TOOLDOC(PART(NAME(\"t\") " BOX ")))"),
    kind<m3dPlaneC>("plane", "PLANE(NAME(\"A\") TYP(ABS_PLANE) " PLACED ")"),
    kind<m3dSketchC>("sketch", "SKETCH(NAME(\"s\") " PLACED ")"),
    kind<m3dFeatBaseC>("feature", "BASE(NAME(\"b\") TYP(EXTRUDE) PARAM(10) "
                                  "HISTORY(PLANE(NAME(\"h\") TYP(ABS_PLANE) " PLACED ")))"),
    kind<m3dConnPointC>("connection point", "CONNPOINT(NAME(\"c\") " FRAME ")"),
    kind<m3dConnectionsC>("connections", "CONNECT(CONNPOINT(NAME(\"c\") " FRAME "))"),
    kind<m3dBoundingBoxC>("bounding box", BOX),
    kind<m3dFeatBlendC>("blend", "BLEND(NAME(\"B1\") BLENDSEL(BLENDFACES(BLENDSURREF(POINT3D(1 2 "
                                 "3) VEC3D(1 0 0)))) BLENDCHAMFER(BLENDCHAMFEROFF1(2) "
                                 "BLENDCHAMFEROFF2(3)))"),
    kind<m3dBlendRefSurfaceC>("blend reference face", "BLENDSURREF(POINT3D(1 2 3) VEC3D(1 0 0))"),
    lengthsOnly<m3dFeatBlendChamferC>("chamfer",
                                      "BLENDCHAMFER(BLENDCHAMFEROFF1(2) BLENDCHAMFEROFF2(3))"),
    lengthsOnly<m3dFeatBlendRoundC>("round", "BLENDROUND(BLENDROUNDRAD(4))"),
    kind<m3dSketchOnC>("sketch placement on a face", "SKETCHON(FACE(POINT3D(1 2 3) VEC3D(0 0 1)))"),
    kind<m3dAnnotationCosSketchC>("cosmetic sketch", COSMETIC),
    kind<m3dAnnotationSetCosmeticDrawsC>("cosmetic-draw set",
                                         "ANNOTATIONSETCOSDRAWS(" COSMETIC ")"),
    kind<m3dAnnotationFaceC>("face annotation", FACE_NOTE),
    kind<m3dAnnotationEdgeC>("edge annotation", EDGE_NOTE),
    kind<m3dAnnotationPointC>("point annotation", POINT_NOTE),
    kind<m3dAnnotationSetFaceC>("face annotation set", "ANNOTATIONSETFACE(" FACE_NOTE ")"),
    kind<m3dAnnotationSetEdgeC>("edge annotation set", "ANNOTATIONSETEDGE(" EDGE_NOTE ")"),
    kind<m3dAnnotationSetPointC>("point annotation set", "ANNOTATIONSETPOINT(" POINT_NOTE ")"),
    kind<m3dAnnotationCustomDimRefPointC>("custom dimension reference point", REF_POINT),
    kind<m3dAnnotationCustomDimRefPointListC>("custom dimension reference points",
                                              "ANNOCUSTDIMREFPOINTS(" REF_POINT ")"),
    kind<m3dAnnotationCustomDimViewC>("custom dimension view", DIM_VIEW),
    kind<m3dAnnotationCustomDimViewListC>("custom dimension views",
                                          "ANNOCUSTDIMVIEWLIST(" DIM_VIEW ")"),
    kind<m3dAnnotationSetCustomDimC>(
        "custom dimension set",
        "ANNOTATIONSETCUSTOMDIM(ANNOCUSTDIMP2P(ANNOCUSTDIMREFPOINTS(" REF_POINT ")))"),
    kind<m3dAnnotationSetsC>("annotation sets", "ANNOTATIONSETS(ANNOTATIONSETFACE(" FACE_NOTE
                                                ") ANNOTATIONSETEDGE(" EDGE_NOTE
                                                ") ANNOTATIONSETCOSDRAWS(" COSMETIC "))"),
};

mat4x4d withElement(int32_t row, int32_t column, double value) {
    mat4x4d matrix = mat4x4d::identity();
    matrix.m[3][0] = 2.0;
    matrix.m[row][column] = value;
    return matrix;
}

TEST_F(m3dGeomOpBaseCTest, refusedFactorsAndMatricesChangeNothingAnywhere) {
    const double refusedFactors[] = {0.0, -1.0, kNaN, kInfinity};
    const mat4x4d refusedMatrices[] = {withElement(3, 1, kNaN), withElement(0, 0, kNaN),
                                       withElement(2, 3, kInfinity)};
    for (const objectKindS& k : kKinds) {
        metaObjectC tree = parsed(k.text);
        const metaTreePtrT node = tree.getNodeHandle();
        const std::string before = rendered(node);
        for (const double factor : refusedFactors) {
            EXPECT_EQ(k.scale(node, factor), 0) << k.label << ", factor " << factor;
            EXPECT_EQ(m3dGeomOpBaseC(node, 0).scale(factor), 0)
                << k.label << ", factor " << factor << " through the family";
            EXPECT_EQ(rendered(node), before) << k.label << ", factor " << factor;
        }
        for (const mat4x4d& matrix : refusedMatrices) {
            EXPECT_EQ(k.transform(node, matrix), 0) << k.label;
            EXPECT_EQ(m3dGeomOpBaseC(node, 0).transform(matrix), 0) << k.label;
            EXPECT_EQ(rendered(node), before) << k.label << ", a matrix that is not finite";
        }
        // The tree still writes and reads back as it was; a usable factor still works on it.
        EXPECT_EQ(rendered(parsed(rendered(node)).getNodeHandle()), before) << k.label;
        EXPECT_EQ(k.scale(node, 2.0), 1) << k.label;
        EXPECT_NE(rendered(node), before) << k.label << " is scaled by 2";
        const std::string scaled = rendered(node);
        EXPECT_EQ(k.transform(node, withElement(3, 2, 1.0)), 1) << k.label;
        if (k.moves) {
            EXPECT_NE(rendered(node), scaled) << k.label << " is moved";
        }
    }
}

TEST_F(m3dGeomOpBaseCTest, theCheckTakesFiniteFactorsAboveZeroAndFiniteMatrices) {
    struct factorCaseS {
        double factor;
        bool usable;
    };
    const factorCaseS factors[] = {
        {1.0, true},   {1e-300, true}, {25.4, true},       {0.0, false},        {-0.0, false},
        {-2.0, false}, {kNaN, false},  {kInfinity, false}, {-kInfinity, false},
    };
    for (const factorCaseS& c : factors) {
        EXPECT_EQ(m3dGeomOpBaseC::isUsableScaleFactor(c.factor), c.usable) << c.factor;
    }
    EXPECT_TRUE(m3dGeomOpBaseC::isUsableTransform(mat4x4d::identity()));
    EXPECT_TRUE(m3dGeomOpBaseC::isUsableTransform(withElement(1, 1, -1e300)));
    EXPECT_FALSE(m3dGeomOpBaseC::isUsableTransform(withElement(3, 3, kNaN)));
    EXPECT_FALSE(m3dGeomOpBaseC::isUsableTransform(withElement(0, 3, -kInfinity)));
}

// Finite factors and matrices whose results would not be finite are refused as well: the second
// scale by 1e300 (or transform by a diagonal of 1e300) would write infinities, so it answers 0,
// changes nothing, and the tree still writes and reads back.
TEST_F(m3dGeomOpBaseCTest, resultsThatWouldNotBeFiniteAreRefused) {
    mat4x4d huge = mat4x4d::identity();
    for (int32_t axis = 0; axis < 3; ++axis) {
        huge.m[axis][axis] = 1e300;
    }
    for (const objectKindS& k : kKinds) {
        metaObjectC scaled = parsed(k.text);
        EXPECT_EQ(k.scale(scaled.getNodeHandle(), 1e300), 1) << k.label;
        const std::string once = rendered(scaled.getNodeHandle());
        EXPECT_EQ(k.scale(scaled.getNodeHandle(), 1e300), 0) << k.label;
        EXPECT_EQ(rendered(scaled.getNodeHandle()), once) << k.label;
        EXPECT_EQ(rendered(parsed(once).getNodeHandle()), once) << k.label;

        if (!k.moves) {
            continue; // a transform writes nothing there
        }
        metaObjectC moved = parsed(k.text);
        EXPECT_EQ(k.transform(moved.getNodeHandle(), huge), 1) << k.label;
        const std::string movedOnce = rendered(moved.getNodeHandle());
        EXPECT_EQ(k.transform(moved.getNodeHandle(), huge), 0) << k.label;
        EXPECT_EQ(m3dGeomOpBaseC(moved.getNodeHandle(), 0).transform(huge), 0) << k.label;
        EXPECT_EQ(rendered(moved.getNodeHandle()), movedOnce) << k.label;
        EXPECT_EQ(rendered(parsed(movedOnce).getNodeHandle()), movedOnce) << k.label;
    }
}

} // namespace
