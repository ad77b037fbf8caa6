// Tests of the typed leaf values: reads with their found flags, the integer read's truncation
// and saturation, writes that create, overwrite or leave a token alone, the token-node forms,
// the keyword-property pattern, and the per-thread found cell.

#include "model/meta/metaObjStrC.h"

#include "model/meta/metaTreeApi.h"

#include "kivoCoreTestAccess.h"
#include "metaTestSupport.h"
#include "runtime/com/mzComVariantArrayC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

namespace {

using metaTestSupport::liveNodes;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

using metaObjStrCTest = metaTreeTestC;

// A value node V over the given token text.
metaObjectC valueNode(const std::string& token) {
    return parsed("V(" + token + ")");
}

TEST_F(metaObjStrCTest, getIntTruncatesTowardZeroAndSaturates) {
    struct caseS {
        const char* m_token;
        int32_t m_value;
        int32_t m_found;
    };
    const int32_t max = std::numeric_limits<int32_t>::max();
    const int32_t min = std::numeric_limits<int32_t>::min();
    const caseS cases[] = {
        {"2.9", 2, 1},
        {"-2.9", -2, 1},
        {"7", 7, 1},
        {"1e12", max, 1},
        {"-1e12", min, 1},
        {"2147483647.9", max, 1},
        {"-2147483648.9", min, 1},
        {"\"5\"", 0, 0},
        {"FIVE", 0, 0},
        {"", 0, 0},
    };
    for (const caseS& c : cases) {
        metaObjectC node = valueNode(c.m_token);
        int32_t found = -1;
        EXPECT_EQ(metaObjIntC(node.getNodeHandle(), 0).getInt(&found), c.m_value) << c.m_token;
        EXPECT_EQ(found, c.m_found) << c.m_token;
    }

    // NaN cannot be written as text; a token holding it reads as 0, not found.
    metaObjectC node = valueNode("0.5");
    metaApi::setDouble(metaApi::getFirstChild(node.getNodeHandle()), std::nan(""));
    int32_t found = -1;
    EXPECT_EQ(metaObjIntC(node.getNodeHandle(), 0).getInt(&found), 0);
    EXPECT_EQ(found, 0);
}

TEST_F(metaObjStrCTest, readsEachKindAndReportsMismatches) {
    metaObjectC tree = parsed("R(S(\"text\") N(2.5) I(3) K(EXTRUDE) E())");
    const auto child = [&](const char* tag) { return tree.childNamedAt(text(tag)); };
    int32_t found = -1;
    EXPECT_EQ(metaObjStrC(child("S"), 0).getString(&found).toUtf8(), "text");
    EXPECT_EQ(found, 1);
    EXPECT_EQ(metaObjDoubleC(child("N"), 0).getDouble(&found), 2.5);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(metaObjDoubleC(child("I"), 0).getDouble(&found), 3.0) << "integers read as doubles";
    EXPECT_EQ(metaObjKeyC(child("K"), 0).getName(&found).toUtf8(), "EXTRUDE");
    EXPECT_EQ(found, 1);

    EXPECT_EQ(metaObjStrC(child("N"), 0).getString(&found).toUtf8(), "");
    EXPECT_EQ(found, 0);
    EXPECT_EQ(metaObjDoubleC(child("S"), 0).getDouble(&found), 0.0);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(metaObjKeyC(child("E"), 0).getName(&found).toUtf8(), "");
    EXPECT_EQ(found, 0);
    EXPECT_EQ(metaObjStrC().getString(&found).toUtf8(), "") << "a façade without node";
    EXPECT_EQ(found, 0);

    (void)metaObjDoubleC(child("N"), 0).getDouble();
    EXPECT_EQ(metaValueValid, 1) << "without a flag the read writes metaValueValid";
    (void)metaObjDoubleC(child("S"), 0).getDouble();
    EXPECT_EQ(metaValueValid, 0);
}

TEST_F(metaObjStrCTest, writesCreateATokenThenOverwriteIt) {
    metaObjectC node = parsed("V()");
    metaObjStrC value(node.getNodeHandle(), 0);
    value.setString(text("first"));
    EXPECT_EQ(rendered(node.getNodeHandle()), "V(\"first\")");
    value.setString("sec\xe4nd"); // 8-bit text is Latin-1
    EXPECT_EQ(rendered(node.getNodeHandle()), "V(\"sec\u00e4nd\")") << "overwritten, not added";

    const int64_t live = liveNodes();
    metaObjIntC(node.getNodeHandle(), 0).setInt(5);
    metaObjDoubleC(node.getNodeHandle(), 0).setDouble(1.5);
    metaObjKeyC(node.getNodeHandle(), 0).setName(text("K"));
    EXPECT_EQ(rendered(node.getNodeHandle()), "V(\"sec\u00e4nd\")") << "another kind stays";
    EXPECT_EQ(liveNodes(), live);
    int32_t found = -1;
    EXPECT_EQ(metaObjIntC(node.getNodeHandle(), 0).getInt(&found), 0);
    EXPECT_EQ(found, 0);

    metaObjectC numbers = parsed("R(N(1) D() K())");
    const metaTreePtrT n = numbers.childNamedAt(text("N"));
    metaObjIntC(n, 0).setInt(9);
    EXPECT_EQ(rendered(n), "N(9)");
    metaObjDoubleC(n, 0).setDouble(0.25);
    EXPECT_EQ(rendered(n), "N(0.25)");
    const metaTreePtrT d = numbers.childNamedAt(text("D"));
    metaObjDoubleC(d, 0).setDouble(-3.0);
    EXPECT_EQ(metaObjDoubleC(d, 0).getDouble(), -3.0);
    const metaTreePtrT k = numbers.childNamedAt(text("K"));
    metaObjKeyC(k, 0).setName(text("A"));
    metaObjKeyC(k, 0).setName(text("B"));
    EXPECT_EQ(rendered(numbers.getNodeHandle()), "R(N(0.25) D(-3.0) K(B))");

    metaObjStrC().setString(text("nowhere")); // a façade without node writes nothing
}

// Variant tokens map to the runtime's variants: numbers, booleans and texts keep their kind and
// value; a date and a currency read as doubles.
TEST_F(metaObjStrCTest, variantTokensReadAsVariants) {
    struct caseS {
        const char* m_token;
        mzVariantKindE m_kind;
        const char* m_value;
    };
    // clang-format off
    const caseS cases[] = {
        {"<i4 -7>",         mzVariantKindE::Int,    "-7"},
        {"<i8 9007199254740993>", mzVariantKindE::Int64, "9007199254740993"},
        {"<r8 1.5>",        mzVariantKindE::Double, "1.5"},
        {"<bool 1>",        mzVariantKindE::Bool,   "true"},
        {"<str \"x \xc3\xa4\">", mzVariantKindE::String, "x \xc3\xa4"},
        {"<cy 12.5>",       mzVariantKindE::Double, "12.5"},
        {"<date 45292.5>",  mzVariantKindE::Double, "45292.5"},
        {"<empty>",         mzVariantKindE::Empty,  ""},
        {"<null>",          mzVariantKindE::Empty,  ""},
    };
    // clang-format on
    for (const caseS& c : cases) {
        metaObjectC node = valueNode(c.m_token);
        int32_t found = -1;
        const mzComVariantC value = metaObjVariantC(node.getNodeHandle(), 0).getVariant(&found);
        EXPECT_EQ(found, 1) << c.m_token;
        EXPECT_EQ(value.kind(), static_cast<int32_t>(c.m_kind)) << c.m_token;
        EXPECT_EQ(value.valueText().toUtf8(), c.m_value) << c.m_token;
    }
    int32_t found = -1;
    metaObjectC text5 = valueNode("\"5\"");
    EXPECT_TRUE(metaObjVariantC(text5.getNodeHandle(), 0).getVariant(&found).isEmpty());
    EXPECT_EQ(found, 0) << "a string token is no variant token";
}

TEST_F(metaObjStrCTest, variantWritesFollowTheValueRule) {
    metaObjectC node = parsed("V()");
    metaObjVariantC value(node.getNodeHandle(), 0);
    EXPECT_EQ(value.setVariant(mzComVariantC(5)), 0U);
    EXPECT_EQ(rendered(node.getNodeHandle()), "V(<i4 5>)") << "a token made in front";
    EXPECT_EQ(value.setVariant(mzComVariantC("t")), 0U);
    EXPECT_EQ(rendered(node.getNodeHandle()), "V(<str \"t\">)") << "overwritten, not added";
    EXPECT_EQ(value.setVariant(mzComVariantC(int64_t(1) << 40)), 0U);
    EXPECT_EQ(rendered(node.getNodeHandle()), "V(<i8 1099511627776>)");

    {
        kivoCoreTestAccess::logLevelGuardC level("quentar.codetrack", 40000);
        kivoCoreTestAccess::logCaptureC capture;
        EXPECT_EQ(value.setVariant(mzComVariantC(mzComVariantArrayC())), 0U);
        EXPECT_EQ(rendered(node.getNodeHandle()), "V(<empty>)") << "a tree holds no arrays";
        ASSERT_EQ(capture.texts().size(), 1U);
        EXPECT_EQ(capture.texts()[0], "a meta tree holds no array value: the variant token is "
                                      "set empty");
    }

    metaObjectC stringValue = valueNode("\"s\"");
    EXPECT_EQ(metaObjVariantC(stringValue.getNodeHandle(), 0).setVariant(mzComVariantC(1)), 1U)
        << "nothing written onto a token of another kind";
    EXPECT_EQ(rendered(stringValue.getNodeHandle()), "V(\"s\")");
    EXPECT_EQ(metaObjVariantC().setVariant(mzComVariantC(1)), 0U) << "a façade without node";
}

TEST_F(metaObjStrCTest, onlyTheFirstChildCounts) {
    metaObjectC node = parsed("V(\"one\" \"two\")");
    metaObjStrC value(node.getNodeHandle(), 0);
    EXPECT_EQ(value.getString().toUtf8(), "one");
    value.setString(text("uno"));
    EXPECT_EQ(rendered(node.getNodeHandle()), "V(\"uno\" \"two\")");

    metaObjectC mixed = parsed("V(X 4)");
    int32_t found = -1;
    EXPECT_EQ(metaObjIntC(mixed.getNodeHandle(), 0).getInt(&found), 0) << "the 4 is second";
    EXPECT_EQ(found, 0);
}

TEST_F(metaObjStrCTest, tokenNodeFormsWorkOnTheirOwnNode) {
    metaObjectC list = parsed("L(\"s\" 2.75 7)");
    const metaTreePtrT s = metaApi::getFirstChild(list.getNodeHandle());
    const metaTreePtrT d = metaApi::getNext(s);
    const metaTreePtrT i = metaApi::getNext(d);
    int32_t found = -1;
    EXPECT_EQ(metaObjStrNodeC(s, 0).getString(&found).toUtf8(), "s");
    EXPECT_EQ(found, 1);
    EXPECT_EQ(metaObjDoubleNodeC(d, 0).getDouble(&found), 2.75);
    EXPECT_EQ(metaObjIntNodeC(d, 0).getInt(&found), 2);
    EXPECT_EQ(metaObjIntNodeC(s, 0).getInt(&found), 0);
    EXPECT_EQ(found, 0);

    metaObjIntNodeC(s, 0).setInt(5);
    metaObjStrNodeC(i, 0).setString(text("x"));
    metaObjDoubleNodeC(s, 0).setDouble(1.0);
    EXPECT_EQ(rendered(list.getNodeHandle()), "L(\"s\" 2.75 7)") << "other kinds are left alone";
    metaObjIntNodeC(i, 0).setInt(8);
    metaObjDoubleNodeC(d, 0).setDouble(0.5);
    metaObjStrNodeC(s, 0).setString(text("t"));
    EXPECT_EQ(rendered(list.getNodeHandle()), "L(\"t\" 0.5 8)");

    metaObjectC empty = parsed("E()");
    metaObjStrNodeC(empty.getNodeHandle(), 0).setString(text("never"));
    EXPECT_EQ(rendered(empty.getNodeHandle()), "E()") << "token forms never create a token";
}

TEST_F(metaObjStrCTest, readingAMissingPropertyLeavesAnEmptyKeywordChild) {
    metaObjectC owner = parsed("DATA(NAME(\"blob\"))");
    int32_t found = -1;
    EXPECT_EQ(metaObjIntC(owner.childByName("SIZE"), 0).getInt(&found), 0);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(rendered(owner.getNodeHandle()), "DATA(NAME(\"blob\") SIZE())");

    metaObjIntC(owner.childByName("SIZE"), 0).setInt(12);
    EXPECT_EQ(metaObjIntC(owner.childByName("SIZE"), 0).getInt(&found), 12);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(metaObjStrC(owner.childByName("NAME"), 0).getString().toUtf8(), "blob");
    EXPECT_EQ(rendered(owner.getNodeHandle()), "DATA(NAME(\"blob\") SIZE(12))");
}

TEST_F(metaObjStrCTest, theFoundCellIsPerThread) {
    metaObjectC node = valueNode("1");
    (void)metaObjIntC(node.getNodeHandle(), 0).getInt();
    ASSERT_EQ(metaValueValid, 1);
    int32_t otherSaw = -1;
    std::thread other([&] {
        (void)metaObjIntC().getInt();
        otherSaw = metaValueValid;
    });
    other.join();
    EXPECT_EQ(otherSaw, 0);
    EXPECT_EQ(metaValueValid, 1) << "another thread's read leaves this thread's flag alone";
}

} // namespace
