// Tests of the document-type keywords: each kind's keyword, the root tests (exact and
// case-sensitive, name nodes only), and the node-name and text helpers.

#include "model/meta/metaDocumentKeywords.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::text;

using metaDocumentKeywordsTest = metaTreeTestC;

// One row ties a keyword's text to the function that returns it and to the root test that must
// accept it. A row added to the table is checked against all the others by the nested loops below.
struct kindS {
    const char* m_keyword;
    mzComStringC (*m_keywordOf)();
    bool (*m_isKind)(metaTreePtrT);
};

// clang-format off
const kindS kKinds[] = {
    {"DRAWING",  &drawingKeyword,       &isDrawing},
    {"FIGURE",   &figureKeyword,        &isFigure},
    {"ASSEMBLY", &assemblyKeyword,      &isAssembly},
    {"PART",     &partKeyword,          &isPart},
    {"PDOC",     &paramDocumentKeyword, &isParamDocument},
};
// clang-format on

TEST_F(metaDocumentKeywordsTest, eachKindHasItsKeywordAndItsRootTest) {
    for (const kindS& kind : kKinds) {
        EXPECT_EQ(kind.m_keywordOf().toUtf8(), kind.m_keyword);
        metaObjectC root = parsed(std::string(kind.m_keyword) + "(NAME(\"x\"))");
        for (const kindS& other : kKinds) {
            // Comparing the row addresses gives true only where both loops stand on the same row.
            // A PART root must therefore pass isPart and fail the other four tests.
            EXPECT_EQ(other.m_isKind(root.getNodeHandle()), &other == &kind)
                << kind.m_keyword << " tested as " << other.m_keyword;
        }
    }
}

TEST_F(metaDocumentKeywordsTest, onlyNamesWithTheExactKeywordQualify) {
    struct caseS {
        const char* m_text;
        bool m_isPart;
    };
    // PART with and without parentheses is a name node, while the quoted form is a text token.
    // PARTS is one letter longer and PAR one shorter, so a comparison of only the common prefix
    // would fail here.
    const caseS cases[] = {
        {"PART()", true},    {"PART", true},     {"Part()", false},
        {"\"PART\"", false}, {"PARTS()", false}, {"PAR()", false},
    };
    for (const caseS& c : cases) {
        metaObjectC root = parsed(c.m_text);
        EXPECT_EQ(isPart(root.getNodeHandle()), c.m_isPart) << c.m_text;
    }
    metaObjectC drawing = parsed("Drawing()");
    EXPECT_FALSE(isDrawing(drawing.getNodeHandle())) << "the comparison is case-sensitive";
    // Handle 0 stands for no node and is answered with false.
    EXPECT_FALSE(isPart(0));
}

TEST_F(metaDocumentKeywordsTest, nameAndTextHelpers) {
    // The root's tag and its text child read the same, so the empty name of the child shows that
    // nameOf does not take a token's text for a name.
    metaObjectC root = parsed("PART(\"PART\")");
    EXPECT_EQ(nameOf(root.getNodeHandle()).toUtf8(), "PART");
    EXPECT_EQ(nameOf(metaApi::getFirstChild(root.getNodeHandle())).toUtf8(), "");
    EXPECT_EQ(nameOf(0).toUtf8(), "");

    EXPECT_EQ(byteToText(255).toUtf8(), "255");
    EXPECT_EQ(byteToText(0).toUtf8(), "0");
    // Starting at 1 skips the match at 0. The result 3 counts from the beginning of the text;
    // counted from the starting point it would be 2.
    EXPECT_EQ(indexOf(text("ab-ab"), text("ab"), 1), 3);
    EXPECT_EQ(indexOf(text("ab-ab"), text("AB"), 0), -1) << "case-sensitive";
}

} // namespace
