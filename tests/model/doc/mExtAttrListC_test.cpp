// Tests of the extended attributes: the value as text by the attribute's kind, lookup by name,
// the per-language lists with their fallbacks, and the variable-text parser.

#include "model/doc/mExtAttrBaseC.h"
#include "model/doc/mExtAttrLanguageListC.h"
#include "model/doc/mExtAttrListC.h"
#include "model/doc/mExtAttrVarC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

// Shortens the comparisons below, which are made on plain strings.
std::string utf8(const mzComStringC& value) {
    return value.toUtf8();
}

using mExtAttrBaseCTest = metaTreeTestC;

TEST_F(mExtAttrBaseCTest, valueStringFollowsTheKindOfTheNode) {
    // The tag decides how VALUE is read. EXTATTRSTR and EXTATTRVAR expect a text and give "" for a
    // number; EXTATTRVAL expects a number and gives "0" for a text. Another tag gives "" even if
    // its VALUE is a text. Numbers are rounded, not cut, so two thirds ends in 7; 100 has no
    // decimals and 1e20 takes an exponent.
    struct caseS {
        const char* attribute;
        const char* value;
    };
    // clang-format off
    const caseS cases[] = {
        {"EXTATTRSTR(NAME(\"C\") VALUE(\"red\"))",     "red"},
        {"EXTATTRVAR(NAME(\"D\") VALUE(\"10\"))",      "10"},
        {"EXTATTRVAL(NAME(\"M\") VALUE(2.5))",         "2.5"},
        {"EXTATTRVAL(NAME(\"M\") VALUE(0.1))",         "0.1"},
        {"EXTATTRVAL(NAME(\"M\") VALUE(100))",         "100"},
        {"EXTATTRVAL(NAME(\"M\") VALUE(0.33333333333333333))", "0.33333333333333"},
        {"EXTATTRVAL(NAME(\"M\") VALUE(0.66666666666666667))", "0.66666666666667"},
        {"EXTATTRVAL(NAME(\"M\") VALUE(1e20))",        "1e+20"},
        {"EXTATTRVAL(NAME(\"M\") VALUE(\"2.5\"))",     "0"},
        {"EXTATTRSTR(NAME(\"C\") VALUE(7))",           ""},
        {"EXTATTRLIST(NAME(\"L\") VALUE(\"x\"))",      ""},
    };
    // clang-format on
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.attribute);
        EXPECT_EQ(utf8(mExtAttrBaseC(tree.getNodeHandle(), 0).valueString()), c.value)
            << c.attribute;
    }
    EXPECT_EQ(utf8(mExtAttrBaseC().valueString()), "") << "a view without node";
}

TEST_F(mExtAttrBaseCTest, aNumberWithoutValueReadsZeroAndGainsAnEmptyValue) {
    metaObjectC tree = parsed("EXTATTRVAL(NAME(\"M\"))");
    // A missing number is shown as "0", not as an empty text, so the text alone can't tell it from
    // a stored 0.
    EXPECT_EQ(utf8(mExtAttrBaseC(tree.getNodeHandle(), 0).valueString()), "0");
    EXPECT_EQ(rendered(tree.getNodeHandle()), "EXTATTRVAL(NAME(\"M\") VALUE())");
    // The flag starts at 1 so that the 0 below proves the call wrote it. The empty VALUE left by
    // the first read doesn't count as a value found.
    int32_t found = 1;
    EXPECT_EQ(mExtAttrBaseC(tree.getNodeHandle(), 0).getValue(&found), 0.0);
    EXPECT_EQ(found, 0);
}

using mExtAttrListCTest = metaTreeTestC;

TEST_F(mExtAttrListCTest, findByNameIgnoresCaseAndTakesTheFirst) {
    // The first attribute has no NAME, so the search has to pass it before it reaches the two that
    // match "Color".
    metaObjectC tree = parsed("EXTATTRLIST(EXTATTRVAL(VALUE(1)) EXTATTRSTR(NAME(\"COLOR\") "
                              "VALUE(\"red\")) EXTATTRSTR(NAME(\"color\") VALUE(\"blue\")))");
    const mExtAttrListC list(tree.getNodeHandle(), 0);
    mExtAttrBaseC found = list.findByName(text("Color"));
    ASSERT_NE(found.hasNode(), 0);
    EXPECT_EQ(utf8(found.valueString()), "red");
    // The result is only a view into the list, so dropping it doesn't release the attribute.
    EXPECT_EQ(found.owns(), false);
    EXPECT_EQ(list.findByName(text("SIZE")).hasNode(), 0);
    EXPECT_EQ(mExtAttrListC().findByName(text("COLOR")).hasNode(), 0);
    EXPECT_EQ(rendered(list.childAt(0)), "EXTATTRVAL(VALUE(1) NAME())")
        << "an attribute passed without NAME gains an empty one";
}

// Every list holds a different value, so the text found names the list it came from. X is in the
// "en" pair, Y in the "default" pair, and all three names are in the owner's list.
TEST_F(mExtAttrListCTest, languageAttributesFallBackToDefaultThenToTheOwnList) {
    const char* const owner =
        "PART(EXTATTRLIST(EXTATTRSTR(NAME(\"X\") VALUE(\"own\")) EXTATTRSTR(NAME(\"Y\") "
        "VALUE(\"own\")) EXTATTRSTR(NAME(\"Z\") VALUE(\"own\")))"
        " EXTLANGATTR(PAIR(ATTRLANGIDENT(\"en\") EXTATTRLIST(EXTATTRSTR(NAME(\"X\") "
        "VALUE(\"en\"))))"
        " PAIR(ATTRLANGIDENT(\"default\") EXTATTRLIST(EXTATTRSTR(NAME(\"Y\") "
        "VALUE(\"default\"))))))";
    // With useDefault, "en" and "Z" pass the "en" pair and the default pair and end at the owner's
    // list. Without it, only the pair of the language counts: "de" and "X" find nothing, although
    // the owner's list has an X.
    struct caseS {
        const char* language;
        const char* name;
        bool useDefault;
        const char* value; // "-" for no attribute
    };
    // clang-format off
    const caseS cases[] = {
        {"en", "x", true,  "en"},
        {"en", "Y", true,  "default"},
        {"en", "Z", true,  "own"},
        {"de", "X", true,  "own"},
        {"de", "Y", true,  "default"},
        {"de", "Q", true,  "-"},
        {"de", "X", false, "-"},
        {"en", "Y", false, "-"},
    };
    // clang-format on
    for (const caseS& c : cases) {
        // The tree is parsed anew for each row, so nodes appended by one lookup can't affect the
        // next.
        metaObjectC tree = parsed(owner);
        const mExtAttrBaseC attribute =
            getLanguageAttribute(tree, text(c.language), text(c.name), c.useDefault);
        const std::string label = std::string(c.language) + " " + c.name;
        // The mark "-" keeps a missing attribute apart from one whose value is an empty text.
        if (std::string(c.value) == "-") {
            EXPECT_EQ(attribute.hasNode(), 0) << label;
        } else {
            EXPECT_EQ(utf8(mExtAttrBaseC(attribute).valueString()), c.value) << label;
        }
    }
}

TEST_F(mExtAttrListCTest, languageListsChooseThePairThenDefaultThenTheOwnList) {
    // The tree has neither a "default" pair nor a list of the owner's own, so each step of the
    // fallback can be seen.
    metaObjectC tree = parsed("PART(EXTLANGATTR(PAIR(ATTRLANGIDENT(\"en\") EXTATTRLIST(A))))");
    EXPECT_EQ(rendered(getLanguageAttributeList(tree, text("en"), false).getNodeHandle()),
              "EXTATTRLIST(A)");
    // With the fallback off, an unknown language gives a view without node.
    EXPECT_EQ(getLanguageAttributeList(tree, text("de"), false).hasNode(), 0);
    const mExtAttrListC own = getLanguageAttributeList(tree, text("de"), true);
    // The owner's list didn't exist before the call, so equal handles show that the call appended
    // it to the owner itself.
    EXPECT_EQ(own.getNodeHandle(), tree.childNamedAt(text("EXTATTRLIST")))
        << "no default pair: the owner's own list, appended";
}

TEST_F(mExtAttrListCTest, variableTextsAddVariablesForNewNames) {
    // A variable counts only once its closing brace is read, so "{A=1" adds nothing, and an
    // escaped brace doesn't close it. Text between the braces is skipped, while an empty name or
    // value is accepted. Variables in front of the header's end, like M in the last row, are not
    // added.
    struct caseS {
        const char* label;
        const char* variables;
        const char* list; // the list after the call
    };
    // clang-format off
    const caseS cases[] = {
        {"two variables, escaped brace", "{A=1}{B=x\\}y}",
         "EXTATTRLIST(EXTATTRVAR(NAME(\"A\") VALUE(\"1\")) EXTATTRVAR(NAME(\"B\") VALUE(\"x\\\\}y\")))"},
        {"truncated", "{A=1", "EXTATTRLIST()"},
        {"truncated name", "{A", "EXTATTRLIST()"},
        {"text between", "x{A=}y{=2}", "EXTATTRLIST(EXTATTRVAR(NAME(\"A\") VALUE(\"\")) EXTATTRVAR(NAME(\"\") VALUE(\"2\")))"},
        {"after a header", "ab},005xxxxx{A=1}", "EXTATTRLIST(EXTATTRVAR(NAME(\"A\") VALUE(\"1\")))"},
        {"header of 000", "{M=Bolt}\",000{C=3}", "EXTATTRLIST(EXTATTRVAR(NAME(\"C\") VALUE(\"3\")))"},
    };
    // clang-format on
    for (const caseS& c : cases) {
        metaObjectC tree = parsed("EXTATTRLIST()");
        mExtAttrListC list(tree.getNodeHandle(), 0);
        // The result is 0 for truncated texts too, so it doesn't tell whether a variable was
        // added.
        EXPECT_EQ(list.addVariablesFromText(text(c.variables)), 0) << c.label;
        EXPECT_EQ(rendered(tree.getNodeHandle()), c.list) << c.label;
    }
}

// Names compare without case, so "{a=2}" leaves A at 1. The check also covers variables added
// earlier by the same text: "{B=3}" is added and then keeps "{b=4}" out.
TEST_F(mExtAttrListCTest, existingNamesKeepTheirValues) {
    metaObjectC tree = parsed("EXTATTRLIST()");
    mExtAttrListC list(tree.getNodeHandle(), 0);
    (void)list.addVariablesFromText(text("{A=1}"));
    (void)list.addVariablesFromText(text("{a=2}{B=3}{b=4}"));
    EXPECT_EQ(
        rendered(tree.getNodeHandle()),
        "EXTATTRLIST(EXTATTRVAR(NAME(\"A\") VALUE(\"1\")) EXTATTRVAR(NAME(\"B\") VALUE(\"3\")))");
}

// Where a number follows the delimiter, the start is the delimiter's position plus 5 (its two
// characters and three for the number) plus that number. In "ab},005xxxxx{A=1}" this is 2 + 5 + 5
// = 12.
TEST(variablesStart, theHeaderEndsAtTheFirstDelimiter) {
    // The first delimiter counts, of either form: in the row starting with x it is the quote and
    // comma at 1, whose number reads as 1, giving 1 + 5 + 1 = 7. The result stays within the text:
    // 999 ends at the length 7, and -99 ends at 0. A negative number moves the start back, so -05
    // gives 2 + 5 - 5 = 2.
    struct caseS {
        const char* text;
        int32_t start;
    };
    // clang-format off
    const caseS cases[] = {
        {"{A=1}",               0},
        {"ab},005xxxxx{A=1}",   12},
        {"{M=Bolt}\",000{A=1}", 13},
        {"ab},xyz{A=1}",        5},
        {"x\",1},002ab{A=1}",   7},
        {"ab},999",             7},
        {"ab},-05{A=1}",        2},
        {"},-99",               0},
    };
    // clang-format on
    for (const caseS& c : cases) {
        // A text without delimiter has no header, so its variables start at 0.
        EXPECT_EQ(variablesStart(text(c.text)), c.start) << c.text;
    }
}

// In the first text the header ends at 13, behind the M field. In the second it ends at 10,
// exactly where the M field begins, so that field is an ordinary variable and the result is empty.
// A field that is never closed gives an empty text as well.
TEST(extractMValue, readsTheMFieldOfTheHeaderOnly) {
    EXPECT_EQ(utf8(extractMValue(text("{M=Bolt}\",000{A=1}"))), "Bolt");
    EXPECT_EQ(utf8(extractMValue(text("{A=1}\",000{M=Bolt}"))), "");
    EXPECT_EQ(utf8(extractMValue(text("{M=Bolt"))), "");
    EXPECT_EQ(utf8(extractMValue(text(""))), "");
}

} // namespace
