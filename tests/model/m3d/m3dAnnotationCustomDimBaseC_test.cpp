// Tests of custom dimensions: scaling and transforming a document's dimension set carries the
// reference points and the text positions of the views along and leaves view numbers and texts;
// missing lists are made empty; the rotation of each view number; the lists by position.

#include "model/m3d/m3dAnnotationCustomDimP2PC.h"
#include "model/m3d/m3dAnnotationSetsC.h"

#include "model/m2d/mValueHelpers.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using m3dTestSupport::childText;
using m3dTestSupport::matrixOf;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dAnnotationCustomDimBaseCTest = metaTreeTestC;

// The numbers are written as integers on purpose of the comparison: a coordinate that has been
// rewritten prints as 1.0, one left alone as 1. A reference point keeps its coordinates in a
// POINT3D child, whereas the text position holds its three numbers directly, so the two are
// reached by different ways.
const char kDimension[] =
    "ANNOCUSTDIMP2P(ANNOCUSTDIMTYPE(\"parallel\")"
    " ANNOCUSTDIMREFPOINTS(ANNOCUSTDIMREFPOINT(POINT3D(1 2 3)) ANNOCUSTDIMREFPOINT(POINT3D(4 5 6))"
    " NOTAPOINT(POINT3D(7 7 7)))"
    " ANNOCUSTDIMVIEWLIST(ANNOCUSTDIMVIEW(VIEWNR(4) ANNOCUSTOMDIMVIEWTEXTPOST(0 1 0)"
    " VIEWTEXT(\"12\") VIEWTEXTALIGN(1))))";

// Runs a scale and a transform from the document's sets down to the points. The translation by (1,
// 2, 3) takes the reference point (4, 5, 6) to (5, 7, 9) and the text position (0, 1, 0) to (1, 3,
// 3), while the view number 4 and the alignment 1 are no lengths and stay.
TEST_F(m3dAnnotationCustomDimBaseCTest, aDocumentsDimensionsScaleAndMoveWithIt) {
    struct caseS {
        const char* label;
        // Selects the call: true passes the factor and ignores the matrix, false the reverse,
        // which is why each row fills the other field with a dummy value.
        bool isScale;
        double factor;
        mat4x4d matrix;
        const char* points; // the reference points afterwards
        const char* view;   // the view afterwards
    };
    const caseS cases[] = {
        {"scale by 10", true, 10, mat4x4d(),
         "ANNOCUSTDIMREFPOINTS(ANNOCUSTDIMREFPOINT(POINT3D(10.0 20.0 30.0))"
         " ANNOCUSTDIMREFPOINT(POINT3D(40.0 50.0 60.0)) NOTAPOINT(POINT3D(7 7 7)))",
         "ANNOCUSTDIMVIEWLIST(ANNOCUSTDIMVIEW(VIEWNR(4) ANNOCUSTOMDIMVIEWTEXTPOST(0.0 10.0 0.0)"
         " VIEWTEXT(\"12\") VIEWTEXTALIGN(1)))"},
        {"a translation", false, 0, matrixOf({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}),
         "ANNOCUSTDIMREFPOINTS(ANNOCUSTDIMREFPOINT(POINT3D(2.0 4.0 6.0))"
         " ANNOCUSTDIMREFPOINT(POINT3D(5.0 7.0 9.0)) NOTAPOINT(POINT3D(7 7 7)))",
         "ANNOCUSTDIMVIEWLIST(ANNOCUSTDIMVIEW(VIEWNR(4) ANNOCUSTOMDIMVIEWTEXTPOST(1.0 3.0 3.0)"
         " VIEWTEXT(\"12\") VIEWTEXTALIGN(1)))"},
    };
    for (const caseS& c : cases) {
        metaObjectC tree =
            parsed(std::string("ANNOTATIONSETS(ANNOTATIONSETCUSTOMDIM(") + kDimension + "))");
        m3dAnnotationSetsC sets(tree.getNodeHandle(), 0);
        EXPECT_EQ(c.isScale ? sets.scale(c.factor) : sets.transform(c.matrix), 1) << c.label;
        // The parsed text holds one set with one annotation, so position 0 at both levels is the
        // dimension.
        const metaTreePtrT dimension = sets.getSet(0).getAnnotation(0).getNodeHandle();
        EXPECT_EQ(childText(dimension, "ANNOCUSTDIMREFPOINTS"), c.points)
            << c.label << ": a child of another tag has no class and stays";
        EXPECT_EQ(childText(dimension, "ANNOCUSTDIMVIEWLIST"), c.view) << c.label;
        EXPECT_EQ(childText(dimension, "ANNOCUSTDIMTYPE"), "ANNOCUSTDIMTYPE(\"parallel\")");
    }
}

// Scaling a dimension also completes its structure. The reference point without coordinates gets
// an empty POINT3D and no made-up zeros, and the absent view list is appended after the list that
// is there.
TEST_F(m3dAnnotationCustomDimBaseCTest, missingListsAreMadeEmpty) {
    metaObjectC tree = parsed("ANNOCUSTDIMP2P(ANNOCUSTDIMREFPOINTS(ANNOCUSTDIMREFPOINT()))");
    m3dAnnotationCustomDimP2PC dimension(tree.getNodeHandle(), 0);
    EXPECT_EQ(dimension.scale(2), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "ANNOCUSTDIMP2P(ANNOCUSTDIMREFPOINTS(ANNOCUSTDIMREFPOINT(POINT3D()))"
              " ANNOCUSTDIMVIEWLIST())");
    EXPECT_EQ(dimension.getViews().count(), 0);
    // Return values matter here: a negative factor and a facade without a node both give 0, where
    // a scale that was carried out gives 1.
    EXPECT_EQ(dimension.scale(-1), 0) << "a refused factor";
    EXPECT_EQ(m3dAnnotationCustomDimP2PC().scale(2), 0) << "a view without node";
}

// Rows are the images of the axes, as points multiply from the left. For number 2 the x axis goes
// to (0, 0, -1) and the z axis to (1, 0, 0); number 3 is the inverse of that, and 4 and 5 undo
// each other about the x axis. Number 1 is a half turn about y. The numbers 0, 7 and -1, a string
// and a missing number fall back to the identity.
TEST_F(m3dAnnotationCustomDimBaseCTest, eachViewNumberHasItsRotation) {
    struct caseS {
        const char* viewNumber;
        mat4x4d matrix;
    };
    const mat4x4d identity = mat4x4d::identity();
    const caseS cases[] = {
        {"VIEWNR(0)", identity},
        {"VIEWNR(1)", matrixOf({-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1})},
        {"VIEWNR(2)", matrixOf({0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1})},
        {"VIEWNR(3)", matrixOf({0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1})},
        {"VIEWNR(4)", matrixOf({1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1})},
        {"VIEWNR(5)", matrixOf({1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1})},
        {"VIEWNR(7)", identity},
        {"VIEWNR(-1)", identity},
        {"VIEWNR(\"2\")", identity},
        {"", identity},
    };
    for (const caseS& c : cases) {
        // The last case adds nothing between the brackets, so the view has no VIEWNR child at all.
        metaObjectC tree = parsed(std::string("ANNOCUSTDIMVIEW(") + c.viewNumber + ")");
        m3dAnnotationCustomDimViewC view(tree.getNodeHandle(), 0);
        EXPECT_EQ(view.getViewMatrix(), c.matrix) << c.viewNumber;
    }
}

// Positions count from 0 among the elements of the list's own kind, so NOTAPOINT takes up no
// position and at(1) is the point (4, 5, 6). The counts are asserted first because the accesses
// after them rely on those elements being present.
TEST_F(m3dAnnotationCustomDimBaseCTest, theListsGiveTheirElementsByPosition) {
    metaObjectC tree = parsed(kDimension);
    m3dAnnotationCustomDimP2PC dimension(tree.getNodeHandle(), 0);
    m3dAnnotationCustomDimRefPointListC points = dimension.getRefPoints();
    ASSERT_EQ(points.count(), 2) << "only the reference points count";
    m3dAnnotationCustomDimRefPointC second = points.at(1);
    EXPECT_EQ(getPoint3dFacade(second).getPoint(), vec3d(4, 5, 6));
    m3dAnnotationCustomDimViewListC views = dimension.getViews();
    ASSERT_EQ(views.count(), 1);
    m3dAnnotationCustomDimViewC view = views.at(0);
    EXPECT_EQ(view.getViewNumber(), 4);
    EXPECT_EQ(view.getTextPosition().getPoint(), vec3d(0, 1, 0));
    EXPECT_EQ(m3dAnnotationCustomDimRefPointListC::keyword().toUtf8(), "ANNOCUSTDIMREFPOINTS");
    EXPECT_EQ(m3dAnnotationCustomDimViewListC::keyword().toUtf8(), "ANNOCUSTDIMVIEWLIST");
    // The tag ends in POST although the class name ends in Pos; kDimension uses the same spelling,
    // and a change of the keyword would leave text positions in such trees unfound.
    EXPECT_EQ(mObjAnnotationCustomDimViewTextPosC::keyword().toUtf8(), "ANNOCUSTOMDIMVIEWTEXTPOST");
}

} // namespace
