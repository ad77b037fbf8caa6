// Tests of the dimensions: scaling and moving a dimension with its references and drawn form,
// what a bare dimension gains, the document's list of dimensions, and the reference to a shape
// kept through saving and loading.

#include "model/m2d/m2dDimBaseC.h"

#include "m2dDocTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace m2dDocTestSupport;

using m2dDimBaseCTest = metaTreeTestC;

// The whole tree is compared as text, so the test also pins what scaling adds: the empty DIMREF
// gains a POINT without numbers, the TEXT gains TEXTBH and TEXTBW of 0.0, and BAREDIM gains
// DIMREFS and EXPLDIMS but no sizes and no point of its own.
TEST_F(m2dDimBaseCTest, scaleMultipliesSizesPointsRadiiAndTheDrawnShapes) {
    metaObjectC tree = parsed("DIMS(ANGDIM(DIMARSZ(3.5) DIMFNTSZ(2.5) POINT(1 2) "
                              "DIMREFS(DIMREF(POINT(4 0) DIMRAD(5)) DIMREF()) "
                              "EXPLDIMS(LINE(POINT(1 0) POINT(2 0)) TEXT(POINT(1 1) HEIGHT(1)))) "
                              "BAREDIM())");
    m2dDimsC dimensions(tree.getNodeHandle(), 0);
    EXPECT_EQ(dimensions.scaleDims(2.0), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "DIMS(ANGDIM(DIMARSZ(7.0) DIMFNTSZ(5.0) POINT(2.0 4.0) "
              "DIMREFS(DIMREF(POINT(8.0 0.0) DIMRAD(10.0)) DIMREF(POINT())) "
              "EXPLDIMS(LINE(POINT(2.0 0.0) POINT(4.0 0.0)) TEXT(POINT(2.0 2.0) HEIGHT(2.0) "
              "TEXTBH(0.0) TEXTBW(0.0)))) "
              "BAREDIM(DIMREFS() EXPLDIMS()))");

    // An empty list still returns 1 and stays empty, so the result does not tell whether a
    // dimension was there to scale.
    metaObjectC empty = parsed("DIMS()");
    EXPECT_EQ(m2dDimsC(empty.getNodeHandle(), 0).scaleDims(2.0), 1);
    EXPECT_EQ(rendered(empty.getNodeHandle()), "DIMS()");
}

TEST_F(m2dDimBaseCTest, transformMovesPointsAndShapesAndKeepsSizes) {
    metaObjectC tree = parsed("DIMS(D(DIMARSZ(3) DIMREFS(DIMREF(POINT(1 0) DIMRAD(2)) DIMREF()) "
                              "EXPLDIMS(LINE(POINT(1 0) POINT(2 0)))))");
    // Points are multiplied as row vectors, so the third row holds the move. (1, 0) turns to (0,
    // 1) and lands at (10, 21); (2, 0) turns to (0, 2) and lands at (10, 22).
    mat3x3d matrix = quarterTurn();
    matrix.m[2][0] = 10.0; // m6
    matrix.m[2][1] = 20.0; // m7
    EXPECT_EQ(m2dDimsC(tree.getNodeHandle(), 0).transformDims(matrix), 1);
    // DIMARSZ(3) and DIMRAD(2) keep their text without a decimal point, which shows that they are
    // not even written again. The POINT that D lacked is appended behind its other children.
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "DIMS(D(DIMARSZ(3) DIMREFS(DIMREF(POINT(10.0 21.0) DIMRAD(2)) "
              "DIMREF(POINT(10.0 20.0))) EXPLDIMS(LINE(POINT(10.0 21.0) POINT(10.0 22.0))) "
              "POINT(10.0 20.0)))")
        << "a dimension without point gets the image of (0, 0)";
}

TEST_F(m2dDimBaseCTest, accessorsReadWriteAndTestWithoutCreating) {
    metaObjectC tree = parsed("DIMS(D(DIMREFS(DIMREF(DIMRAD(4)) DIMREF())) E())");
    m2dDimsC dimensions(tree.getNodeHandle(), 0);
    // Starting at -1 proves that dimAt writes the flag itself, both the 1 for a hit and the 0 for
    // index 2, which lies just past the two dimensions.
    int32_t found = -1;
    m2dDimBaseC dimension = dimensions.dimAt(0, &found);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(dimensions.dimAt(2, &found).hasNode(), 0);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(dimensions.count(), 2);

    EXPECT_FALSE(dimension.hasArrowSize());
    EXPECT_FALSE(dimension.hasFontSize());
    EXPECT_FALSE(dimension.hasPoint());
    // Comparing the text after the three tests proves that asking for a missing size or point
    // leaves no empty node behind. It has to come before the setters, which do create nodes.
    EXPECT_EQ(renderedAt(tree.getNodeHandle(), "D"), "D(DIMREFS(DIMREF(DIMRAD(4)) DIMREF()))");
    dimension.setArrowSize(1.5);
    dimension.setFontSize(3.0);
    EXPECT_EQ(dimension.getArrowSize(), 1.5);
    EXPECT_EQ(dimension.getFontSize(&found), 3.0);
    EXPECT_EQ(found, 1);

    m2dDimRefsC references = dimension.getRefs();
    ASSERT_EQ(references.refCount(), 2);
    EXPECT_EQ(references.refAt(2).hasNode(), 0);
    EXPECT_TRUE(references.refAt(0).hasRefRadius());
    EXPECT_EQ(references.refAt(0).getRefRadius(), 4.0);
    EXPECT_FALSE(references.refAt(1).hasRefRadius());
    // A missing radius reads as 0.0, the same as a stored zero, so a caller who must tell them
    // apart needs the found flag or hasRefRadius.
    EXPECT_EQ(references.refAt(1).getRefRadius(&found), 0.0);
    EXPECT_EQ(found, 0);
    references.refAt(1).setRefRadius(2.5);
    // The setter reached the tree through a temporary view, so refAt gives a view on the stored
    // node, and writing a radius adds no POINT beside it.
    EXPECT_EQ(renderedAt(tree.getNodeHandle(), "D/DIMREFS/DIMREF#1"), "DIMREF(DIMRAD(2.5))");
    EXPECT_EQ(dimensions.dimAt(5).getArrowSize(), 0.0) << "a view without node reads 0";
}

TEST_F(m2dDimBaseCTest, theReferencedShapeIsFoundAgainAfterSavingAndLoading) {
    metaObjectC tree = parsed("FIGURE(FIGURITEMS(LINE(POINT(0 0) POINT(1 0)) "
                              "LINE(POINT(0 0) POINT(0 1))) DIMS(D(POINT(0 0))))");
    const metaTreePtrT root = tree.getNodeHandle();
    m2dDimBaseC dimension(nodeAt(root, "DIMS/D"), 0);
    EXPECT_EQ(dimension.getRefShape().hasNode(), 0) << "nothing referenced yet";
    // Unlike the accessors for sizes and points, getRefShape does change the tree: reading a
    // reference that is not there leaves a MOREF child.
    EXPECT_EQ(childTags(nodeAt(root, "DIMS/D")), "POINT MOREF");

    // The second LINE is chosen on purpose, since a reference that came back as merely the first
    // node with that tag would fail the checks below.
    dimension.setRefShape(nodeAt(root, "FIGURITEMS/LINE#1"));
    EXPECT_EQ(dimension.getRefShape().getNodeHandle(), nodeAt(root, "FIGURITEMS/LINE#1"));

    // The loaded tree has nodes of its own, so the target is looked up again in the copy and
    // compared there. A handle from the first tree would prove nothing about what was saved.
    metaObjectC loaded = metaObjectC::loadFromString(tree.toText(0, 0), 1, 1);
    ASSERT_NE(loaded.hasNode(), 0);
    const metaTreePtrT copy = loaded.getNodeHandle();
    EXPECT_EQ(m2dDimBaseC(nodeAt(copy, "DIMS/D"), 0).getRefShape().getNodeHandle(),
              nodeAt(copy, "FIGURITEMS/LINE#1"));

    m2dDimBaseC().setRefShape(root); // a view without node writes nothing
    EXPECT_EQ(m2dDimBaseC().getRefShape().hasNode(), 0);
}

} // namespace
