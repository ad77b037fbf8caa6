// Events and event managers: native events kept themselves, foreign ones wrapped, strict result
// reads, and the manager built through the catalogue's object factory.

#include "proxies/cadEventManagerVBST.h"
#include "proxies/cadEventVBST.h"

#include <gtest/gtest.h>

#include <string>

#include "kivocat/TestControl.h"
#include "proxyTestObjects.h"

namespace proxiesTest {
namespace {

using KivoCadProxies::cadEventManagerVBST;
using KivoCadProxies::cadEventVBST;

using events = proxiesFixtureC;

// The manager is built without being handed a script object, so the label check shows which
// catalogue class it ended up with. The event must come back as the very pointer that was
// registered: a second wrapper around the same script object would behave alike but fail the
// comparison of get().
TEST_F(events, managerOfTheCatalogueGivesBackANativeEventItself) {
    const ProxyPtrT<cadEventManagerC> manager(new cadEventManagerVBST<cadEventManagerC>());
    ASSERT_TRUE(manager->getScriptObject().isValid());
    EXPECT_EQ(labelOf(manager->getScriptObject()).rfind("iface.cadeventmanagerbase", 0), 0U);
    const ProxyPtrT<nativeEventC> event(new nativeEventC);
    EXPECT_EQ(manager->RegisterEvent(mzComStringC(u"ModelSaved"), event), 1);
    EXPECT_EQ(manager->GetCountEvents(), 1);
    EXPECT_EQ(manager->GetEvent(mzComStringC(u"ModelSaved")).get(), event.get());
    // An unknown name gives a null pointer, not an exception.
    EXPECT_FALSE(manager->GetEvent(mzComStringC(u"Other")));
    EXPECT_EQ(manager->GetEventNames().count(), 1);
}

// Works on the stub side: the script's event argument has to become a native pointer before the
// manager's hook stores it in m_event.
TEST_F(events, registerEventByScriptKeepsNativeEventsAndWrapsForeignOnes) {
    const ProxyPtrT<nativeEventManagerC> manager(new nativeEventManagerC);
    const ProxyPtrT<nativeEventC> native(new nativeEventC);
    const mzIDispatchC foreign = built(u"iface.cadeventbase");
    struct caseS {
        const char* m_label;
        mzIDispatchC m_event;
        bool m_native;
    };
    // The rows share one manager and one event name, and the foreign event comes last. The
    // GetEvent check after the loop expects that last registration, so a row added at the end
    // changes its answer.
    const caseS cases[] = {
        {"a native event", native->getScriptObject(), true},
        {"a foreign event", foreign, false},
    };
    for (const caseS& c : cases) {
        const callS call = callByName(
            manager->getScriptObject(), "RegisterEvent",
            arrayOf({mzComVariantC(u"E"), KivoCadProxies::dispatchToVariant(c.m_event)}));
        EXPECT_EQ(call.m_status, 0U) << c.m_label << ": " << describe(call.m_error);
        ASSERT_TRUE(manager->m_event) << c.m_label;
        // For the foreign row the pointer has to differ from native, while the next check still
        // demands the foreign script object behind it. Together they describe a wrapper around the
        // original object, not a copy.
        EXPECT_EQ(manager->m_event.get() == native.get(), c.m_native) << c.m_label;
        EXPECT_EQ(manager->m_event->getScriptObject().get(), c.m_event.get()) << c.m_label;
    }
    const callS back = callByName(manager->getScriptObject(), "GetEvent", arrayOf({"E"}));
    EXPECT_EQ(KivoCadProxies::variantToDispatch(back.m_result).get(), foreign.get());
    EXPECT_NE(callByName(manager->getScriptObject(), "RegisterEvent",
                         arrayOf({mzComVariantC(u"E"), mzComVariantC(3)}))
                  .m_status,
              0U)
        << "the event is taken strictly as an object";
}

// The first IsEnabled succeeds on the same object, so the later error can come only from the
// integer answer. A 1 is not read as true: the result has to be a boolean.
TEST_F(events, isEnabledAnsweringAnIntegerIsAConversionError) {
    const mzIDispatchC script = built(u"iface.cadeventbase");
    const ProxyPtrT<cadEventC> event(new cadEventVBST<cadEventC>(script));
    EXPECT_TRUE(event->IsEnabled());
    // The answer is keyed by the full label of this one script object and has to be set before the
    // second call.
    kivocat::testctl::answer(kivocat::fromUtf8(labelOf(script)), u"IsEnabled",
                             kivocat::variantC(int32_t(1)));
    try {
        (void)event->IsEnabled();
        ADD_FAILURE() << "no error";
    } catch (const mzComPtrT<mzIException>& error) {
        EXPECT_EQ(describe(error),
                  "Typeconversion|Error convert return value in method 'IsEnabled'");
    }
}

// Both calls pass the same method name, so the differing outcome rests on the first argument
// alone: an empty value is refused, a real object is taken. The event serves as its own subscriber
// because any script object will do here.
TEST_F(events, addSubscriptionByScriptTakesTheSubscriberStrictly) {
    const ProxyPtrT<nativeEventC> event(new nativeEventC);
    EXPECT_NE(callByName(event->getScriptObject(), "AddSubscription",
                         arrayOf({mzComVariantC(), mzComVariantC(u"OnSaved")}))
                  .m_status,
              0U);
    EXPECT_EQ(callByName(event->getScriptObject(), "AddSubscription",
                         arrayOf({KivoCadProxies::dispatchToVariant(event->getScriptObject()),
                                  mzComVariantC(u"OnSaved")}))
                  .m_status,
              0U);
}

} // namespace
} // namespace proxiesTest
