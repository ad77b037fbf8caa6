// The constant factory over the catalogue's object: constant answers read leniently (0 with a
// warning line for one that is no number), failed constant calls that throw, strict lists with
// converting element reads, and the stubs of a native factory.

#include "proxies/cadConstantFactoryVBSC.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kivocat/TestControl.h"
#include "proxyTestObjects.h"

namespace proxiesTest {
namespace {

using KivoCadProxies::cadConstantFactoryC;
using KivoCadProxies::cadConstantFactoryVBSC;

using constants = proxiesFixtureC;

// Builds a new wrapper on every call, so a forced answer or a removed catalogue object set up
// beforehand is in effect for it.
ProxyPtrT<cadConstantFactoryC> factory() {
    return ProxyPtrT<cadConstantFactoryC>(new cadConstantFactoryVBSC);
}

// The lenient reading covers answers that did arrive but are no number. They give 0, and the log
// line is the only sign that separates this from a constant whose value is 0.
TEST_F(constants, constantsReadLenientlyAndWarnWhenTheyFallBackToZero) {
    struct caseS {
        const char* m_label;
        std::optional<kivocat::variantC> m_answer; // none: the catalogue's own
        const char16_t* m_name;
        int32_t m_number;
        bool m_warned;
    };
    const caseS cases[] = {
        {"a known name", std::nullopt, u"FILEINFO", 512, false},
        {"a number as text", kivocat::variantC(u"42"), u"CAD", 42, false},
        {"a text that is no number", kivocat::variantC(u"many"), u"CAD", 0, true},
        {"an empty answer", kivocat::variantC(), u"CAD", 0, true},
    };
    for (const caseS& c : cases) {
        // A forced answer would last into the next case, so the state is reset and the catalogue
        // installed again before each one.
        kivocat::testctl::reset();
        ASSERT_EQ(kivocat::testctl::install({VORMNX_CATALOGUE_DATA, "", u"vormnx"}), "");
        if (c.m_answer) {
            kivocat::testctl::answer(u"iface.cadconstantfactory", u"GetAttributeClassConstant",
                                     *c.m_answer);
        }
        // The log keeps the lines of earlier cases, so only the growth is compared: one new line
        // for a case that falls back, none for the others.
        const size_t before = linesAt(10000).size();
        EXPECT_EQ(factory()->GetAttributeClassConstant(mzComStringC(c.m_name)), c.m_number)
            << c.m_label;
        const std::vector<std::string> lines = linesAt(10000);
        ASSERT_EQ(lines.size() - before, c.m_warned ? 1U : 0U) << c.m_label;
        if (c.m_warned) {
            // The warning has to name the constant in quotes, so that a reader of the log can find
            // the failing lookup.
            EXPECT_NE(lines.back().find("'" + utf8(mzComStringC(c.m_name)) + "'"),
                      std::string::npos)
                << c.m_label << ": " << lines.back();
        }
    }
}

TEST_F(constants, listsKeepOrderWithConvertingElementReads) {
    EXPECT_EQ(textsOf(factory()->GetModelTypes()),
              (std::vector<std::string>{"INVALID", "UNKNOWN", "PART", "ASSEMBLY", "DRAWING"}));
    kivocat::testctl::answer(u"iface.cadconstantfactory", u"GetFeatureStates",
                             kivocat::variantC(std::vector<kivocat::variantC>{
                                 kivocat::variantC(int32_t(3)), kivocat::variantC(u"B"),
                                 kivocat::variantC(std::vector<kivocat::variantC>{})}));
    EXPECT_EQ(textsOf(factory()->GetFeatureStates()), (std::vector<std::string>{"3", "B", ""}));
    // Lists are strict as a whole and lenient in their elements. A single text in place of the
    // list throws, while the nested list above only turned into an empty text.
    kivocat::testctl::answer(u"iface.cadconstantfactory", u"GetModelTypes",
                             kivocat::variantC(u"PART"));
    EXPECT_THROW((void)factory()->GetModelTypes(), mzComPtrT<mzIException>);
}

TEST_F(constants, withoutTheCatalogueObjectListsAndConstantsFailAsCallsOnNothing) {
    kivocat::testctl::absent(u"iface.cadconstantfactory");
    // Building the wrapper without its object does not fail. The error comes with the first call,
    // so a caller can test getScriptObject beforehand.
    const ProxyPtrT<cadConstantFactoryC> missing = factory();
    EXPECT_FALSE(missing->getScriptObject().isValid());
    const struct {
        const char* label;
        std::function<void()> call;
    } cases[] = {
        {"a list", [&] { (void)missing->GetAttributeTypes(); }},
        {"a constant", [&] { (void)missing->GetModelTypeConstant(mzComStringC("PART")); }},
    };
    for (const auto& c : cases) {
        const size_t before = linesAt(10000).size();
        try {
            c.call();
            ADD_FAILURE() << c.label << ": no error";
        } catch (const mzComPtrT<mzIException>& error) {
            EXPECT_EQ(describe(error), "Invoke|Call on NULL object") << c.label;
        }
        // No new line means that the failed call did not take the path that warns and gives 0.
        EXPECT_EQ(linesAt(10000).size(), before) << c.label << ": no fallback to 0";
    }
}

// A constant call the catalogue's object refuses is a failure, not the constant 0 (which is
// itself a constant of several kinds).
TEST_F(constants, aRefusedConstantCallThrows) {
    // Here the call itself fails, whereas the unreadable answers above came from calls that
    // succeeded. Giving 0 would pass off an unknown name as a real constant.
    EXPECT_THROW((void)factory()->GetAttributeClassConstant(mzComStringC("NOSUCH")),
                 mzComPtrT<mzIException>);
}

} // namespace
} // namespace proxiesTest
