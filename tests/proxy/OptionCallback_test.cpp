// The NX option callback over customer defaults, called as the catalogue calls it: the answers of
// each kind for a table of default texts (booleans true only for "TRUE" in any case), the name
// cut to 396 characters, every setter refused with the template's error, the trace of a double
// result with 14 significant digits, and the warning of a callback alive when the server stops.

#include "proxy/OptionCallback.h"

#include "runtime/com/mzComEngine.h"
#include "runtime/com/proxyExecuteExceptionC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "nxstandin/TestControl.h"
#include "proxyTestObjects.h"

namespace proxiesTest {
namespace {

using KivoCadProxies::UGNX::OptionCallback;

class optionCallback : public proxiesFixtureC {
protected:
    void SetUp() override {
        proxiesFixtureC::SetUp();
        nxstandin::testctl::resetSession();
        m_callback = new OptionCallback;
    }
    void TearDown() override {
        // Goes before the base teardown: a callback still alive when the engine stops is reported
        // in the trace, which the last test provokes on purpose.
        m_callback.release();
        nxstandin::testctl::resetSession();
        proxiesFixtureC::TearDown();
    }

    // The catalogue's call of method on the callback with args.
    callS ask(const char* method, const mzComVariantArrayC& args) {
        // Called by name, a refusal comes back as a status and an error object in callS, whereas
        // the typed methods throw it.
        return callByName(mzIDispatchC(m_callback.get()), method, args);
    }

    ProxyPtrT<KivoCadProxies::cadOptionCallbackC> m_callback;
};

TEST_F(optionCallback, answersEachKindFromTheCustomerDefaultOfTheKey) {
    struct caseS {
        const char* m_label;
        // Empty means that the key has no default at all, which is a different state from a
        // default with an empty text.
        std::optional<std::string> m_default;
        bool m_has;
        int32_t m_integer;
        double m_double;
        bool m_boolean;
    };
    // The numeric answers read the text as a number: "2.5" gives 2 as an integer, and "yes" gives
    // 0. "1" is 1 as a number yet false as a boolean. An empty text counts as no option, just like
    // an unset key.
    const caseS cases[] = {
        {"TRUE", "TRUE", true, 0, 0.0, true},          {"true", "true", true, 0, 0.0, true},
        {"TrUe", "TrUe", true, 0, 0.0, true},          {"1", "1", true, 1, 1.0, false},
        {"yes", "yes", true, 0, 0.0, false},           {"42", "42", true, 42, 42.0, false},
        {"2.5", "2.5", true, 2, 2.5, false},           {"an empty text", "", false, 0, 0.0, false},
        {"unset", std::nullopt, false, 0, 0.0, false},
    };
    int index = 0;
    for (const caseS& c : cases) {
        // A key for each row, ZEB_Case0 to ZEB_Case8, so that no row can read the default planted
        // by an earlier one.
        const std::string key = "ZEB_Case" + std::to_string(index++);
        nxstandin::testctl::setCustomerDefault(key, c.m_default);
        const mzComStringC name(key.c_str());
        EXPECT_EQ(m_callback->HasOption(name), c.m_has) << c.m_label;
        EXPECT_EQ(utf8(m_callback->GetStringOption(name)), c.m_default.value_or("")) << c.m_label;
        EXPECT_EQ(m_callback->GetIntegerOption(name), c.m_integer) << c.m_label;
        EXPECT_DOUBLE_EQ(m_callback->GetDoubleOption(name), c.m_double) << c.m_label;
        EXPECT_EQ(m_callback->GetBooleanOption(name), c.m_boolean) << c.m_label;
        // The catalogue reaches the same answers by name.
        const callS byName = ask("getbooleanoption", arrayOf({name}));
        // Starts as the opposite of the expected answer, so a getBool that leaves it unwritten
        // fails the comparison below.
        bool flag = !c.m_boolean;
        EXPECT_EQ(byName.m_status, 0U) << c.m_label << ": " << describe(byName.m_error);
        EXPECT_EQ(byName.m_result.getBool(&flag), 0U) << c.m_label;
        EXPECT_EQ(flag, c.m_boolean) << c.m_label;
    }
}

TEST_F(optionCallback, aLongKeyIsLookedUpByItsFirst396Characters) {
    const std::string stored(396, 'K');
    nxstandin::testctl::setCustomerDefault(stored, std::string("cut"));
    // 400 characters are asked for and 396 are stored. Only a lookup that drops the four X finds
    // the default; the whole name would match nothing.
    const mzComStringC asked((stored + "XXXX").c_str());
    EXPECT_TRUE(m_callback->HasOption(asked));
    EXPECT_EQ(utf8(m_callback->GetStringOption(asked)), "cut");
}

TEST_F(optionCallback, everySetterIsRefusedWithTheTemplatesError) {
    nxstandin::testctl::setCustomerDefault("ZEB_Kept", std::string("old"));
    // Paired by index with the setter names below, so each setter gets a value for its kind; the
    // boolean one is given the integer 1.
    const mzComVariantArrayC calls[] = {arrayOf({"ZEB_Kept", "new"}), arrayOf({"ZEB_Kept", 3}),
                                        arrayOf({"ZEB_Kept", 2.5}), arrayOf({"ZEB_Kept", 1})};
    const char* const setters[] = {"SetStringOption", "SetIntegerOption", "SetDoubleOption",
                                   "SetBooleanOption"};
    for (int i = 0; i < 4; ++i) {
        const callS call = ask(setters[i], calls[i]);
        EXPECT_EQ(call.m_status, 1U) << setters[i];
        // describe joins the error's source and its description with a bar.
        EXPECT_EQ(describe(call.m_error), "cadOptionCallbackImplT|Not Implemented") << setters[i];
    }
    // The invoker turns the hook's error into the execute error of the same number.
    try {
        (void)m_callback->SetIntegerOption(mzComStringC("ZEB_Kept"), 3);
        // Reached only when the setter returns; without it a setter that is not refused would pass
        // unnoticed.
        ADD_FAILURE() << "a setter answered";
    } catch (const proxyExecuteExceptionC& error) {
        EXPECT_EQ(error.code(), -1);
        EXPECT_EQ(utf8(error.source()), "cadOptionCallbackImplT");
        EXPECT_EQ(utf8(error.description()), "Not Implemented");
    }
    // Read after four refused calls by name and one direct call, so none of them may have replaced
    // the planted text.
    EXPECT_EQ(utf8(m_callback->GetStringOption(mzComStringC("ZEB_Kept"))), "old")
        << "NX is unchanged";
}

TEST_F(optionCallback, aDoubleResultIsTracedWithFourteenSignificantDigits) {
    nxstandin::testctl::setCustomerDefault("ZEB_Third", std::string("0.333333333333333333"));
    nxstandin::testctl::setCustomerDefault("ZEB_Half", std::string("2.5"));
    (void)m_callback->GetDoubleOption(mzComStringC("ZEB_Third"));
    (void)m_callback->GetDoubleOption(mzComStringC("ZEB_Half"));
    (void)m_callback->HasOption(mzComStringC("ZEB_Half"));
    // Taken after the three calls, since the result of a call is part of its "Leave Call" line.
    const std::vector<std::string> traced = linesAt(5000);
    const auto has = [&](const char* line) {
        // Whole lines are compared, so a result traced with a fifteenth digit would not be found.
        return std::find(traced.begin(), traced.end(), line) != traced.end();
    };
    EXPECT_TRUE(has("Leave Call onGetDoubleOption(mKey) -> 0.33333333333333"));
    // A short number is not padded with zeros up to the 14 digits.
    EXPECT_TRUE(has("Leave Call onGetDoubleOption(mKey) -> 2.5"));
    EXPECT_TRUE(has("Leave Call onHasOption(mKey) -> 1"));
}

TEST_F(optionCallback, aCallbackAliveWhenTheServerStopsWarnsOnce) {
    // m_callback still holds its object here, which is what the warning is about.
    ASSERT_EQ(mzComStopEngine(), 0U);
    // The engine is already stopped, so the fixture's flag has to say so before its teardown runs.
    m_started = false;
    const std::vector<std::string> traced = linesAt(5000);
    EXPECT_EQ(std::count(traced.begin(), traced.end(),
                         "Bad thing will happen soon: C++ CadOptionCallback not destructed before "
                         "KivoCadCommTerm"),
              1);
    // The line names the template's header, its serverDone and the header's line.
    int named = 0;
    for (const kivoCoreTestAccess::logLineS& line : m_log.lines()) {
        // A record counts only when text, level, source file, line and signature all agree, so the
        // final 1 means that one single record carries them all.
        named += line.m_text.find("CadOptionCallback not destructed") != std::string::npos &&
                         line.m_level == 5000 && line.m_sourceFile == "KivoCadProxiesCPP" &&
                         line.m_line == 2440 &&
                         line.m_signature ==
                             "unsigned int __cdecl KivoCadProxies::cadOptionCallbackImplT<class "
                             "KivoCadProxies::cadOptionCallbackC>::serverDone(void)"
                     ? 1
                     : 0;
    }
    EXPECT_EQ(named, 1);
}

} // namespace
} // namespace proxiesTest
