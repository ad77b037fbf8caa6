// Tests of the catalogue contexts and the global options: scopes activate and deactivate once
// each, a missing service leaves the work running with its errors shown, and option reads give
// the stored value or the caller's default.

#include "link/contextC.h"
#include "link/globalOptionsC.h"

#include "linkFixture.h"

namespace {

using namespace linkTest;
using namespace KivoCadComm;
namespace testctl = kivocat::testctl;

// The fixture adds nothing to linkFixtureC; the separate type only gives the scope tests a suite
// name of their own. As with each googletest fixture, a new object is built for every test, so
// m_app never carries over from one test to the next.
class contextScope : public linkFixtureC {};

// Follows the depth of one context through two nested scopes: the copy raises it from 1 to 2, the
// end of the inner block takes it back to 1, and the end of the outer block to 0. The blocks are
// what drive the test, because each depth is read right after a scope has been destroyed.
TEST_F(contextScope, aCopiedScopeActivatesTwiceAndDeactivatesTwice) {
    registerApplication(new recordingApplicationC);
    {
        const contextC outer;
        {
            const contextC inner(outer);
            // A copy must reuse the context of its source, so the catalogue still knows just one.
            // The check is an ASSERT because the lines below index element 0.
            ASSERT_EQ(testctl::contexts().size(), 1U);
            EXPECT_EQ(testctl::contexts()[0].depth, 2);
        }
        EXPECT_EQ(testctl::contexts()[0].depth, 1);
    }
    EXPECT_EQ(testctl::contexts()[0].depth, 0);
    EXPECT_EQ(testctl::assertBalanced(), "");
    // The whole list is compared: two activations of the same context still leave a single UserApp
    // entry.
    EXPECT_EQ(testctl::contexts()[0].variables, std::vector<std::u16string>{u"UserApp"});
    EXPECT_TRUE(m_app->m_messages.empty());
}

// The braces destroy the returned pointer before the checks. The context has been created and
// stays listed, but letting go of the pointer must not call Deactivate; only a contextC scope
// pairs the two calls.
TEST_F(contextScope, theValueOfGetLocalContextCanBeDroppedWithoutDeactivating) {
    { const mzComApiPtrT<mzIDispatchC> context = getLocalContext(); }
    EXPECT_EQ(testctl::contexts().size(), 1U);
    EXPECT_EQ(testctl::assertBalanced(), "");
    EXPECT_TRUE(callsOf(u"context#1", u"Deactivate").empty());
}

TEST_F(contextScope, withoutTheContextServiceTheWorkRunsAndBothErrorsAreShown) {
    registerApplication(new recordingApplicationC);
    // The service has to be gone before the scope is built, so that both its constructor and its
    // destructor meet the failure.
    testctl::absent(u"iface.contextservice");
    bool ran = false;
    {
        const contextC scope;
        ran = true;
    }
    // Shows that the constructor did not throw: a failed activation must not stop the statements
    // inside the scope.
    EXPECT_TRUE(ran);
    EXPECT_EQ(m_app->m_messages.size(), 2U) << "the failed activate and the failed Deactivate";
    const std::vector<std::string> errors = linesAt(40000);
    ASSERT_FALSE(errors.empty());
    // Only the first error record is pinned down; further records at this level are allowed.
    EXPECT_EQ(errors[0], "failed to retrieve iface.contextservice");
}

class globalOptions : public linkFixtureC {};

// One reader serves all the cases, which differ in what the catalogue holds under the key. The
// default is the text "default", unlike either stored value, so each result shows where it came
// from.
TEST_F(globalOptions, readsGiveTheStoredValueOrTheDefault) {
    registerApplication(new recordingApplicationC);
    testctl::setOption(u"vormnx", u"Test", u"Empty", kivocat::variantC(u""));
    testctl::setOption(u"vormnx", u"Test", u"Number", kivocat::variantC(7));
    const globalOptionsC options = getGlobalOptions(mzComStringC(u"vormnx"));
    ASSERT_TRUE(options.isValid());
    struct caseS {
        const char16_t* key;
        std::string expected;
    };
    const caseS cases[] = {
        {u"Empty", ""},          // an empty text is a value, not an absent key
        {u"Number", "7"},        // handed out as the catalogue gave it
        {u"Missing", "default"}, // absent: the caller's default
    };
    for (const caseS& c : cases) {
        const mzComVariantC value =
            options.getOption(mzComStringC(u"Test"), mzComStringC(c.key), mzComVariantC("default"));
        // A variant that holds an empty text is not an empty variant, so this must hold for the
        // key Empty as well. The next check then tells that empty text from the default.
        EXPECT_FALSE(value.isEmpty()) << c.expected;
        EXPECT_EQ(value.valueText().toUtf8(), c.expected);
    }
    int32_t number = 0;
    // The number is read again through getInt, which answers 0 on success. The default is an empty
    // variant this time, so no usable default could stand in for the stored entry.
    EXPECT_EQ(options.getOption(mzComStringC(u"Test"), mzComStringC(u"Number"), mzComVariantC())
                  .getInt(&number),
              0U);
    // The read of Missing is part of this count: an absent key is an ordinary outcome and shows no
    // message.
    EXPECT_TRUE(m_app->m_messages.empty());
    EXPECT_EQ(testctl::assertBalanced(), "");
}

TEST_F(globalOptions, aFailedReadIsShownOnceAndGivesTheDefault) {
    registerApplication(new recordingApplicationC);
    // The stored 1 and the default "0" differ on purpose, so the result tells whether the failed
    // read fell back to the default.
    testctl::setOption(u"vormnx", u"UI", u"PrepareMenu", kivocat::variantC(1));
    const globalOptionsC options = getGlobalOptions(mzComStringC(u"vormnx"));
    testctl::failNext(u"config#1", u"GetGlobalOption", testctl::injected(u"GetGlobalOption"));
    const mzComVariantC value =
        options.getOption(mzComStringC(u"UI"), mzComStringC(u"PrepareMenu"), mzComVariantC("0"));
    EXPECT_EQ(value.valueText().toUtf8(), "0");
    EXPECT_EQ(m_app->m_messages.size(), 1U);
}

// The catalogue numbers its configuration objects in the order they are made: config#1 belongs to
// the unnamed reader and config#2 to the named one. Swapping the two getGlobalOptions calls would
// therefore break the checks.
TEST_F(globalOptions, theEmptyApplicationNameOpensWithOpen) {
    const globalOptionsC unnamed = getGlobalOptions(mzComStringC());
    EXPECT_EQ(callsOf(u"config#1", u"Open").size(), 1U);
    EXPECT_TRUE(callsOf(u"config#1", u"OpenWithConfigName").empty());
    const globalOptionsC named = getGlobalOptions(mzComStringC(u"vormnx"));
    EXPECT_EQ(callsOf(u"config#2", u"OpenWithConfigName").size(), 1U);
}

TEST_F(globalOptions, aReadWritesItsRequestTheEntryAndItsOutcomeInOrder) {
    const globalOptionsC options = getGlobalOptions(mzComStringC(u"vormnx"));
    // Makes sure that the entry is absent, which is why the expected outcome further down is
    // "return default".
    testctl::removeOption(u"vormnx", u"UI", u"PrepareMenu");
    // The mark comes after the reader is opened, so that the records of the opening stay out of
    // the comparison.
    markLog();
    (void)options.getOption(mzComStringC(u"UI"), mzComStringC(u"PrepareMenu"), mzComVariantC());
    std::vector<std::string> ours;
    for (const std::string& line : linesAt(5000)) {
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test. Other trace lines are dropped, and the order of the kept ones is preserved for the
        // comparison of the whole list.
        if (line.rfind("getGlobalOption:", 0) == 0 || line == "APICTXENTRY" ||
            line.rfind("return ", 0) == 0) {
            ours.push_back(line);
        }
    }
    EXPECT_EQ(ours, (std::vector<std::string>{"getGlobalOption:UI,PrepareMenu", "APICTXENTRY",
                                              "return default"}));
}

// getGlobalOptions still returns a reader when the service is missing, but one that is not valid.
// Reading from it is allowed and gives the caller's default, here "d".
TEST_F(globalOptions, withoutTheConfigurationServiceReadsGiveTheDefault) {
    registerApplication(new recordingApplicationC);
    testctl::absent(u"iface.configservice");
    const globalOptionsC options = getGlobalOptions(mzComStringC(u"vormnx"));
    EXPECT_FALSE(options.isValid());
    const mzComVariantC value =
        options.getOption(mzComStringC(u"UI"), mzComStringC(u"X"), mzComVariantC("d"));
    EXPECT_EQ(value.valueText().toUtf8(), "d");
    const std::vector<std::string> errors = linesAt(40000);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], "failed to retrieve iface.configservice");
    // The missing service itself is only logged; the single message comes from the getOption call,
    // so a caller that never reads shows nothing.
    EXPECT_EQ(m_app->m_messages.size(), 1U) << "the read on the empty reader";
}

// A single stored text is not wrapped into an array of one element: the count is 0, and the trace
// names the empty array as the outcome.
TEST_F(globalOptions, aListReadOfASingleTextGivesAnEmptyArray) {
    testctl::setOption(u"vormnx", u"Test", u"One", kivocat::variantC(u"a"));
    const globalOptionsC options = getGlobalOptions(mzComStringC(u"vormnx"));
    markLog();
    EXPECT_EQ(options.getOptionArray(mzComStringC(u"Test"), mzComStringC(u"One")).count(), 0);
    const std::vector<std::string> lines = linesAt(5000);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "return empty Array"), lines.end());
}

} // namespace
