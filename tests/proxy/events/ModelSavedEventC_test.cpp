// The "ModelSaved" event and the event manager: NX's part-save callbacks behind Enable and
// Disable, the notification a save sends, "Invoke", and the manager's registrations.

#include "proxy/events/EventManager.h"
#include "proxy/events/ModelSavedEventC.h"
#include "proxy/model/Document.h"
#include "proxy/model/ModelDefinition.h"
#include "proxy/model/ModelRepresentation.h"

#include "proxies/proxyConversions.h"

#include "nxstandin/Script.h"
#include "nxstandin/TestQueries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivocat/Journal.h"
#include "kivocat/TestControl.h"
#include "proxyTestObjects.h"
#include "rootFixture.h"

namespace proxyTest {
namespace {

using KivoCadProxies::cadEventC;
using kivocat::variantC;

class modelSaved : public rootFixtureC {
protected:
    void SetUp() override {
        rootFixtureC::SetUp();
        m_event =
            KivoCadProxies::UGNX::currentEventManager()->GetEvent(mzComStringC(u"ModelSaved"));
        ASSERT_TRUE(m_event);
        m_subscriber = kivocat::makeObject(u"test.subscriber");
        m_subscriber->method(
            u"OnSaved",
            [this](kivocat::callS& c) {
                m_notified.push_back(notificationText(c.args[0]));
                return variantC(int32_t(1));
            },
            1);
        (void)m_event->AddSubscription(proxiesTest::dispatchOf(m_subscriber),
                                       mzComStringC(u"OnSaved"));
    }
    void TearDown() override {
        m_event.release();
        m_subscriber = kivocat::objectRefC();
        rootFixtureC::TearDown();
    }

    // "key=value" of each entry; a representation by its name.
    static std::string notificationText(const variantC& dictionary) {
        std::string text;
        const variantC keys = kivocat::testctl::call(dictionary, u"Keys").result;
        for (const variantC& key : keys.elements()) {
            const variantC value = kivocat::testctl::call(dictionary, u"Item", {key}).result;
            const std::u16string shown =
                value.kind() == kivocat::kindE::Obj
                    ? u"<" + kivocat::testctl::call(value, u"GetName").result.text() + u">"
                    : value.text();
            text += kivocat::toUtf8(key.text()) + "=" + kivocat::toUtf8(shown) + " ";
        }
        return text;
    }

    ProxyPtrT<cadEventC> m_event;
    kivocat::objectRefC m_subscriber;
    std::vector<std::string> m_notified;
};

TEST_F(modelSaved, enableRegistersTheThreeReasonsOnceAndDisableRemovesThemInReverse) {
    EXPECT_EQ(m_event->Disable(), 0);
    EXPECT_EQ(m_event->Enable(), 1);
    EXPECT_EQ(nxstandin::inspect::saveCallbackReasons(), (std::vector<int>{2, 3, 8}));
    EXPECT_EQ(m_event->Enable(), 0);
    EXPECT_EQ(nxstandin::inspect::saveCallbackReasons(), (std::vector<int>{2, 3, 8}));
    EXPECT_TRUE(m_event->IsEnabled());
    EXPECT_EQ(m_event->Disable(), 1);
    EXPECT_EQ(nxstandin::inspect::removedSaveCallbackReasons(), (std::vector<int>{8, 3, 2}));
    EXPECT_TRUE(nxstandin::inspect::saveCallbackReasons().empty());
    EXPECT_FALSE(m_event->IsEnabled());
}

TEST_F(modelSaved, registeringAndRemovingTheCallbacksIsTracedUnderTheEventsOwnRoutines) {
    struct caseS {
        const char* m_text;
        const char* m_signature;
    };
    const caseS cases[] = {
        {"Registering ModelSavedEventC callbacks",
         "void __cdecl KivoCadProxies::UGNX::ModelSavedEventC::RegisterCallbacks(void)"},
        {"Deregistering ModelSavedEventC callbacks",
         "void __cdecl KivoCadProxies::UGNX::ModelSavedEventC::UnregisterCallbacks(void)"},
    };
    (void)m_event->Enable();
    (void)m_event->Enable();
    (void)m_event->Disable();
    (void)m_event->Disable();
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_text);
        int written = 0;
        for (const kivoCoreTestAccess::logLineS& line : m_log.lines()) {
            if (line.m_text == c.m_text) {
                ++written;
                EXPECT_EQ(line.m_level, 5000U);
                EXPECT_EQ(line.m_sourceFile, "libs/proxy/online/events/prxModelSavedEvent");
                EXPECT_EQ(line.m_signature, c.m_signature);
            }
        }
        EXPECT_EQ(written, 1) << "only the call that changed the state";
    }
}

TEST_F(modelSaved, aRefusedReasonIsLeftOutAndTheOthersAreRemovedAlone) {
    nxstandin::script::saveCallbackRefusal(3);
    EXPECT_EQ(m_event->Enable(), 1);
    EXPECT_EQ(nxstandin::inspect::saveCallbackReasons(), (std::vector<int>{2, 8}));
    EXPECT_TRUE(loggedAt(40000, "reason 3"));
    EXPECT_EQ(m_event->Disable(), 1);
    EXPECT_EQ(nxstandin::inspect::removedSaveCallbackReasons(), (std::vector<int>{8, 2}));
}

TEST_F(modelSaved, aSaveSendsOneNotificationNamingTheSavedPart) {
    (void)m_event->Enable();
    (void)savedPart("saved.prt");
    ASSERT_EQ(m_notified.size(), 1U);
    EXPECT_EQ(m_notified[0], "EventName=ModelSaved ModelRepresentation=<saved> ");
}

TEST_F(modelSaved, aDisabledEventOrAnInvalidPartSendsNothing) {
    (void)savedPart("quiet.prt");
    EXPECT_TRUE(m_notified.empty());
    (void)m_event->Enable();
    auto* native = dynamic_cast<KivoCadProxies::UGNX::ModelSavedEventC*>(m_event.get());
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->notifySaved(NULL_TAG), 0);
    EXPECT_TRUE(m_notified.empty());
}

TEST_F(modelSaved, invokeTakesOnlyThePluginsOwnObjects) {
    (void)m_event->Enable();
    const tag_t part = savedPart("asked.prt");
    const mzIDispatchC event = m_event->getScriptObject();
    struct ownS {
        const char* label;
        mzComVariantC object;
    };
    const ownS own[] = {
        {"a document", KivoCadProxies::objectToVariant(KivoCadProxies::UGNX::newDocument(part))},
        {"a model definition",
         KivoCadProxies::objectToVariant(ProxyPtrT<KivoCadProxies::cadModelDefinitionC>(
             new KivoCadProxies::UGNX::ModelDefinition(part)))},
        {"a model representation",
         KivoCadProxies::objectToVariant(ProxyPtrT<KivoCadProxies::cadModelRepresentationC>(
             new KivoCadProxies::UGNX::ModelRepresentation(part, -1)))},
    };
    for (const ownS& c : own) {
        SCOPED_TRACE(c.label);
        m_notified.clear();
        const proxiesTest::callS sent =
            proxiesTest::callByName(event, "Invoke", proxiesTest::arrayOf({c.object}));
        EXPECT_EQ(sent.m_status, 0U) << proxiesTest::describe(sent.m_error);
        int32_t answer = 0;
        (void)sent.m_result.getInt(&answer);
        EXPECT_EQ(answer, 1);
        EXPECT_EQ(m_notified,
                  (std::vector<std::string>{"EventName=ModelSaved ModelRepresentation=<asked> "}));
    }
    m_notified.clear();
    // A script's object, a number and a text: the argument does not fit the row.
    for (const mzComVariantC& foreign :
         {KivoCadProxies::dispatchToVariant(proxiesTest::dispatchOf(m_subscriber)),
          mzComVariantC(int32_t(4711)), mzComVariantC(u"asked")}) {
        const proxiesTest::callS refused =
            proxiesTest::callByName(event, "Invoke", proxiesTest::arrayOf({foreign}));
        EXPECT_NE(refused.m_status, 0U);
        EXPECT_NE(proxiesTest::describe(refused.m_error).find("type mismatch on parameter 1"),
                  std::string::npos)
            << proxiesTest::describe(refused.m_error);
    }
    EXPECT_TRUE(m_notified.empty());
}

TEST_F(modelSaved, aFailingNotificationStaysInsideTheSave) {
    (void)m_event->Enable();
    kivocat::testctl::failNext(u"iface.cadeventbase", u"NotifySubscribers",
                               {5, u"catalogue", u"subscriber gone"});
    const tag_t part = savedPart("kept.prt");
    EXPECT_NE(part, NULL_TAG);
    EXPECT_TRUE(m_notified.empty());
    EXPECT_TRUE(loggedAt(40000, "ModelSaved: the notification of a saved part failed"));
    (void)savedPart("next.prt");
    EXPECT_EQ(m_notified.size(), 1U) << "the event stays enabled";
}

TEST_F(modelSaved, anEnabledEventThatGoesRemovesItsCallbacks) {
    (void)m_event->Enable();
    m_event.release();
    KivoCadProxies::UGNX::releaseEventManager();
    EXPECT_EQ(nxstandin::inspect::removedSaveCallbackReasons(), (std::vector<int>{8, 3, 2}));
    EXPECT_TRUE(nxstandin::inspect::saveCallbackReasons().empty());
}

// The manager's calls on its catalogue object since mark, by member.
std::vector<std::string> managerCallsSince(uint64_t mark) {
    std::vector<std::string> members;
    for (const std::string& line : kivocat::journal().linesSince(mark)) {
        if (line.rfind("iface.cadeventmanagerbase", 0) != 0) {
            continue;
        }
        const size_t dot = line.find('.', line.find('#'));
        members.push_back(line.substr(dot + 1, line.find('(') - dot - 1));
    }
    return members;
}

TEST_F(modelSaved, theManagerRegistersAndUnregistersInOrder) {
    m_event.release();
    KivoCadProxies::UGNX::releaseEventManager();
    const uint64_t mark = kivocat::journal().mark();
    ASSERT_TRUE(KivoCadProxies::UGNX::createEventManager(
        ProxyPtrT<KivoCadProxies::cadScriptingRootC>(m_root.get())));
    EXPECT_EQ(managerCallsSince(mark),
              (std::vector<std::string>{"RegisterEvent", "RegisterCadOptions"}));
    const uint64_t released = kivocat::journal().mark();
    KivoCadProxies::UGNX::releaseEventManager();
    EXPECT_EQ(managerCallsSince(released),
              (std::vector<std::string>{"UnregisterCadOptions", "UnregisterEvent"}));
}

TEST_F(modelSaved, aManagerWhoseCatalogueRefusesStillUnregistersTheEventAndLetsNothingOut) {
    m_event.release();
    kivocat::testctl::failNext(u"iface.cadeventmanagerbase", u"UnregisterCadOptions",
                               kivocat::testctl::injected(u"UnregisterCadOptions"));
    const uint64_t released = kivocat::journal().mark();
    KivoCadProxies::UGNX::releaseEventManager();
    EXPECT_EQ(managerCallsSince(released),
              (std::vector<std::string>{"UnregisterCadOptions", "UnregisterEvent"}));
    EXPECT_TRUE(loggedAt(40000, "The event manager could not unregister the option manager"));
}

TEST_F(modelSaved, theEventIsSeenAsTheModelSavedEvent) {
    EXPECT_STREQ(m_event->classInfo()->m_className, "ModelSavedEventC");
    EXPECT_STREQ(m_event->classInfo()->m_parents[0]->m_className, "cadEventC");
    for (const char* identity : {"ModelSavedEventC", "cadEventC"}) {
        mzComCellS cell;
        EXPECT_EQ(m_event->QueryInterface(mzIIDS(identity), cell), 0U) << identity;
        EXPECT_EQ(cell.pointer, static_cast<mzIDispatch*>(m_event.get())) << identity;
        mzComCellReset(cell);
    }
}

} // namespace
} // namespace proxyTest
