// Tests of the figure document: rescaling to a new unit base (and the unit bases it refuses),
// the scale of everything a figure holds, its connection points, the conversion of its items and
// hatch loops into lines and arcs, and its blocks and group flag.

#include "model/m2d/m2dFigureC.h"

#include "model/m2d/m2dDimBaseC.h"
#include "model/m2d/m2dHatchLoopsC.h"
#include "model/m2d/m2dHatchesC.h"

#include "model/meta/metaObjectRefC.h"

#include "m2dDocTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace m2dDocTestSupport;

using m2dFigureCTest = metaTreeTestC;

TEST_F(m2dFigureCTest, setUnitBaseRescalesByTheOldOverTheNewUnitAndStoresIt) {
    const char* const figure = "FIGURE(INSERTPOINT(POINT(254 50.8) ROTATION(90)))";
    metaObjectC tree = parsed(figure);
    // The figure has no preferences, so its old unit counts as 1 and the factor is 1 / 25.4: (254,
    // 50.8) becomes (10, 2). The preferences block is created to hold the new unit.
    m2dDocumentC(tree.getNodeHandle(), 0).setUnitBase(25.4); // as the loaders reach it
    const metaTreePtrT root = tree.getNodeHandle();
    EXPECT_EQ(numberAt(root, "FIGUREPREFS/UNITBASE"), 25.4);
    EXPECT_TRUE(near(pointAt(root, "INSERTPOINT/POINT"), vec2d(10.0, 2.0)));
    // An angle has no unit of length, so the turn keeps its stored text.
    EXPECT_EQ(renderedAt(root, "INSERTPOINT/ROTATION"), "ROTATION(90)");

    // The table covers three outcomes. With an equal unit nothing is scaled, though reading a
    // missing UNITBASE leaves an empty one. With another valid unit the figure is scaled and the
    // unit stored: from 2 to 4 the factor is 0.5 and (3, 4) becomes (1.5, 2). The refused values
    // leave a figure without preferences as it was, so they are turned away before the preferences
    // are touched.
    struct caseS {
        const char* m_label;
        const char* m_text;
        double m_unitBase;
        const char* m_expected; // nullptr: unchanged
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // A rescaled figure also gains the blocks its scale reads.
    // clang-format off
    const caseS cases[] = {
        {"same unit",          "FIGURE(FIGUREPREFS(UNITBASE(1)) INSERTPOINT(POINT(3 4)))", 1.0, nullptr},
        {"no UNITBASE, set 1", "FIGURE(FIGUREPREFS() INSERTPOINT(POINT(3 4)))",            1.0,
                               "FIGURE(FIGUREPREFS(UNITBASE()) INSERTPOINT(POINT(3 4)))"},
        {"zero",               figure,                                                      0.0, nullptr},
        {"stored 2, set 4",    "FIGURE(FIGUREPREFS(UNITBASE(2)) INSERTPOINT(POINT(3 4)))", 4.0,
                               "FIGURE(FIGUREPREFS(UNITBASE(4.0)) INSERTPOINT(POINT(1.5 2.0)) "
                               "EXPLDIMS() DIMS() FIGURITEMS() CONNPOINTS2D())"},
        {"stored 0 is 1",      "FIGURE(FIGUREPREFS(UNITBASE(0)) INSERTPOINT(POINT(3 4)))", 2.0,
                               "FIGURE(FIGUREPREFS(UNITBASE(2.0)) INSERTPOINT(POINT(1.5 2.0)) "
                               "EXPLDIMS() DIMS() FIGURITEMS() CONNPOINTS2D())"},
        {"refused: NaN",       figure,                                                      nan, nullptr},
        {"refused: infinite",  figure,                                                      infinity, nullptr},
        {"refused: negative",  figure,                                                      -25.4, nullptr},
    };
    // clang-format on
    for (const caseS& c : cases) {
        metaObjectC document = parsed(c.m_text);
        // The text is taken before the call, since a row with nullptr is compared with the
        // figure's own earlier rendering.
        const std::string before = rendered(document.getNodeHandle());
        m2dFigureC(document.getNodeHandle(), 0).setUnitBase(c.m_unitBase);
        EXPECT_EQ(rendered(document.getNodeHandle()), c.m_expected ? c.m_expected : before)
            << c.m_label;
    }
}

// A figure holding one of everything that scales, with its hatch loop referencing the line.
const char* const kFullFigure =
    "FIGURE("
    "FIGURITEMS(SHAPEATTR(SHAPETYP(2)) LINE(POINT(1 2) POINT(3 4)) "
    "TEXT(TEXT(\"A\") POINT(1 1) HEIGHT(2) TEXTBH(3) TEXTBW(4))) "
    "EXPLDIMS(LINE(POINT(0 0) POINT(1 0))) "
    "DIMS(LINDIM(POINT(1 2) DIMARSZ(3.5) DIMFNTSZ(2.5) DIMREFS(DIMREF(POINT(4 0) DIMRAD(5))) "
    "EXPLDIMS(LINE(POINT(1 1) POINT(2 2)))) BAREDIM()) "
    "CONNPOINTS2D(CONNPOINT2D(POINT3D(1 2 3) VEC3D(0 1 0))) "
    "INSERTPOINT(POINT(5 6) ROTATION(30)) "
    "M2DHATCHES(M2DHATCH(M2DHATCHLINES(LINE(POINT(0 0) POINT(1 1))) M2DHATCHLOOPS(M2DHATCHLOOP("
    "M2DHATCHLOOPGEOM(CIRCLE(POINT(1 1) RAD(1))) M2DHATCHLOOPSHREFS(MOREF()))))))";

TEST_F(m2dFigureCTest, scaleReachesEveryLengthTheFigureHolds) {
    metaObjectC tree = parsed(kFullFigure);
    const metaTreePtrT root = tree.getNodeHandle();
    const metaTreePtrT reference =
        nodeAt(root, "M2DHATCHES/M2DHATCH/M2DHATCHLOOPS/M2DHATCHLOOP/M2DHATCHLOOPSHREFS/MOREF");
    // The reference is set before scaling and aimed at a node that scaling rewrites. The later
    // checks thus show two things: that its stored text is kept, and that the line is changed in
    // place instead of being replaced by a new node.
    metaObjectRefC(reference, 0).setTarget(nodeAt(root, "FIGURITEMS/LINE"));
    const std::string referenceBefore = rendered(reference);

    m2dFigureC(root, 0).scale(2.0);
    // Text carries three lengths besides its point, the height and the two box sizes, and they
    // must grow together or the text would no longer fit its box.
    EXPECT_EQ(renderedAt(root, "FIGURITEMS"),
              "FIGURITEMS(SHAPEATTR(SHAPETYP(2)) LINE(POINT(2.0 4.0) POINT(6.0 8.0)) "
              "TEXT(TEXT(\"A\") POINT(2.0 2.0) HEIGHT(4.0) TEXTBH(6.0) TEXTBW(8.0)))");
    EXPECT_EQ(renderedAt(root, "EXPLDIMS"), "EXPLDIMS(LINE(POINT(0.0 0.0) POINT(2.0 0.0)))");
    // Scaling goes through the dimensions into their references and drawn lines. BAREDIM gains the
    // two blocks that are visited but no sizes, so a missing size does not turn into a stored
    // zero.
    EXPECT_EQ(renderedAt(root, "DIMS"),
              "DIMS(LINDIM(POINT(2.0 4.0) DIMARSZ(7.0) DIMFNTSZ(5.0) "
              "DIMREFS(DIMREF(POINT(8.0 0.0) DIMRAD(10.0))) "
              "EXPLDIMS(LINE(POINT(2.0 2.0) POINT(4.0 4.0)))) BAREDIM(DIMREFS() EXPLDIMS()))");
    // The connection point scales in z too, from 3 to 6, while VEC3D is a direction and keeps its
    // length and its text.
    EXPECT_EQ(renderedAt(root, "CONNPOINTS2D"),
              "CONNPOINTS2D(CONNPOINT2D(POINT3D(2.0 4.0 6.0) VEC3D(0 1 0)))");
    // The insert point is a place and scales with the contents; otherwise the figure would grow
    // around its origin but sit at the old spot.
    EXPECT_EQ(renderedAt(root, "INSERTPOINT"), "INSERTPOINT(POINT(10.0 12.0) ROTATION(30))");
    // The hatch is checked in both of its parts, the lines that fill it and the loop geometry that
    // bounds it, since scaling one without the other would tear them apart.
    EXPECT_EQ(renderedAt(root, "M2DHATCHES/M2DHATCH/M2DHATCHLINES"),
              "M2DHATCHLINES(LINE(POINT(0.0 0.0) POINT(2.0 2.0)))");
    EXPECT_EQ(renderedAt(root, "M2DHATCHES/M2DHATCH/M2DHATCHLOOPS/M2DHATCHLOOP/M2DHATCHLOOPGEOM"),
              "M2DHATCHLOOPGEOM(CIRCLE(POINT(2.0 2.0) RAD(2.0)))");
    EXPECT_EQ(rendered(reference), referenceBefore) << "references name nodes, not places";
    EXPECT_EQ(metaObjectRefC(reference, 0).getTarget(), nodeAt(root, "FIGURITEMS/LINE"));
}

TEST_F(m2dFigureCTest, aFigureWithoutHatchesGetsNoneFromScaleOrConversion) {
    metaObjectC tree = parsed("FIGURE(FIGURITEMS(ELLIPSEARC(POINT(0 0) RAD1(2) RAD2(1) ANGLE(0) "
                              "ANGLE1(0) ANGLE2(90))))");
    m2dFigureC figure(tree.getNodeHandle(), 0);
    // Scaling runs first and the conversion after it on the same figure, so the check below covers
    // both. Other blocks do get created on the way; a missing hatch block is the exception.
    figure.scale(2.0);
    EXPECT_GT(figure.convertItemsToLinesAndArcs(0, keywordList({"ELLIPSEARC"})), 0);
    EXPECT_FALSE(figure.hasHatches());
    // The tree is asked directly as well, because nodeAt creates nothing and so does not depend on
    // hasHatches being right.
    EXPECT_EQ(nodeAt(tree.getNodeHandle(), "M2DHATCHES"), metaTreePtrT{0});
}

TEST_F(m2dFigureCTest, connectionPointsMoveAndTheirDirectionsOnlyTurn) {
    metaObjectC tree = parsed("CONNPOINTS2D(CONNPOINT2D(POINT3D(1 0 0) VEC3D(1 0 0)) "
                              "CONNPOINT2D(POINT3D(0 2 1) VEC3D(0 0 1)) CONNPOINT2D())");
    // Points are multiplied as row vectors: row 0 is where the x axis goes, (0, 1, 0), row 1 where
    // the y axis goes, (-1, 0, 0), and row 3 holds the move.
    mat4x4d matrix = mat4x4d::identity();
    matrix.m[0][0] = 0.0; // a quarter turn about z, then a move by (10, 20, 30)
    matrix.m[0][1] = 1.0;
    matrix.m[1][0] = -1.0;
    matrix.m[1][1] = 0.0;
    matrix.m[3][0] = 10.0;
    matrix.m[3][1] = 20.0;
    matrix.m[3][2] = 30.0;
    m2dConnectionsC connections(tree.getNodeHandle(), 0);
    ASSERT_EQ(connections.count(), 3);
    EXPECT_EQ(connections.transform(matrix), 1);
    // The point (0, 2, 1) turns to (-2, 0, 1) and moves to (8, 20, 31). Its direction (0, 0, 1)
    // lies on the axis of the turn and stays, and no direction picks up the move. The empty
    // CONNPOINT2D counts as zeros, so it gains the move itself as its point and a direction of
    // length 0.
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "CONNPOINTS2D(CONNPOINT2D(POINT3D(10.0 21.0 30.0) VEC3D(0.0 1.0 0.0)) "
              "CONNPOINT2D(POINT3D(8.0 20.0 31.0) VEC3D(0.0 0.0 1.0)) "
              "CONNPOINT2D(POINT3D(10.0 20.0 30.0) VEC3D(0.0 0.0 0.0)))");
    EXPECT_EQ(connections.getConnPoint(3).hasNode(), 0);
}

// A figure whose items hold an ellipse arc, and a hatch with two loops, the second without
// geometry; the references name the items.
const char* const kConvertedFigure =
    "FIGURE(FIGURITEMS(SHAPEATTR(SHAPETYP(1)) LINE(POINT(0 0) POINT(10 0)) "
    "ELLIPSEARC(POINT(0 0) RAD1(10) RAD2(5) ANGLE(0) ANGLE1(0) ANGLE2(90)) "
    "TEXT(TEXT(\"T\") POINT(1 1))) "
    "M2DHATCHES(M2DHATCH(M2DHATCHLINES(LINE(POINT(0 0) POINT(1 1))) M2DHATCHLOOPS("
    "M2DHATCHLOOP(M2DHATCHLOOPGEOM(ELLIPSEARC(POINT(0 0) RAD1(10) RAD2(5) ANGLE(0) ANGLE1(0) "
    "ANGLE2(90)) LINE(POINT(0 5) POINT(0 0))) M2DHATCHLOOPSHREFS(MOREF())) "
    "M2DHATCHLOOP(M2DHATCHLOOPSHREFS(MOREF()))))) NAME(\"F\"))";

TEST_F(m2dFigureCTest, nothingReplacedLeavesTheFigureAndItsLoopsAsTheyWere) {
    struct caseS {
        const char* m_label;
        int32_t m_mode;
        mShapeKeywordListT m_keywords;
    };
    // The rows give three ways to convert nothing: mode 0 converts what is listed and the list is
    // empty, mode 1 keeps what is listed and the list names each kind of item, and mode 2 does
    // nothing even though ELLIPSEARC is listed.
    const caseS cases[] = {
        {"mode 0, nothing listed", 0, keywordList({})},
        {"mode 1, everything listed", 1, keywordList({"SHAPEATTR", "LINE", "ELLIPSEARC", "TEXT"})},
        {"another mode", 2, keywordList({"ELLIPSEARC"})},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(kConvertedFigure);
        const std::string before = rendered(tree.getNodeHandle());
        EXPECT_EQ(
            m2dFigureC(tree.getNodeHandle(), 0).convertItemsToLinesAndArcs(c.m_mode, c.m_keywords),
            0)
            << c.m_label;
        // The full text must match, so the hatch references are still there and the second loop
        // has not gained a geometry block. Loops are rewritten just when something was replaced.
        EXPECT_EQ(rendered(tree.getNodeHandle()), before) << c.m_label;
    }
}

TEST_F(m2dFigureCTest, conversionReplacesTheItemsAndEveryLoopsGeometryAndDropsReferences) {
    metaObjectC tree = parsed(kConvertedFigure);
    const metaTreePtrT root = tree.getNodeHandle();
    // The hatch lines are noted beforehand, because the conversion rewrites the loops beside them
    // and must leave them alone.
    const std::string hatchLines = renderedAt(root, "M2DHATCHES/M2DHATCH/M2DHATCHLINES");

    const int32_t made = m2dFigureC(root, 0).convertItemsToLinesAndArcs(1, builderKeywords());
    ASSERT_GT(made, 0);
    // FIGURITEMS was the first child and NAME the last, so the new list is appended at the end and
    // not put back in its old place. Handles to the old list or its items should not be used after
    // this call.
    EXPECT_EQ(lastChildTag(root), "FIGURITEMS");
    const std::vector<writtenShapeS> items = shapesOf(nodeAt(root, "FIGURITEMS"));
    // The result counts the pieces made from the item list; the pieces made in the hatch loops are
    // not part of it, or the sum would not fit.
    ASSERT_EQ(items.size(), static_cast<size_t>(made) + 3) << "three items copied";
    EXPECT_EQ(items.front().m_tag, "SHAPEATTR");
    EXPECT_EQ(items[1].m_tag, "LINE");
    EXPECT_EQ(items.back().m_tag, "TEXT");
    // The pieces take the arc's place between LINE and TEXT. The first one begins at (10, 0), the
    // arc's point at angle 0, and the one just before TEXT ends at (0, 5), its point at 90
    // degrees.
    EXPECT_TRUE(near(items[2].m_points.front(), vec2d(10.0, 0.0), 1e-9));
    EXPECT_TRUE(near(items[items.size() - 2].m_points.back(), vec2d(0.0, 5.0), 1e-9));
    // The range leaves out the two copied items in front and the TEXT at the end, so it covers
    // exactly the new pieces.
    for (size_t i = 2; i + 1 < items.size(); ++i) {
        EXPECT_TRUE(items[i].m_tag == "ARC" || items[i].m_tag == "LINE") << items[i].m_tag;
    }

    const metaTreePtrT loops = nodeAt(root, "M2DHATCHES/M2DHATCH/M2DHATCHLOOPS");
    EXPECT_EQ(childTags(loops), "M2DHATCHLOOP M2DHATCHLOOP");
    for (int32_t j = 0; j < 2; ++j) {
        const metaTreePtrT loop = nodeAt(loops, "M2DHATCHLOOP#" + std::to_string(j));
        // The references are gone from both loops, because the items they named have been
        // replaced. From here on a loop is described by its geometry alone.
        EXPECT_EQ(childTags(loop), "M2DHATCHLOOPGEOM") << "loop " << j;
    }
    const std::vector<writtenShapeS> first =
        shapesOf(nodeAt(loops, "M2DHATCHLOOP#0/M2DHATCHLOOPGEOM"));
    ASSERT_GE(first.size(), 2u);
    EXPECT_NE(first.front().m_tag, "ELLIPSEARC");
    EXPECT_EQ(first.back().m_tag, "LINE") << "the listed line is copied";
    // The second loop had nothing but references, so it ends with an empty geometry block: the
    // shape it referred to is not copied into it.
    EXPECT_EQ(renderedAt(loops, "M2DHATCHLOOP#1/M2DHATCHLOOPGEOM"), "M2DHATCHLOOPGEOM()");
    EXPECT_EQ(renderedAt(root, "M2DHATCHES/M2DHATCH/M2DHATCHLINES"), hatchLines);
}

TEST_F(m2dFigureCTest, blocksTypeTestAndGroupFlag) {
    metaObjectC tree = parsed("FIGURE(NAME(\"F\"))");
    m2dFigureC figure(tree.getNodeHandle(), 0);
    EXPECT_TRUE(m2dFigureC::isFigure(figure.object()));
    EXPECT_FALSE(m2dFigureC::isFigure(metaObjectC()));
    EXPECT_EQ(m2dFigureC::typeKeyword(), text("FIGURE"));
    // Asking for a block creates it when it is missing, so these two reads change the tree, and
    // the child list below shows them in the order they were asked for.
    EXPECT_EQ(figure.getAttributes().object().typeName(), text("FGRATTR"));
    EXPECT_EQ(figure.getPreferences().typeName(), text("FIGUREPREFS"));
    EXPECT_EQ(childTags(tree.getNodeHandle()), "NAME FGRATTR FIGUREPREFS");

    metaObjectC foreign = parsed("LINE(POINT(0 0))");
    m2dDocumentC unregistered(foreign.getNodeHandle(), 0);
    // For a tag without a document class the same calls give views without node and add nothing,
    // so callers must expect an empty view.
    EXPECT_EQ(unregistered.getAttributes().object().hasNode(), 0);
    EXPECT_EQ(unregistered.getPreferences().hasNode(), 0);
    EXPECT_EQ(rendered(foreign.getNodeHandle()), "LINE(POINT(0 0))");

    struct caseS {
        const char* m_stored;
        bool m_group;
    };
    // The comparison is exact: lower case "yes" and an empty text both count as no group.
    const caseS cases[] = {{"YES", true}, {"yes", false}, {"NO", false}, {"", false}};
    for (const caseS& c : cases) {
        figure.setGroup(c.m_stored);
        EXPECT_EQ(figure.isGroup(), c.m_group) << c.m_stored;
    }
    // Any number other than 0 is stored as the text YES, so the 7 itself is lost and reading back
    // gives just yes or no.
    figure.setGroupFlag(7);
    EXPECT_EQ(figure.getGroup(), text("YES"));
    figure.setGroupFlag(0);
    EXPECT_EQ(renderedAt(tree.getNodeHandle(), "GROUP"), "GROUP(\"NO\")");
}

} // namespace
