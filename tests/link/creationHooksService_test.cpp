// Tests of the creation hooks and the option set-up that reach the catalogue's exchange and
// meta option services: the dictionary handed over, the hook's failure, the missing service,
// and the set-up's answers.

#include "link/creationHooks.h"
#include "link/metaObjectDispatch.h"

#include "linkFixture.h"

#include "model/meta/metaObjectC.h"

#include <functional>

namespace {

using namespace linkTest;
using namespace KivoCadXchg;
namespace testctl = kivocat::testctl;

// Shared ground for the tests that let a call get as far as the catalogue's services: a recording
// application, whose m_messages tells what was shown, and a DOCUMENT key node to run the hooks on.
class creationHooksService : public linkFixtureC {
protected:
    void SetUp() override {
        // The base set-up comes first, because registering the application and making the node
        // build on the fixture it prepares.
        linkFixtureC::SetUp();
        registerApplication(new recordingApplicationC);
        m_node = metaObjectC::createKeyNode(mzComStringC(u"DOCUMENT"), 1);
    }
    // Kept as a member so that the node lives for the whole test while its handle is passed to the
    // calls.
    metaObjectC m_node;
};

TEST_F(creationHooksService, aHookRunsWithTheDictionaryInsideTheCallsContext) {
    // The catalogue finds the scripted hook by the code text, so the same "Return 7" must be
    // passed to executeCallback below. The hook's 7 then comes back through result, while the
    // return value only tells success.
    testctl::onHook(u"Return 7", [](const testctl::hookCallS&) { return kivocat::variantC(7); });
    mzComVariantC result;
    mzComPtrT<mzIException> error;
    EXPECT_TRUE(executeCallback(mzComStringC(u"Return 7"), m_node.getNodeHandle(), mzIDispatchC(),
                                result, mzComVariantC(), error));
    EXPECT_FALSE(error.isValid());
    int32_t value = 0;
    EXPECT_EQ(result.getInt(&value), 0U);
    EXPECT_EQ(value, 7);
    const std::vector<testctl::hookRunS> runs = testctl::hooksRun();
    ASSERT_EQ(runs.size(), 1U);
    // Recorded while the hook was running. Together with the balance check it shows that the
    // context was active during the call and released afterwards.
    EXPECT_TRUE(runs[0].contextActive);
    EXPECT_EQ(testctl::assertBalanced(), "");
    const std::vector<std::string> adds = callsOf(u"scripting.dictionary#1", u"add");
    // Fixes the dictionary handed to the hook: exactly three entries, added in the order metaobj,
    // sysobj, context. It is an ASSERT because the three lines below index the list.
    ASSERT_EQ(adds.size(), 3U);
    EXPECT_NE(adds[0].find("metaobj"), std::string::npos) << adds[0];
    EXPECT_NE(adds[1].find("sysobj"), std::string::npos) << adds[1];
    EXPECT_NE(adds[2].find("context"), std::string::npos) << adds[2];
}

// Compares the two forms of executeCallback on the same failure. The form with an error argument
// hands the error back and shows nothing; the form without one shows it. One message after both
// calls proves that only the second form showed anything.
TEST_F(creationHooksService, aFailedHookGivesItsErrorAndTheShowingFormShowsIt) {
    testctl::failHook(u"Fail", testctl::injected(u"ExecuteCallback"));
    mzComVariantC result;
    mzComPtrT<mzIException> error;
    EXPECT_FALSE(executeCallback(mzComStringC(u"Fail"), m_node.getNodeHandle(), mzIDispatchC(),
                                 result, mzComVariantC(), error));
    EXPECT_TRUE(error.isValid());
    EXPECT_FALSE(executeCallback(mzComStringC(u"Fail"), m_node.getNodeHandle(), mzIDispatchC(),
                                 result, mzComVariantC()));
    EXPECT_EQ(m_app->m_messages.size(), 1U);
    EXPECT_EQ(testctl::assertBalanced(), "");
}

// A failure need not come with an error: both forms return false, yet error stays empty and
// nothing is shown. Callers therefore have to test the return value and not the error.
TEST_F(creationHooksService, withoutTheExchangeServiceTheHookFailsWithAnEmptyError) {
    testctl::absent(u"iface.xchgservice");
    mzComVariantC result;
    mzComPtrT<mzIException> error;
    EXPECT_FALSE(executeCallback(mzComStringC(u"Return 1"), m_node.getNodeHandle(), mzIDispatchC(),
                                 result, mzComVariantC(), error));
    EXPECT_FALSE(error.isValid());
    EXPECT_FALSE(executeCallback(mzComStringC(u"Return 1"), m_node.getNodeHandle(), mzIDispatchC(),
                                 result, mzComVariantC()));
    EXPECT_TRUE(m_app->m_messages.empty());
    EXPECT_EQ(testctl::assertBalanced(), "");
}

// The service's integer decides the result: 1 gives true, and 0 gives false without a message. An
// empty answer cannot be read as an integer, so it gives false and shows one message.
TEST_F(creationHooksService, theOptionSetUpAnswersByTheServicesInteger) {
    struct caseS {
        kivocat::variantC answer;
        bool result;
        size_t shown;
    };
    const caseS cases[] = {
        {kivocat::variantC(1), true, 0},  // done
        {kivocat::variantC(0), false, 0}, // refused silently
        {kivocat::variantC(), false, 1},  // no integer: the conversion error is shown
    };
    for (const caseS& c : cases) {
        // The application is shared by all the cases, so its messages are cleared to make the
        // count below belong to this case alone.
        m_app->m_messages.clear();
        testctl::answer(u"iface.metaoptionservice", u"SetupObject", c.answer);
        EXPECT_EQ(setupMetaCreationOptions(m_node.getNodeHandle()), c.result) << rendered(c.answer);
        EXPECT_EQ(m_app->m_messages.size(), c.shown) << rendered(c.answer);
    }
    EXPECT_EQ(testctl::assertBalanced(), "");
}

// A round trip: the node is wrapped in a meta object, and the catalogue, asked which node that
// object views, must name the same handle again.
TEST_F(creationHooksService, aMetaObjectViewsTheNode) {
    const mzIDispatchC object = getDispatchFromMetaObject(m_node.getNodeHandle(), 0);
    ASSERT_TRUE(object.isValid());
    EXPECT_EQ(testctl::metaNode(kivocat::variantC(static_cast<mzIUnknown*>(object.get()))),
              m_node.getNodeHandle());
}

// Three ways for the factory to give no usable meta object, all with the same outcome: both hook
// forms and the option set-up return false, show nothing and never reach their service.
TEST_F(creationHooksService, aNodeTheCatalogueMakesNoMetaObjectForFailsSilently) {
    struct caseS {
        const char* what;
        std::function<void()> script;
    };
    // Each script changes the catalogue just before its case runs. Nothing is reset in between, so
    // a later script applies on top of the earlier ones.
    const caseS cases[] = {
        {"Create answers nothing",
         [] { testctl::answer(u"qtrtools.metaobjectfactory", u"Create", kivocat::variantC()); }},
        {"Create answers an object that is no meta object",
         [] {
             testctl::answerWith(u"qtrtools.metaobjectfactory", u"Create", [](kivocat::callS&) {
                 return kivocat::variantC(kivocat::makeObject(u"plain"));
             });
         }},
        {"Create fails",
         [] {
             testctl::failNext(u"qtrtools.metaobjectfactory", u"Create",
                               testctl::injected(u"Create"), -1);
         }},
    };
    for (const caseS& c : cases) {
        c.script();
        mzComVariantC result;
        mzComPtrT<mzIException> error;
        EXPECT_FALSE(executeCallback(mzComStringC(u"Return 1"), m_node.getNodeHandle(),
                                     mzIDispatchC(), result, mzComVariantC(), error))
            << c.what;
        EXPECT_FALSE(error.isValid()) << c.what;
        EXPECT_FALSE(executeCallback(mzComStringC(u"Return 1"), m_node.getNodeHandle(),
                                     mzIDispatchC(), result, mzComVariantC()))
            << c.what;
        EXPECT_FALSE(setupMetaCreationOptions(m_node.getNodeHandle())) << c.what;
        EXPECT_TRUE(m_app->m_messages.empty()) << c.what << ": nothing is shown";
        // No mark is set in this test, and the services are present, so an empty list shows that
        // the calls ended before the service was used.
        EXPECT_TRUE(callsOf(u"iface.xchgservice", u"ExecuteCallback").empty()) << c.what;
        EXPECT_TRUE(callsOf(u"iface.metaoptionservice", u"SetupObject").empty()) << c.what;
        EXPECT_EQ(testctl::assertBalanced(), "") << c.what;
    }
}

} // namespace
