// Tests of the interactive session's root: start and stop with the registration as
// "iface.ugnx" and the managers made and released in their orders, a start that failed half-way
// and is completed by the next one, and the hooks of the running session (CAD state, windows,
// managers).

#include "proxy/OnlineScriptingRoot.h"
#include "proxy/events/EventManager.h"
#include "proxy/window/Window.h"

#include "proxies/cadSelectionManagerC.h"
#include "proxies/cadWindowC.h"

#include "NXOpen/Session.h"

#include <string>
#include <vector>

#include "kivoCoreTestAccess.h"
#include "kivocat/TestControl.h"
#include "proxyTestObjects.h"
#include "rootFixture.h"

namespace proxyTest {
namespace {

using KivoCadProxies::cadSelectionManagerC;
using KivoCadProxies::UGNX::selectionManagerHooksS;

// The selection manager of the tests: a catalogue selection manager base behind the interface;
// the first makeFailures makes fail.
struct testSelectionS {
    // The manager now in use, or null. The hooks below fill it, hand it out and clear it, and the
    // tests compare it with what the root answers.
    ProxyPtrT<cadSelectionManagerC> manager;
    int makeFailures = 0;
    // Counts successful makes only; a refused attempt throws before it gets here.
    int made = 0;
};

// The hooks are a constant that knows no fixture, so they share their state through this one
// static object. It outlives a test, which is why SetUp and TearDown both reset it.
testSelectionS& testSelection() {
    static testSelectionS state;
    return state;
}

// Fails first, then makes once, then repeats itself. With makeFailures at 1, the first call throws
// and leaves the counter at 0, the second makes the manager and sets made to 1, and a third
// returns that same manager.
ProxyPtrT<cadSelectionManagerC> makeTestSelection() {
    testSelectionS& state = testSelection();
    if (state.makeFailures > 0) {
        --state.makeFailures;
        throw KivoCadProxies::cadExceptionC(mzComStringC(u"selection base refused"));
    }
    if (!state.manager) {
        state.manager = KivoCadProxies::wrapScriptObject<cadSelectionManagerC>(
            proxiesTest::built(u"iface.cadselectionmanagerbase"));
        ++state.made;
    }
    return state.manager;
}

// In order: make a manager, give the current one, let it go. After the last one has run, the
// middle one answers null until a manager is made again.
constexpr selectionManagerHooksS kTestSelectionHooks{&makeTestSelection,
                                                     [] { return testSelection().manager; },
                                                     [] { testSelection().manager.release(); }};

// Gives each test a session without a root, the opposite of what the base fixture sets up, so that
// the tests can watch the start itself.
class onlineRoot : public rootFixtureC {
protected:
    void SetUp() override {
        rootFixtureC::SetUp();
        // The base fixture's root is stopped before the hooks are exchanged, so it never meets the
        // test's hooks. The log mark is taken last, which keeps the lines of this stop out of the
        // tests' counts.
        OnlineScriptingRoot::Teardown();
        m_root.release();
        testSelection() = {};
        m_previousHooks = OnlineScriptingRoot::installSelectionManagerHooks(kTestSelectionHooks);
        m_logMark = m_log.lines().size();
    }
    void TearDown() override {
        // The root is stopped while the test hooks are still installed, so the selection manager
        // is released by the hooks that made it. Only then do the previous hooks return and the
        // state is cleared.
        OnlineScriptingRoot::Teardown();
        (void)OnlineScriptingRoot::installSelectionManagerHooks(m_previousHooks);
        testSelection() = {};
        rootFixtureC::TearDown();
    }
    // The trace lines since the set-up that begin with prefix, in order.
    std::vector<std::string> tracedWith(const std::string& prefix) const {
        std::vector<std::string> found;
        const std::vector<kivoCoreTestAccess::logLineS> lines = m_log.lines();
        // Starts at the mark and takes only lines of level 5000 that have the prefix at their very
        // beginning.
        for (size_t i = m_logMark; i < lines.size(); ++i) {
            if (lines[i].m_level == 5000 && lines[i].m_text.rfind(prefix, 0) == 0) {
                found.push_back(lines[i].m_text);
            }
        }
        return found;
    }
    // Looks the name up in the running-object table instead of asking the root; status 0 means
    // that it was found.
    static bool registered() { return kivocat::testctl::getObject("iface.ugnx").status == 0; }
    static uint32_t runningObjects() { return kivoCoreTestAccess::engineStats().runningObjects; }

    selectionManagerHooksS m_previousHooks;
    size_t m_logMark = 0;
};

TEST_F(onlineRoot, startRegistersOnceAndMakesTheManagersInOrderAndStopUndoesItInReverse) {
    EXPECT_FALSE(OnlineScriptingRoot::Instance());
    // Other objects may be registered too, so the count is compared with this starting value and
    // not with a fixed number.
    const uint32_t before = runningObjects();
    const ProxyPtrT<OnlineScriptingRoot> root = OnlineScriptingRoot::InitInstance();
    ASSERT_TRUE(root);
    EXPECT_EQ(
        tracedWith("Created the "),
        (std::vector<std::string>{"Created the command manager", "Created the option manager",
                                  "Created the selection manager", "Created the event manager"}));
    EXPECT_TRUE(registered());
    EXPECT_EQ(runningObjects(), before + 1);
    EXPECT_EQ(tracedWith("Begin Register Active Object").size(), 1U);
    EXPECT_EQ(root->GetSelectionManager().get(), testSelection().manager.get());
    EXPECT_TRUE(root->GetOptionManager());
    EXPECT_TRUE(root->GetEventManager());

    EXPECT_EQ(OnlineScriptingRoot::InitInstance().get(), root.get()) << "the same root";
    EXPECT_EQ(OnlineScriptingRoot::Instance().get(), root.get());
    EXPECT_EQ(runningObjects(), before + 1) << "registered once";
    // The lines are counted since set-up, so making the managers again would give eight here.
    EXPECT_EQ(tracedWith("Created the ").size(), 4U) << "nothing made twice";
    EXPECT_EQ(tracedWith("Begin Register Active Object").size(), 1U);

    OnlineScriptingRoot::Teardown();
    EXPECT_EQ(
        tracedWith("Released the "),
        (std::vector<std::string>{"Released the event manager", "Released the selection manager",
                                  "Released the option manager", "Released the command manager"}));
    EXPECT_FALSE(registered()) << "revoked";
    EXPECT_EQ(runningObjects(), before);
    EXPECT_FALSE(OnlineScriptingRoot::Instance());
    EXPECT_FALSE(testSelection().manager);
    EXPECT_FALSE(KivoCadProxies::UGNX::currentEventManager());
    // The local pointer keeps the root alive past Teardown. Its methods can still be called then
    // and have to answer null for a manager that is gone.
    EXPECT_FALSE(root->GetOptionManager()) << "the managers are gone for a root still held";
    OnlineScriptingRoot::Teardown();
    EXPECT_FALSE(OnlineScriptingRoot::Instance()) << "a second stop has nothing to do";
}

TEST_F(onlineRoot, aStartThatFailedHalfWayIsCompletedByTheNext) {
    // One refusal hits the third of the four managers: the command and option managers are made
    // before it, and the event manager is not reached.
    testSelection().makeFailures = 1;
    const uint32_t before = runningObjects();
    try {
        (void)OnlineScriptingRoot::InitInstance();
        // Reached only if InitInstance returns normally, which would mean that the failure was
        // swallowed.
        ADD_FAILURE() << "the selection manager's failure leaves InitInstance";
    } catch (const KivoCadProxies::cadExceptionC& error) {
        EXPECT_EQ(error.getDescription().toUtf8(), "selection base refused");
    }
    const ProxyPtrT<OnlineScriptingRoot> root = OnlineScriptingRoot::Instance();
    ASSERT_TRUE(root) << "the root was stored and registered before the managers";
    EXPECT_EQ(runningObjects(), before + 1);
    EXPECT_EQ(tracedWith("Created the "), (std::vector<std::string>{"Created the command manager",
                                                                    "Created the option manager"}))
        << "the managers after the failing one are not made";

    // The second start returns the stored root and fills the gaps. The trace below covers both
    // starts, two lines from each, so a manager made again would appear twice.
    EXPECT_EQ(OnlineScriptingRoot::InitInstance().get(), root.get());
    EXPECT_EQ(
        tracedWith("Created the "),
        (std::vector<std::string>{"Created the command manager", "Created the option manager",
                                  "Created the selection manager", "Created the event manager"}))
        << "only the missing ones are made, in order";
    EXPECT_EQ(testSelection().made, 1);
    EXPECT_TRUE(root->GetSelectionManager());
    EXPECT_TRUE(root->GetEventManager());
    EXPECT_EQ(runningObjects(), before + 1) << "nothing registered twice";
    EXPECT_EQ(tracedWith("Begin Register Active Object").size(), 1U);
}

TEST_F(onlineRoot, answersTheRunningSessionsStateAndWindows) {
    const ProxyPtrT<OnlineScriptingRoot> root = OnlineScriptingRoot::InitInstance();
    EXPECT_EQ(root->GetCadState(), 2) << "also with no part loaded";

    // With no part loaded, the session's own tag identifies the window. Both the active window and
    // the single listed one have to carry it.
    const tag_t session = NXOpen::Session::GetSession()->Tag();
    const ProxyPtrT<KivoCadProxies::cadWindowC> active = root->GetActiveWindow();
    ASSERT_TRUE(active);
    // Since each call gives a new object, windows are compared by their tag and not by pointer.
    EXPECT_NE(root->GetActiveWindow().get(), active.get()) << "a new window each time";
    EXPECT_EQ(dynamic_cast<KivoCadProxies::UGNX::Window*>(active.get())->getTag(), session);
    const mzComVariantArrayC windows = root->GetWindows();
    ASSERT_EQ(windows.count(), 1);
    const ProxyPtrT<KivoCadProxies::cadWindowC> listed =
        KivoCadProxies::variantToWindow(windows[0]);
    ASSERT_TRUE(listed);
    EXPECT_EQ(dynamic_cast<KivoCadProxies::UGNX::Window*>(listed.get())->getTag(), session);

    // The window passed in is the root's own active one, so the refusal concerns the operation and
    // not a bad argument.
    EXPECT_EQ(thrownBy([&] { (void)root->GetDocumentByWindow(active); }),
              "Proxies|Not supported in NX.|-1");
    EXPECT_EQ(thrownBy([&] { (void)root->GetWindowByDocument({}); }),
              "Proxies|Retrieval of window FAILED. Cannot handle NULL reference.|-1");
    // This document is built with the session's tag but does not come from the seam installed
    // next. It is refused all the same, so a tag alone does not make a document acceptable.
    const ProxyPtrT<KivoCadProxies::cadDocumentC> foreign(new seamDocumentC(session));
    (void)KivoCadProxies::UGNX::installDocumentSeam(KivoCadProxies::UGNX::builtDocumentSeam());
    EXPECT_EQ(thrownBy([&] { (void)root->GetWindowByDocument(foreign); }),
              "Proxies|Retrieval of window FAILED. Given document proxy doesn't match the "
              "CAD-system.|-1");
    // This document is made by the installed seam and is accepted. Its window carries the part's
    // tag, unlike the windows above, which carry the session's.
    const tag_t part = savedPart("shown.prt");
    const ProxyPtrT<KivoCadProxies::cadWindowC> ofPart =
        root->GetWindowByDocument(KivoCadProxies::UGNX::documentSeam().m_newDocument(part));
    ASSERT_TRUE(ofPart);
    EXPECT_EQ(dynamic_cast<KivoCadProxies::UGNX::Window*>(ofPart.get())->getTag(), part);
}

} // namespace
} // namespace proxyTest
