// Tests of drawing texts: scaling that keeps the box width in step with the height, placement
// that moves the reference point but does not turn the text, a point of the wrong size taken as
// (0, 0), readers that leave a missing child behind empty, and the family operations a text
// answers with the defaults (no points, no box, nothing converted).

#include "model/m2d/m2dTextC.h"

#include "m2dTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace m2dTestSupport;

using m2dTextCTest = metaTreeTestC;

// The outer TEXT is the shape and the inner TEXT is the child with its characters. The values
// differ from each other, so a reader that picks the wrong child is noticed.
const char* const kText = "TEXT(TEXT(\"AB\") POINT(10 -4) ANGLE(30) HEIGHT(3.5) TEXTBH(5) "
                          "TEXTBW(12) TEXTRELPOS(3))";

TEST_F(m2dTextCTest, readersGiveTheStoredValues) {
    metaObjectC tree = parsed(kText);
    // This local name hides the helper text() that builds strings, so the helper cannot be called
    // in the rest of this scope.
    m2dTextC text(tree.getNodeHandle(), 0);
    mzComStringC content;
    EXPECT_EQ(text.getText(content).toUtf8(), "AB");
    vec2d position;
    text.getPosition(&position);
    EXPECT_EQ(position, vec2d(10, -4));
    EXPECT_EQ(text.getPoint().getPoint(), vec2d(10, -4));
    int32_t found = 0;
    EXPECT_EQ(text.getAngle(&found), 30.0);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(text.getHeight(), 3.5);
    EXPECT_EQ(text.getBoxHeight(), 5.0);
    EXPECT_EQ(text.getBoxWidth(), 12.0);
    EXPECT_EQ(text.getRelPos(), 3);
    // The setters come after the checks of the parsed values because they overwrite them in the
    // same tree.
    text.setHeight(2.0);
    text.setBoxHeight(4.0);
    EXPECT_EQ(text.getHeight(), 2.0);
    EXPECT_EQ(text.getBoxHeight(), 4.0);
    EXPECT_EQ(m2dTextC::getClassName().toUtf8(), "TEXT");
}

TEST_F(m2dTextCTest, aMissingValueReadsAsZeroAndIsLeftBehindEmpty) {
    metaObjectC tree = parsed("TEXT(POINT(1 2))");
    m2dTextC text(tree.getNodeHandle(), 0);
    // It starts at 1 so that the 0 expected below proves the reader wrote it.
    int32_t found = 1;
    EXPECT_EQ(text.getHeight(&found), 0.0);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(text.getRelPos(), 0);
    mzComStringC content("x");
    EXPECT_TRUE(text.getText(content).isEmpty());
    // The empty children appear in the order of the calls above. ANGLE and the box sizes were not
    // read, so nothing was added for them.
    EXPECT_EQ(rendered(tree.getNodeHandle()), "TEXT(POINT(1 2) HEIGHT() TEXTRELPOS() TEXT())");
}

TEST_F(m2dTextCTest, scaleKeepsTheWidthFactorAcrossAUnitChange) {
    metaObjectC tree = parsed(kText);
    m2dTextC text(tree.getNodeHandle(), 0);
    // The call goes through a plain mBaseShape2dC view, yet the text's own scaling runs. Both
    // views share one node, so the results can be read through text.
    EXPECT_EQ(mBaseShape2dC(tree.getNodeHandle(), 0).scale(2.0), 1) << "reached by dispatch";
    EXPECT_EQ(text.getBoxHeight(), 10.0);
    EXPECT_EQ(text.getHeight(), 7.0);
    EXPECT_EQ(text.getBoxWidth(), 24.0);
    EXPECT_EQ(text.getPoint().getPoint(), vec2d(20, -8));
    // Lengths and positions are doubled, while the angle and the relative position are no lengths
    // and stay.
    EXPECT_EQ(text.getAngle(), 30.0);
    EXPECT_EQ(text.getRelPos(), 3);

    // The width factor a builder derives: box width / ((characters + 1) x height).
    metaObjectC note = parsed("TEXT(TEXT(\"AB\") HEIGHT(2) TEXTBW(12))");
    m2dTextC millimetres(note.getNodeHandle(), 0);
    // With two characters the factor is 12 / (3 x 2) = 2. Were the box width left out of the
    // scaling, the change to inches below would turn it into 50.8.
    EXPECT_DOUBLE_EQ(millimetres.getBoxWidth() / (3.0 * millimetres.getHeight()), 2.0);
    EXPECT_EQ(millimetres.scale(1.0 / 25.4), 1);
    EXPECT_DOUBLE_EQ(millimetres.getBoxWidth() / (3.0 * millimetres.getHeight()), 2.0)
        << "the same in inches";
}

TEST_F(m2dTextCTest, transformMovesThePointButDoesNotTurnTheText) {
    metaObjectC tree = parsed("TEXT(POINT(1 0) ANGLE(15) HEIGHT(2))");
    EXPECT_EQ(mBaseShape2dC(tree.getNodeHandle(), 0).transform(quarterTurn()), 1);
    // The quarter turn takes (1, 0) to (0, 1), but the angle stays 15 instead of becoming 105.
    // ANGLE and HEIGHT keep their integer text, so they were not rewritten at all.
    EXPECT_EQ(rendered(tree.getNodeHandle()), "TEXT(POINT(0.0 1.0) ANGLE(15) HEIGHT(2))");
}

TEST_F(m2dTextCTest, aPointOfTheWrongSizeScalesAndMovesAsTheOrigin) {
    metaObjectC scaled = parsed("TEXT(POINT(1 2 3))");
    EXPECT_EQ(m2dTextC(scaled.getNodeHandle(), 0).scale(2.0), 1);
    EXPECT_EQ(m2dTextC(scaled.getNodeHandle(), 0).getPoint().getPoint(), vec2d(0, 0));
    // The existing point is reused; a second one is not appended beside it.
    EXPECT_EQ(scaled.countChildrenByKey(text("POINT")), 1);

    metaObjectC moved = parsed("TEXT(POINT(1 2 3))");
    EXPECT_EQ(m2dTextC(moved.getNodeHandle(), 0).transform(translation3(10.0, 20.0)), 1);
    // The point counts as (0, 0) before the move, so the result is (10, 20) and not (11, 22).
    // Writing it back also drops the third coordinate.
    EXPECT_EQ(rendered(moved.getNodeHandle()), "TEXT(POINT(10.0 20.0))");
}

TEST_F(m2dTextCTest, aTextHasNoPointsNoBoxAndConvertsToNothing) {
    metaObjectC tree = parsed(kText);
    const std::string before = rendered(tree.getNodeHandle());
    mBaseShape2dC shape(tree.getNodeHandle(), 0);
    EXPECT_EQ(shape.getLength(), 0.0);
    mPointList2dT points;
    EXPECT_EQ(shape.appendPoints(points, 0.0), 0);
    EXPECT_TRUE(points.isEmpty());
    // The value 7 marks both corners, so the check below can tell that a refused call leaves its
    // output alone.
    vec2d min(7.0);
    vec2d max(7.0);
    EXPECT_EQ(shape.getBoundingBox(&min, &max), 0);
    EXPECT_EQ(shape.getStartEnd(&min, &max), 0);
    EXPECT_EQ(min, vec2d(7.0));
    EXPECT_EQ(shape.setStartEnd(vec2d(1, 1), vec2d(2, 2)), 0);
    EXPECT_EQ(shape.reverse(), 0);
    metaObjectC target = parsed("T()");
    EXPECT_EQ(shape.convertToLinesAndArcs(0.01, 1e-5, target), 0);
    EXPECT_EQ(rendered(target.getNodeHandle()), "T()");
    // None of the calls above may change the text, not even by adding an empty child as the value
    // readers do.
    EXPECT_EQ(rendered(tree.getNodeHandle()), before);
}

} // namespace
