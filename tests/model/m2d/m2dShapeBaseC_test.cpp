// Tests of the drawing shapes' classification and the item filter by classification (tokens up
// to the first empty one, contained exactly), of the shape attribute items (their values, their
// own classification, the exact keyword test) and of the drawing line, which is the family line.

#include "model/m2d/m2dShapeBaseC.h"

#include "model/m2d/m2dArcC.h"
#include "model/m2d/m2dCircleC.h"
#include "model/m2d/m2dEllipseArcC.h"
#include "model/m2d/m2dEllipseC.h"
#include "model/m2d/m2dLineC.h"
#include "model/m2d/m2dShapeAttrC.h"

#include "m2dTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace m2dTestSupport;

using m2dShapeBaseCTest = metaTreeTestC;

std::string classifiedLine(int32_t id, const char* classification) {
    // The classification goes between the quotes as it is, so it must not contain a quote itself.
    return "LINE(ID(" + std::to_string(id) +
           ") EXTATTRLIST(EXTATTRSTR(NAME(\"QTR_CLASSIFICATION\") "
           "VALUE(\"" +
           classification + "\"))))";
}

// The ID values of the items, in order.
std::vector<int32_t> idsOf(const metaObjectC& items) {
    std::vector<int32_t> ids;
    // Walking the siblings keeps the order of the list, so the comparison with the expected IDs
    // also notices items that the filter has reordered.
    for (metaTreePtrT child = metaApi::getFirstChild(items.getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        ids.push_back(static_cast<int32_t>(storedDouble(child, "ID")));
    }
    return ids;
}

TEST_F(m2dShapeBaseCTest, theFilterKeepsItemsByTheirClassification) {
    // The items cover each source of a classification: IDs 1 to 3 carry it as an extended
    // attribute, 5 as an attribute item's own child, while 4 has no attribute list and 6 an empty
    // one, so both count as unclassified.
    const std::string items =
        "ITEMS(" + classifiedLine(1, "xA") + " " + classifiedLine(2, "C") + " " +
        classifiedLine(3, "B") + " LINE(ID(4)) " +
        "SHAPEATTR(ID(5) CLASSIFICATION(\"A1\")) CIRCLE(ID(6) EXTATTRLIST()))";
    struct caseS {
        const char* m_filter;
        std::vector<int32_t> m_kept;
    };
    // A token matches anywhere inside the classification, so "A" keeps "xA" (1) and "A1" (5).
    // Reading stops at the first empty token: "A,,B" filters by "A" alone and loses 3, and ",A"
    // acts like the empty filter, which keeps just the unclassified 4 and 6. Case and blanks
    // count, so "a" and " A" keep nothing.
    const std::vector<caseS> cases = {
        {"A,B", {1, 3, 5}}, {"", {4, 6}}, {"A,,B", {1, 5}}, {",A", {4, 6}},
        {"A,", {1, 5}},     {"a", {}},    {" A", {}},       {"C", {2}},
    };
    for (const caseS& c : cases) {
        // The filter removes items from the tree it is given, so each case parses a fresh one.
        metaObjectC tree = parsed(items);
        filterByClassification(tree, text(c.m_filter));
        EXPECT_EQ(idsOf(tree), c.m_kept) << "filter \"" << c.m_filter << "\"";
    }
    metaObjectC empty = parsed("ITEMS()");
    filterByClassification(empty, text("A"));
    EXPECT_EQ(rendered(empty.getNodeHandle()), "ITEMS()");
}

TEST_F(m2dShapeBaseCTest, classificationComesFromTheRightPlace) {
    // The keyword of the node decides where to look. SHAPEATTR uses its own CLASSIFICATION child
    // and ignores the attribute list, even when the child is missing; other shapes use the
    // attribute list and ignore such a child. The attribute's name matches in any case, while the
    // keyword has to be written exactly.
    struct caseS {
        const char* m_label;
        const char* m_text;
        const char* m_classification;
    };
    // clang-format off
    const caseS cases[] = {
        {"attribute item: its own child",
         "SHAPEATTR(CLASSIFICATION(\"S\") EXTATTRLIST(EXTATTRSTR(NAME(\"QTR_CLASSIFICATION\") VALUE(\"E\"))))", "S"},
        {"attribute item without one", "SHAPEATTR(EXTATTRLIST(EXTATTRSTR(NAME(\"QTR_CLASSIFICATION\") VALUE(\"E\"))))", ""},
        {"shape: the attribute in any case",
         "ARC(EXTATTRLIST(EXTATTRSTR(NAME(\"qtr_Classification\") VALUE(\"K\"))))", "K"},
        {"shape: other attributes only", "ARC(EXTATTRLIST(EXTATTRSTR(NAME(\"OTHER\") VALUE(\"K\"))))", ""},
        {"shape without a list", "ARC(CLASSIFICATION(\"S\"))", ""},
        {"lower-case keyword is no attribute item", "shapeattr(CLASSIFICATION(\"S\"))", ""},
    };
    // clang-format on
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.m_text);
        // The string starts as "old" so that the cases expecting an empty result prove it is
        // cleared, not merely left alone.
        mzComStringC classification("old");
        EXPECT_EQ(m2dShapeBaseC(tree.getNodeHandle(), 0).getClassification(classification).toUtf8(),
                  c.m_classification)
            << c.m_label;
    }
    metaObjectC bare = parsed("LINE(POINT(0 0) POINT(1 1))");
    m2dShapeBaseC shape(bare.getNodeHandle(), 0);
    mzComStringC classification;
    // The order of the next checks matters. Reading the classification must leave the shape
    // without a list, and getExtAttrList() then appends one, so calling it earlier would hide a
    // list created by the reader.
    EXPECT_TRUE(shape.getClassification(classification).isEmpty());
    EXPECT_FALSE(shape.hasExtAttrList()) << "reading the classification creates no list";
    EXPECT_EQ(shape.getExtAttrList().count(), 0);
    EXPECT_TRUE(shape.hasExtAttrList()) << "the accessor appends it";
    // A shape without a node answers with an empty classification as well.
    EXPECT_TRUE(m2dShapeBaseC().getClassification(classification).isEmpty());
}

TEST_F(m2dShapeBaseCTest, attributeItemsReadTheirCodes) {
    metaObjectC tree = parsed("SHAPEATTR(SHAPETYP(2) SHAPEWIDTH(1) COSMETIC(1))");
    m2dShapeAttrC item(tree.getNodeHandle(), 0);
    // The optional out parameter tells a stored value from a missing one: here it becomes 1, and
    // for the bare item below it returns to 0 although the code itself reads as 0.
    int32_t found = 0;
    EXPECT_EQ(item.getShapeType(&found), 2);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(item.getShapeWidth(), 1);
    EXPECT_EQ(item.getCosmetic(), 1);

    metaObjectC bare = parsed("SHAPEATTR()");
    m2dShapeAttrC empty(bare.getNodeHandle(), 0);
    EXPECT_EQ(empty.getShapeType(&found), 0);
    EXPECT_EQ(found, 0);
    mzComStringC classification("old");
    EXPECT_TRUE(empty.getClassification(classification).isEmpty());
    // Readers leave an empty child behind for each value they missed, in the order of the calls.
    // The width and cosmetic codes were not read on this item, so they have no child.
    EXPECT_EQ(rendered(bare.getNodeHandle()), "SHAPEATTR(SHAPETYP() CLASSIFICATION())");
}

TEST_F(m2dShapeBaseCTest, isShapeAttrComparesTheKeywordExactly) {
    // The list holds the exact keyword, the same word in lower case, another shape and a plain
    // number, so each way of failing the test has its own position.
    metaObjectC tree = parsed("ITEMS(SHAPEATTR() shapeattr() LINE() 7)");
    EXPECT_TRUE(m2dShapeAttrC::isShapeAttr(tree.childAtPosition(0)));
    EXPECT_TRUE(m2dShapeAttrC::isShapeAttr(metaObjectC(tree.childAtPosition(0), 0)));
    EXPECT_FALSE(m2dShapeAttrC::isShapeAttr(tree.childAtPosition(1)));
    EXPECT_FALSE(m2dShapeAttrC::isShapeAttr(tree.childAtPosition(2)));
    EXPECT_FALSE(m2dShapeAttrC::isShapeAttr(tree.childAtPosition(3)));
    // Both overloads accept the absence of a node, as a zero handle or as an empty view, and
    // answer false.
    EXPECT_FALSE(m2dShapeAttrC::isShapeAttr(metaTreePtrT{0}));
    EXPECT_FALSE(m2dShapeAttrC::isShapeAttr(metaObjectC()));
    EXPECT_EQ(m2dShapeAttrC::keyword().toUtf8(), "SHAPEATTR");
}

TEST_F(m2dShapeBaseCTest, aDrawingLineIsTheFamilyLine) {
    metaObjectC tree = parsed("LINE(POINT(0 0) POINT(3 4) EXTATTRLIST(EXTATTRSTR("
                              "NAME(\"QTR_CLASSIFICATION\") VALUE(\"L\"))))");
    m2dLineC line(tree.getNodeHandle(), 0);
    // The points (0, 0) and (3, 4) give a length of exactly 5, so no tolerance is needed. The
    // family's length and the drawing part's classification are read through one object.
    EXPECT_EQ(line.getLength(), 5.0);
    mzComStringC classification;
    EXPECT_EQ(line.getClassification(classification).toUtf8(), "L");
    EXPECT_EQ(m2dLineC::keyword().toUtf8(), "LINE");

    metaObjectC hatchLine = parsed("LINE(POINT(1 1))");
    m2dLineC partial(hatchLine.getNodeHandle(), 0);
    // Index 1 is the second point, counted from zero. It is missing, so it reads as (0, 0) and an
    // empty POINT is appended to the line.
    EXPECT_EQ(getPoint2dAt(partial, 1).getPoint(), vec2d(0, 0));
    EXPECT_EQ(rendered(hatchLine.getNodeHandle()), "LINE(POINT(1 1) POINT())")
        << "the missing end is created";
}

// The drawing arcs, circles and ellipses are the family shapes seen as drawing shapes: the same
// samples, the same keyword, and the drawing part reads the same node.
template <class Drawing, class Family> void expectDrawingShapeIsFamilyShape(const char* text) {
    metaObjectC tree = parsed(text);
    // Both views are made on the same node without owning it, so any difference in the samples
    // would come from the classes and not from the data.
    Drawing drawing(tree.getNodeHandle(), 0);
    Family family(tree.getNodeHandle(), 0);
    mPointList2dT drawn;
    mPointList2dT sampled;
    // Asking for more than one point keeps the comparison below from passing on two empty lists.
    EXPECT_GT(drawing.appendPoints(drawn, 0.1), 1) << text;
    EXPECT_EQ(family.appendPoints(sampled, 0.1), static_cast<int32_t>(drawn.count())) << text;
    // The loop stops at the shorter list, because a differing count above is reported without
    // ending the function.
    for (uint64_t i = 0; i < drawn.count() && i < sampled.count(); ++i) {
        // The points are compared exactly, not within a tolerance, since both views should run the
        // same sampling.
        EXPECT_EQ(drawn.at(i), sampled.at(i)) << text << " point " << i;
    }
    EXPECT_EQ(Drawing::keyword(), Family::getClassName()) << text;
    // The cast selects the drawing part of the object and compiles only if the class derives from
    // m2dShapeBaseC.
    EXPECT_EQ(static_cast<m2dShapeBaseC&>(drawing).getNodeHandle(), tree.getNodeHandle()) << text;
}

TEST_F(m2dShapeBaseCTest, drawingArcsCirclesAndEllipsesAreTheFamilyShapes) {
    // Each drawing class is paired with its own family class; a wrong pairing would fail the
    // keyword comparison.
    expectDrawingShapeIsFamilyShape<m2dArcC, mBaseArc2dC>("ARC(POINT(1 0) POINT(0 1) POINT(-1 0))");
    expectDrawingShapeIsFamilyShape<m2dCircleC, mBaseCircle2dC>("CIRCLE(POINT(2 3) RAD(1.5))");
    expectDrawingShapeIsFamilyShape<m2dEllipseC, mBaseEllipse2dC>(
        "ELLIPSE(POINT(0 0) RAD1(3) RAD2(1) ANGLE(20))");
    expectDrawingShapeIsFamilyShape<m2dEllipseArcC, mBaseEllipseArc2dC>(
        "ELLIPSEARC(POINT(0 0) RAD1(3) RAD2(1) ANGLE(20) ANGLE1(10) ANGLE2(120))");
}

} // namespace
