// Tests of the classification of a document's attribute block: the text parsed into the list
// once and attached, the writers that keep text and list equal (also when a new text does not
// parse), and untrusted texts that give the empty list and attach nothing.

#include "model/m2d/mDocumentAttrC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

// An attribute block whose text holds one scheme "qtr" with one membership.
const char* const kBlockWithText =
    R"x(ATTR(CLASSIFICATIONINFO("DOCCLASSIFYLIST(DOCCLASSIFYINFO(NAME(\"qtr\") DOCCLASSIFYIDLIST(DOCCLASSIFYIDINFO(CLASSID(\"QTRPHYPROP\")))))")))x";

int32_t countOf(metaObjectC& owner, const char* key) {
    return owner.countChildrenByKey(text(key));
}

using mDocumentAttrCTest = metaTreeTestC;

TEST_F(mDocumentAttrCTest, theTextIsParsedOnceAndAttachedAsTheLastChild) {
    metaObjectC tree = parsed(kBlockWithText);
    mDocumentAttrC block(tree.getNodeHandle(), 0);
    const mDocClassifyListC first = block.getClassifyList();
    ASSERT_NE(first.hasNode(), 0);
    EXPECT_EQ(first.getNodeHandle(), block.childAtPosition(1)) << "the last child";
    EXPECT_EQ(mDocClassifyListC(first).getByName(text("qtr")).getIdList().idInfoCount(), 1);
    // A text changed behind the writers' back is not parsed again: the child is the list.
    metaObjStrC(block.childByName("CLASSIFICATIONINFO"), 0).setString(text("DOCCLASSIFYLIST()"));
    EXPECT_EQ(block.getClassifyList().getNodeHandle(), first.getNodeHandle());
    EXPECT_EQ(countOf(block, "DOCCLASSIFYLIST"), 1);
}

TEST_F(mDocumentAttrCTest, anEmptyTextGivesAnEmptyListUntilATextIsSet) {
    metaObjectC tree = parsed("ATTR()");
    mDocumentAttrC block(tree.getNodeHandle(), 0);
    EXPECT_EQ(block.getClassifyList().hasNode(), 0);
    EXPECT_EQ(block.getClassifyList().count(), 0);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "ATTR(CLASSIFICATIONINFO())")
        << "only the text's child is left behind";
    block.setClassificationInfo(text("DOCCLASSIFYLIST(DOCCLASSIFYINFO(NAME(\"qtr\")))"));
    EXPECT_EQ(countOf(block, "DOCCLASSIFYLIST"), 0) << "setting the text attaches nothing";
    mDocClassifyListC list = block.getClassifyList();
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(countOf(block, "DOCCLASSIFYLIST"), 1);
}

TEST_F(mDocumentAttrCTest, aListWrittenWithoutTheChildIsOnlyTextThatParsesBackEqual) {
    metaObjectC tree = parsed("ATTR()");
    mDocumentAttrC block(tree.getNodeHandle(), 0);
    mDocClassifyListC list = mDocClassifyListC::create(1);
    mDocClassifyInfoC info = list.add();
    info.setName(text("qtr"));
    mDocClassifyIdInfoC idInfo = info.getIdList().add();
    idInfo.setClassId(text("QTRPHYPROP"));
    mDocClassifyVarInfoC variable = idInfo.getVarList().add();
    variable.setVarName(text("QTRMASSEXACT"));
    variable.setValue(text("1.25 \"kg\""));
    block.setClassifyList(list);
    EXPECT_EQ(countOf(block, "DOCCLASSIFYLIST"), 0);
    const metaObjectC readBack = metaObjectC::loadFromString(block.getClassificationInfo(), 1, 1);
    EXPECT_EQ(readBack.compareWith(list, 1), 0) << block.getClassificationInfo().toUtf8();
}

TEST_F(mDocumentAttrCTest, theWritersKeepAnAttachedListEqualToTheText) {
    metaObjectC tree = parsed(kBlockWithText);
    mDocumentAttrC block(tree.getNodeHandle(), 0);
    const metaTreePtrT child = block.getClassifyList().getNodeHandle();
    block.setClassificationInfo(text("DOCCLASSIFYLIST(DOCCLASSIFYINFO(NAME(\"a\")) "
                                     "DOCCLASSIFYINFO(NAME(\"b\")))"));
    EXPECT_EQ(block.getClassifyList().getNodeHandle(), child) << "the same child, new content";
    EXPECT_EQ(block.getClassifyList().count(), 2);
    mDocClassifyListC replacement = mDocClassifyListC::create(1);
    replacement.add().setName(text("c"));
    block.setClassifyList(replacement);
    EXPECT_EQ(block.getClassifyList().count(), 1);
    EXPECT_EQ(block.getClassifyList().getInfoAt(0).getName().toUtf8(), "c");
    const metaObjectC fromText = metaObjectC::loadFromString(block.getClassificationInfo(), 1, 1);
    EXPECT_EQ(fromText.compareWith(mDocClassifyListC(child, 0), 1), 0);
}

TEST_F(mDocumentAttrCTest, aTextThatDoesNotParseRemovesTheStaleList) {
    const char* const texts[] = {"DOCCLASSIFYLIST(", ""};
    for (const char* newText : texts) {
        metaObjectC tree = parsed(kBlockWithText);
        mDocumentAttrC block(tree.getNodeHandle(), 0);
        ASSERT_EQ(block.getClassifyList().count(), 1);
        block.setClassificationInfo(text(newText));
        EXPECT_EQ(countOf(block, "DOCCLASSIFYLIST"), 0) << "'" << newText << "'";
        EXPECT_EQ(block.getClassifyList().count(), 0) << "'" << newText << "'";
        EXPECT_EQ(block.getClassificationInfo().toUtf8(), newText);
    }
}

TEST_F(mDocumentAttrCTest, writingAListWithoutNodeRemovesTheStaleList) {
    metaObjectC tree = parsed(kBlockWithText);
    mDocumentAttrC block(tree.getNodeHandle(), 0);
    ASSERT_EQ(block.getClassifyList().count(), 1);
    block.setClassifyList(mDocClassifyListC());
    EXPECT_EQ(countOf(block, "DOCCLASSIFYLIST"), 0);
    EXPECT_EQ(block.getClassificationInfo().toUtf8(), "");
    EXPECT_EQ(block.getClassifyList().count(), 0);
}

TEST_F(mDocumentAttrCTest, untrustedTextsGiveTheEmptyListAndAttachNothing) {
    const std::string deep = std::string("DOCCLASSIFYLIST(") + [] {
        std::string nested;
        for (int32_t i = 0; i < 10001; ++i) {
            nested += "A(";
        }
        return nested + std::string(10002, ')');
    }();
    struct caseS {
        const char* label;
        std::string text;
    };
    const caseS cases[] = {
        {"nesting past the service's limit", deep},
        {"not closed", "DOCCLASSIFYLIST(DOCCLASSIFYINFO(NAME(\"qtr\"))"},
        {"no tree at all", ")))((("},
        {"an unterminated string", "DOCCLASSIFYLIST(NAME(\"qtr))"},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed("ATTR()");
        mDocumentAttrC block(tree.getNodeHandle(), 0);
        block.setClassificationInfo(text(c.text));
        EXPECT_EQ(block.getClassifyList().hasNode(), 0) << c.label;
        EXPECT_EQ(countOf(block, "DOCCLASSIFYLIST"), 0) << c.label;
        EXPECT_EQ(block.childCount(), 1) << c.label << ": only the text";
    }
}

TEST_F(mDocumentAttrCTest, onlyAListRootIsAttachedAndOnlyTheFirstNodeOfTheText) {
    metaObjectC tree = parsed("ATTR()");
    mDocumentAttrC block(tree.getNodeHandle(), 0);
    block.setClassificationInfo(text("OTHER(DOCCLASSIFYINFO(NAME(\"qtr\")))"));
    for (int32_t read = 0; read < 2; ++read) {
        mDocClassifyListC list = block.getClassifyList();
        EXPECT_EQ(list.count(), 1) << "read as a list";
        EXPECT_EQ(block.childCount(), 1) << "read " << read << ": nothing attached";
    }
    block.setClassificationInfo(text("DOCCLASSIFYLIST() EXTRA() MORE()"));
    EXPECT_NE(block.getClassifyList().hasNode(), 0);
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "ATTR(CLASSIFICATIONINFO(\"DOCCLASSIFYLIST() EXTRA() MORE()\") DOCCLASSIFYLIST())");
}

TEST_F(mDocumentAttrCTest, aBlockWithoutNodeReadsEmptyAndWritesNothing) {
    mDocumentAttrC block;
    EXPECT_EQ(block.getClassificationInfo().toUtf8(), "");
    block.setClassificationInfo(text("DOCCLASSIFYLIST()"));
    block.setClassifyList(mDocClassifyListC::create(1));
    EXPECT_EQ(block.getClassifyList().hasNode(), 0);
}

} // namespace
