// Tests of the list containers: children by position with found flags, the string list (reads,
// writes, case-sensitive search, padding and replacing all strings in order) and the typed list
// of child objects.

#include "model/meta/metaObjListContainerC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaTreeApi.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

using metaObjListContainerCTest = metaTreeTestC;

TEST_F(metaObjListContainerCTest, servesAllChildrenByPosition) {
    metaObjectC tree = parsed("L(A(0) \"s\" B 4)");
    metaObjListContainerC list(tree.getNodeHandle(), 0);
    EXPECT_EQ(list.count(), 4);
    int32_t found = -1;
    EXPECT_EQ(rendered(list.childAt(1, &found)), "\"s\"");
    EXPECT_EQ(found, 1);
    EXPECT_EQ(list.childAt(4, &found), 0u);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(rendered(list.first()), "A(0)");
    EXPECT_EQ(rendered(list.last()), "4");
    EXPECT_EQ(list.indexOf(list.last()), 3);
    EXPECT_EQ(list.indexOf(tree.getNodeHandle()), -1);

    EXPECT_EQ(list.tagAt(2, &found).toUtf8(), "B");
    EXPECT_EQ(found, 1);
    EXPECT_EQ(list.tagAt(1, &found).toUtf8(), "") << "a string has no tag";
    EXPECT_EQ(found, 0);
    list.setTagAt(0, text("Z"), &found);
    EXPECT_EQ(found, 1);
    list.setTagAt(9, text("Z"), &found);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "L(Z(0) \"s\" B 4)");

    const metaObjListContainerC none;
    EXPECT_EQ(none.count(), 0);
    EXPECT_EQ(none.first(), 0u);
    EXPECT_EQ(none.last(), 0u);
}

TEST_F(metaObjListContainerCTest, readsAndWritesStrings) {
    metaObjectC tree = parsed("L(\"alpha\" \"Beta\" 3 \"beta\")");
    metaObjListStrContainerC list(tree.getNodeHandle(), 0);
    int32_t found = -1;
    EXPECT_EQ(list.stringAt(1, &found).toUtf8(), "Beta");
    EXPECT_EQ(found, 1);
    EXPECT_EQ(list.stringAt(2, &found).toUtf8(), "") << "a number is no string";
    EXPECT_EQ(found, 0);
    EXPECT_EQ(list.stringAt(7, &found).toUtf8(), "");
    EXPECT_EQ(found, 0);

    EXPECT_EQ(list.indexOfString(text("beta")), 3) << "strings compare case-sensitively";
    EXPECT_EQ(list.indexOfString(text("BETA")), -1);

    list.setStringAt(0, text("a"), &found);
    EXPECT_EQ(found, 1);
    list.setStringAt(2, text("x"), &found);
    EXPECT_EQ(found, 0) << "the number stays";
    list.appendString(text("tail"));
    EXPECT_EQ(rendered(tree.getNodeHandle()), "L(\"a\" \"Beta\" 3 \"beta\" \"tail\")");

    const pageMemC<mzComStringC> all = list.allStrings();
    ASSERT_EQ(all.count(), 5u);
    EXPECT_EQ(all.at(2).toUtf8(), "");
    EXPECT_EQ(all.at(4).toUtf8(), "tail");
}

TEST_F(metaObjListContainerCTest, padsAndReplacesStringsInOrder) {
    metaObjectC tree = parsed("L(\"a\")");
    metaObjListStrContainerC list(tree.getNodeHandle(), 0);
    list.padStrings(3, text("-"));
    list.padStrings(2, text("never"));
    EXPECT_EQ(rendered(tree.getNodeHandle()), "L(\"a\" \"-\" \"-\")");

    pageMemC<mzComStringC> texts;
    for (const char* t : {"x", "y", "z", "w"}) {
        texts.append(text(t));
    }
    list.setStrings(texts);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "L(\"x\" \"y\" \"z\" \"w\")");
    EXPECT_EQ(list.count(), 4);

    metaObjListStrContainerC none;
    none.setStrings(texts);
    none.appendString(text("x"));
    none.padStrings(2, text("x"));
    EXPECT_EQ(none.count(), 0);
}

// A façade class for the typed list: any child, read as a plain façade.
class itemC : public metaObjectC {
public:
    itemC() = default;
    itemC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
};

TEST_F(metaObjListContainerCTest, typedListsViewTheirChildren) {
    metaObjectC tree = parsed("L(A(1) B(2))");
    metaObjListObjectCommonBaseTemplateC<itemC> list(tree.getNodeHandle(), 0);
    EXPECT_EQ(list.count(), 2);
    const itemC second = list.at(1);
    EXPECT_EQ(second.typeName().toUtf8(), "B");
    EXPECT_FALSE(second.owns());
    EXPECT_EQ(list.indexOf(second), 1);
    EXPECT_EQ(list.at(2).hasNode(), 0);

    const itemC added = list.appendNew(text("C"));
    EXPECT_EQ(list.indexOf(added), 2);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "L(A(1) B(2) C())");
}

} // namespace
