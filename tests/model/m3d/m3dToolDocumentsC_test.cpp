// Tests of the tool documents: a tool document scales and moves its document and its placement
// with it and answers the document's result; the list scales and moves its tool documents only
// and answers 1 whatever they answer.

#include "model/m3d/m3dToolDocumentC.h"
#include "model/m3d/m3dToolDocumentsC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

namespace {

using m3dTestSupport::childOf;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dToolDocumentsCTest = metaTreeTestC;

TEST_F(m3dToolDocumentsCTest, aToolDocumentsPlacementMovesWithItsContent) {
    metaObjectC tree =
        parsed("TOOLDOC(PART(NAME(\"tool\")) MAT(0 1 0 0 -1 0 0 0 0 0 1 0 10 0 5 1))");
    m3dToolDocumentC tool(tree.getNodeHandle(), 0);
    (void)tool.scale(2.0);
    EXPECT_EQ(rendered(childOf(tree.getNodeHandle(), "MAT")),
              "MAT(0.0 1.0 0.0 0.0 -1.0 0.0 0.0 0.0 0.0 0.0 1.0 0.0 20.0 0.0 10.0 1.0)")
        << "the translation scaled, the axes kept";
    matrixC4x4<double> shift = matrixC4x4<double>::identity();
    shift.m[3][1] = 7.0;
    (void)tool.transform(shift);
    EXPECT_EQ(rendered(childOf(tree.getNodeHandle(), "MAT")),
              "MAT(0.0 1.0 0.0 0.0 -1.0 0.0 0.0 0.0 0.0 0.0 1.0 0.0 20.0 7.0 10.0 1.0)")
        << "MAT becomes MAT times the transform";
}

TEST_F(m3dToolDocumentsCTest, aToolDocumentWithoutDocumentAnswersZeroAndItsListOne) {
    metaObjectC tree = parsed("TOOLDOCS(TOOLDOC(MAT(1 0 0 0 0 1 0 0 0 0 1 0 1 1 1 1)))");
    m3dToolDocumentC tool(tree.childAtPosition(0), 0);
    EXPECT_EQ(tool.scale(2.0), 0);
    EXPECT_EQ(tool.transform(matrixC4x4<double>::identity()), 0);
    m3dToolDocumentsC tools(tree.getNodeHandle(), 0);
    EXPECT_EQ(tools.scale(2.0), 1);
    EXPECT_EQ(tools.transform(matrixC4x4<double>::identity()), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "TOOLDOCS(TOOLDOC(MAT(1 0 0 0 0 1 0 0 0 0 1 0 1 1 1 1)))")
        << "a failure comes with no change: the placement stays, directly and through the list";
}

TEST_F(m3dToolDocumentsCTest, theListScalesOnlyItsToolDocuments) {
    metaObjectC tree =
        parsed("TOOLDOCS(TOOLDOC(PART(NAME(\"a\")) MAT(1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1))"
               " BBOX3D(POINTS3D(POINT3D(1 1 1)))"
               " TOOLDOC(ASSEMBLY(NAME(\"b\"))))");
    m3dToolDocumentsC tools(tree.getNodeHandle(), 0);
    EXPECT_EQ(tools.count(), 2);
    EXPECT_EQ(tools.scale(3.0), 1);
    EXPECT_EQ(rendered(childOf(tools.at(0).getNodeHandle(), "MAT")),
              "MAT(1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0 0.0 3.0 6.0 9.0 1.0)");
    EXPECT_EQ(rendered(childOf(tree.getNodeHandle(), "BBOX3D")), "BBOX3D(POINTS3D(POINT3D(1 1 1)))")
        << "not a tool document";
    EXPECT_EQ(rendered(childOf(tools.at(1).getNodeHandle(), "MAT")),
              "MAT(1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0)")
        << "a tool document without placement gets the identity";
}

} // namespace
