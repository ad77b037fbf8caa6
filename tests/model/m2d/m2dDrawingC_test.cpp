// Tests of the drawing document: rescaling its figures and dimensions to a new unit base, the
// walk over its documents, the box over its figures, the sum of its figures' conversions, the
// foreign children of its figure list that it leaves alone, and the merge of collinear lines
// within each figure.

#include "model/m2d/m2dDrawingC.h"

#include "model/m2d/m2dDimBaseC.h"

#include "m2dDocTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace m2dDocTestSupport;

using m2dDrawingCTest = metaTreeTestC;

// The drawing's unit and the figure's own unit differ on purpose, so the results tell which of the
// two the rescaling used.
const char* const kInches =
    "DRAWING(DRAWINGPREFS(UNITBASE(25.4)) "
    "DRAWINGITEMS(FIGURE(FIGUREPREFS(UNITBASE(2)) INSERTPOINT(POINT(1 0.5)) "
    "FIGURITEMS(LINE(POINT(0 0) POINT(1 1))))) "
    "EXPLDIMS(LINE(POINT(0 0) POINT(0 1))) DIMS(D(POINT(1 1))))";

TEST_F(m2dDrawingCTest, setUnitBaseScalesFiguresAndDimensionsAndKeepsTheFiguresPreferences) {
    metaObjectC tree = parsed(kInches);
    const metaTreePtrT root = tree.getNodeHandle();
    // Called through the base class, so the call also has to find the drawing's class by the tag
    // of the node.
    m2dDocumentC(root, 0).setUnitBase(1.0);
    EXPECT_EQ(numberAt(root, "DRAWINGPREFS/UNITBASE"), 1.0);
    // The figure's 2 is neither used nor updated. Reading UNITBASE(2) instead of UNITBASE(2.0)
    // also shows that it was not written again.
    EXPECT_EQ(renderedAt(root, "DRAWINGITEMS/FIGURE/FIGUREPREFS"), "FIGUREPREFS(UNITBASE(2))");
    // The factor is the drawing's old unit over the new one, 25.4 / 1, so (1, 0.5) becomes (25.4,
    // 12.7). With the figure's own unit it would have been 2 / 1 and the point (2, 1).
    EXPECT_TRUE(near(pointAt(root, "DRAWINGITEMS/FIGURE/INSERTPOINT/POINT"), vec2d(25.4, 12.7)));
    EXPECT_TRUE(
        near(pointAt(root, "DRAWINGITEMS/FIGURE/FIGURITEMS/LINE/POINT#1"), vec2d(25.4, 25.4)));
    EXPECT_TRUE(near(pointAt(root, "EXPLDIMS/LINE/POINT#1"), vec2d(0.0, 25.4)));
    EXPECT_TRUE(near(pointAt(root, "DIMS/D/POINT"), vec2d(25.4, 25.4)));

    // These are the values that cannot serve as a divisor or a unit. A refused one must leave the
    // whole drawing alone, the stored unit included, or the lengths and their unit would no longer
    // agree.
    const double refused[] = {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()};
    for (const double unitBase : refused) {
        metaObjectC drawing = parsed(kInches);
        m2dDrawingC(drawing.getNodeHandle(), 0).setUnitBase(unitBase);
        // The expected text comes from a fresh parse of the same source and not from the source
        // itself, so differences in how the text is written out do not count.
        EXPECT_EQ(rendered(drawing.getNodeHandle()), rendered(parsed(kInches).getNodeHandle()))
            << unitBase;
    }
}

TEST_F(m2dDrawingCTest, collectDocumentsGivesTheDrawingThenItsFigures) {
    // The LINE between the figures is there to be skipped: a child of the list counts by its tag,
    // not by its place.
    metaObjectC tree = parsed("DRAWING(DRAWINGITEMS(FIGURE(NAME(\"F1\")) LINE() "
                              "FIGURE(NAME(\"F2\"))))");
    const metaTreePtrT root = tree.getNodeHandle();
    const metaTreePtrT expected[] = {root, nodeAt(root, "DRAWINGITEMS/FIGURE#0"),
                                     nodeAt(root, "DRAWINGITEMS/FIGURE#1")};
    m2dDrawingC drawing(root, 0);
    m2dDocumentC plain(root, 0);
    // The same walk is taken twice, directly on the drawing class and through the base class,
    // which has to find that class by the tag. Both must give the same nodes in the same order.
    for (const pageMemC<metaTreePtrT>& documents :
         {drawing.collectDocuments(), plain.collectDocuments()}) {
        // The count is asserted before the entries are read, so a short list ends the test instead
        // of being read past its end.
        ASSERT_EQ(documents.count(), 3u);
        for (uint64_t i = 0; i < 3; ++i) {
            EXPECT_EQ(documents.at(i), expected[i]) << i;
        }
    }

    metaObjectC empty = parsed("DRAWING()");
    // A drawing without a figure list still gives itself, whereas a view without node gives an
    // empty list.
    const pageMemC<metaTreePtrT> alone = m2dDrawingC(empty.getNodeHandle(), 0).collectDocuments();
    ASSERT_EQ(alone.count(), 1u);
    EXPECT_EQ(alone.at(0), empty.getNodeHandle());
    EXPECT_EQ(m2dDocumentC().collectDocuments().count(), 0u);
}

TEST_F(m2dDrawingCTest, theBoxCoversTheFiguresInTheirOwnCoordinates) {
    // The insert points and the turn would move both boxes far away if they were applied, and
    // FOREIGN holds a line larger than the figures together, so either mistake would change the
    // corners.
    metaObjectC tree = parsed(
        "DRAWING(DRAWINGITEMS("
        "FIGURE(INSERTPOINT(POINT(100 100)) FIGURITEMS(LINE(POINT(0 0) POINT(10 5)))) "
        "FIGURE(INSERTPOINT(POINT(-50 7) ROTATION(45)) FIGURITEMS(LINE(POINT(-3 2) POINT(4 8)))) "
        "FIGURE() "
        "FOREIGN(FIGURITEMS(LINE(POINT(-100 -100) POINT(100 100))))))");
    const std::string foreign = renderedAt(tree.getNodeHandle(), "DRAWINGITEMS/FOREIGN");
    vec2d lower(7.0, 7.0);
    vec2d upper(7.0, 7.0);
    EXPECT_EQ(m2dDocumentC(tree.getNodeHandle(), 0).getBoundingBox(&lower, &upper), 1);
    // Each corner mixes both figures: x = -3 comes from the second and y = 0 from the first, and
    // above it x = 10 comes from the first and y = 8 from the second. The empty FIGURE adds
    // nothing.
    EXPECT_EQ(lower, vec2d(-3.0, 0.0));
    EXPECT_EQ(upper, vec2d(10.0, 8.0));
    EXPECT_EQ(renderedAt(tree.getNodeHandle(), "DRAWINGITEMS/FOREIGN"), foreign);

    metaObjectC bare = parsed("DRAWING(DRAWINGITEMS(FIGURE()))");
    // When the class finds nothing to cover it returns 0 but has already written its start values,
    // a box whose lower corner lies above its upper one. Callers must check the result before they
    // use the corners.
    EXPECT_EQ(m2dDrawingC(bare.getNodeHandle(), 0).getBoundingBox(&lower, &upper), 0);
    EXPECT_EQ(lower, vec2d(1e10, 1e10));
    EXPECT_EQ(upper, vec2d(-1e10, -1e10));

    metaObjectC line = parsed("LINE(POINT(0 0) POINT(1 1))");
    lower = vec2d(7.0, 7.0);
    upper = vec2d(7.0, 7.0);
    // A tag without a document class also returns 0, but here the corners keep what the caller put
    // in. The two failures differ just in this.
    EXPECT_EQ(m2dDocumentC(line.getNodeHandle(), 0).getBoundingBox(&lower, &upper), 0);
    EXPECT_EQ(lower, vec2d(7.0, 7.0));
    EXPECT_EQ(upper, vec2d(7.0, 7.0));
}

TEST_F(m2dDrawingCTest, scaleLeavesForeignChildrenOfTheFigureListAlone) {
    metaObjectC tree = parsed("DRAWING(DRAWINGITEMS(FIGURE(INSERTPOINT(POINT(1 2))) "
                              "NOTE(POINT(1 2))))");
    m2dDrawingC(tree.getNodeHandle(), 0).scale(2.0);
    // NOTE has the same POINT as the figure's insert point and keeps it as written. The figure
    // also gains the empty blocks that its scale visits, but no hatch block.
    EXPECT_EQ(renderedAt(tree.getNodeHandle(), "DRAWINGITEMS"),
              "DRAWINGITEMS(FIGURE(INSERTPOINT(POINT(2.0 4.0)) EXPLDIMS() DIMS() FIGURITEMS() "
              "CONNPOINTS2D()) NOTE(POINT(1 2)))");
}

TEST_F(m2dDrawingCTest, conversionSumsOverTheFiguresAndAddsNothingForOtherKinds) {
    const char* const arc = "ELLIPSEARC(POINT(0 0) RAD1(2) RAD2(1) ANGLE(0) ANGLE1(0) ANGLE2(90))";
    const std::string figure = std::string("FIGURE(FIGURITEMS(") + arc + "))";
    // In mode 0 the list names the shapes to convert, the reverse of mode 1, where it names those
    // to keep.
    const mShapeKeywordListT keywords = keywordList({"ELLIPSEARC"});
    metaObjectC single = parsed(figure);
    // The number of pieces is measured on a single figure instead of being written down, so the
    // test does not depend on how finely the arc is split. It must be above 0, or the comparison
    // with twice its value would prove nothing.
    const int32_t one =
        m2dFigureC(single.getNodeHandle(), 0).convertItemsToLinesAndArcs(0, keywords);
    ASSERT_GT(one, 0);

    // WHATEVER holds the same arc in the same kind of list, so it would add to the sum if the
    // drawing went by content instead of by tag.
    const std::string foreign = std::string("WHATEVER(FIGURITEMS(") + arc + "))";
    metaObjectC tree =
        parsed("DRAWING(DRAWINGITEMS(" + figure + " " + foreign + " " + figure + "))");
    EXPECT_EQ(m2dDocumentC(tree.getNodeHandle(), 0).convertItemsToLinesAndArcs(0, keywords),
              2 * one);
    EXPECT_EQ(renderedAt(tree.getNodeHandle(), "DRAWINGITEMS/WHATEVER"),
              rendered(parsed(foreign).getNodeHandle()));

    metaObjectC empty = parsed("DRAWING()");
    EXPECT_EQ(m2dDrawingC(empty.getNodeHandle(), 0).convertItemsToLinesAndArcs(0, keywords), 0);
}

// The lines left in the items of the first figure, as "(x0,y0)-(x1,y1)" joined by blanks.
std::string linesOf(metaTreePtrT figure) {
    std::string lines;
    // Walking the shapes in stored order lets the expected strings fix which line was changed and
    // which one stayed, not just the set of lines.
    for (const writtenShapeS& shape : shapesOf(nodeAt(figure, "FIGURITEMS"))) {
        if (shape.m_tag != "LINE") {
            continue;
        }
        std::ostringstream line;
        // A stream prints six significant digits by default and drops trailing zeros, so 20.0
        // appears as 20 and 0.5 as 0.5, which is how the table writes them.
        line << "(" << shape.m_points[0].x << "," << shape.m_points[0].y << ")-("
             << shape.m_points[1].x << "," << shape.m_points[1].y << ")";
        lines += (lines.empty() ? "" : " ") + line.str();
    }
    return lines;
}

TEST_F(m2dDrawingCTest, mergeCollinearLinesJoinsOverlappingLinesOfTypeTwo) {
    // In the items A1 and A2 stand for a SHAPEATTR of type 1 or 2, which applies to the lines
    // after it. In the row "reversed, before" the first and third line join to (-2,0)-(10,0),
    // while the second, which just touches that result at (-2,0), stays. Lines under separate A2
    // markers stay apart although they overlap, and a line without length is neither merged nor
    // removed.
    struct caseS {
        const char* m_label;
        const char* m_items;
        const char* m_lines;
    };
    // clang-format off
    const caseS cases[] = {
        {"overlap",      "A2 LINE(POINT(0 0) POINT(10 0)) LINE(POINT(5 0) POINT(20 0))",   "(0,0)-(20,0)"},
        {"touching",     "A2 LINE(POINT(0 0) POINT(10 0)) LINE(POINT(10 0) POINT(20 0))",  "(0,0)-(20,0)"},
        {"reversed, before", "A2 LINE(POINT(0 0) POINT(10 0)) LINE(POINT(-2 0) POINT(-5 0)) "
                             "LINE(POINT(-2 0) POINT(3 0))",                                "(-2,0)-(10,0) (-2,0)-(-5,0)"},
        {"gap",          "A2 LINE(POINT(0 0) POINT(10 0)) LINE(POINT(11 0) POINT(20 0))",  "(0,0)-(10,0) (11,0)-(20,0)"},
        {"offset",       "A2 LINE(POINT(0 0) POINT(10 0)) LINE(POINT(2 0.5) POINT(8 0.5))", "(0,0)-(10,0) (2,0.5)-(8,0.5)"},
        {"not type 2",   "A1 LINE(POINT(0 0) POINT(10 0)) LINE(POINT(5 0) POINT(20 0))",   "(0,0)-(10,0) (5,0)-(20,0)"},
        {"before any",   "LINE(POINT(0 0) POINT(10 0)) LINE(POINT(5 0) POINT(20 0))",      "(0,0)-(10,0) (5,0)-(20,0)"},
        {"only A collected", "A2 LINE(POINT(0 0) POINT(10 0)) A2 LINE(POINT(5 0) POINT(20 0)) "
                             "A1 LINE(POINT(1 0) POINT(30 0))",                             "(0,0)-(10,0) (5,0)-(20,0) (1,0)-(30,0)"},
        {"no length",    "A2 LINE(POINT(3 0) POINT(3 0)) LINE(POINT(0 0) POINT(10 0))",    "(3,0)-(3,0) (0,0)-(10,0)"},
        {"no length, second", "A2 LINE(POINT(0 0) POINT(10 0)) LINE(POINT(3 0) POINT(3 0))", "(0,0)-(10,0) (3,0)-(3,0)"},
    };
    // clang-format on
    for (const caseS& c : cases) {
        std::string items = c.m_items;
        for (const char* code : {"1", "2"}) {
            const std::string marker = std::string("A") + code;
            // The search starts from the front after each replacement. This ends because the
            // inserted text holds neither A1 nor A2.
            for (size_t at = items.find(marker); at != std::string::npos; at = items.find(marker)) {
                // The 2 is the length of the marker; the inserted text closes both of its
                // brackets, so the following LINE is a sibling and not a child of the SHAPEATTR.
                items.replace(at, 2, std::string("SHAPEATTR(SHAPETYP(") + code + "))");
            }
        }
        metaObjectC tree = parsed("DRAWING(DRAWINGITEMS(FIGURE(FIGURITEMS(" + items + "))))");
        m2dDrawingC(tree.getNodeHandle(), 0).mergeCollinearLines();
        EXPECT_EQ(linesOf(nodeAt(tree.getNodeHandle(), "DRAWINGITEMS/FIGURE")), c.m_lines)
            << c.m_label;
    }
}

TEST_F(m2dDrawingCTest, linesOfDifferentFiguresAreNeverMerged) {
    // Stored alike, but the second figure sits elsewhere and turned on the sheet.
    metaObjectC tree =
        parsed("DRAWING(DRAWINGITEMS("
               "FIGURE(FIGURITEMS(SHAPEATTR(SHAPETYP(2)) LINE(POINT(0 0) POINT(10 0)))) "
               "FIGURE(INSERTPOINT(POINT(50 50) ROTATION(90)) "
               "FIGURITEMS(SHAPEATTR(SHAPETYP(2)) LINE(POINT(5 0) POINT(20 0))))))");
    m2dDrawingC(tree.getNodeHandle(), 0).mergeCollinearLines();
    const metaTreePtrT root = tree.getNodeHandle();
    EXPECT_EQ(linesOf(nodeAt(root, "DRAWINGITEMS/FIGURE#0")), "(0,0)-(10,0)");
    EXPECT_EQ(linesOf(nodeAt(root, "DRAWINGITEMS/FIGURE#1")), "(5,0)-(20,0)");
}

} // namespace
