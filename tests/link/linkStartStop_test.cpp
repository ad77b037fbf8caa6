// Tests of the link's start and end against the engine's framework and the catalogue: the
// registration's calls in order, the failure points and what they leave, the busy popup, and
// the end that withdraws the object and stops the engine.

#include "link/linkStartStop.h"

#include "link/linkState.h"
#include "link/menuObjectCache.h"

#include "linkFixture.h"

#include "runtime/com/mzComEngine.h"

#include "kivocore/kivoTestControls.h"
#include "os/osWindow.h"

namespace {

using namespace linkTest;
using namespace KivoCadComm;

// Runs the link's start, registration and end against a framework and catalogue that can be told
// to fail, then reads back what they recorded. The fixture leaves the engine stopped before a
// test, so that KivoCadCommInit makes the first start and KivoCadCommTerm can make the last stop.
// Applications come from newApp, which keeps them alive in the fixture while setUserApplication
// passes them on. Where the framework has no object left to withdraw, a test clears m_app so that
// the tear-down makes no call for it.
std::vector<std::string> connections() {
    std::vector<std::string> lines;
    kivoCoreTestAccess::symbolAs<kivoTestFrameworkConnectionsFn>("kivoTestFrameworkConnections")(
        [](void* context, const kivoSignalConnectionS* entry) {
            static_cast<std::vector<std::string>*>(context)->push_back(
                kivocat::toUtf8(entry->signal) + " " + kivocat::toUtf8(entry->handler));
        },
        &lines);
    return lines;
}

// Arms a failure of the named framework operation. If the control refuses, the assertion names the
// operation but leaves only this helper, so the test itself continues.
void failFramework(const char* operation) {
    ASSERT_TRUE(kivoCoreTestAccess::symbolAs<kivoTestFrameworkFailFn>("kivoTestFrameworkFail")(
        operation, 1))
        << operation;
}

// An application object that does not answer mzIUnknown, so that it cannot be passed on as
// an object value.
class unpassableApplicationC final : public recordingApplicationC {
public:
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        if (equalsName(iid, "mzIUnknown")) {
            // The cell is emptied along with the error status, so a caller that looks at it finds
            // no object from an earlier query.
            mzComCellReset(out);
            return 1;
        }
        return recordingApplicationC::QueryInterface(iid, out);
    }
};

class linkStartStop : public linkFixtureC {
protected:
    void SetUp() override {
        // The base set-up must come first, since it installs the catalogue and clears the journal;
        // its engine start is then taken back.
        linkFixtureC::SetUp();
        // The link starts the engine itself here.
        (void)mzComStopEngine();
        // The base start is already undone, so the base tear-down must not stop the engine for it
        // again.
        m_started = false;
        // Forgets windows recorded by earlier tests; the check for exactly one popup depends on
        // it.
        osResetWindows();
    }
    void TearDown() override {
        // Takes back starts that a test left open, for as long as the stop answers 1. The bound
        // keeps this from looping forever: if the answer stayed 1, m_extraStarts would run from 4
        // to 0 and the fifth call would be the last.
        while (mzComStopEngine() == 1 && m_extraStarts-- > 0) {
        }
        linkFixtureC::TearDown();
    }
    // Sets both fixture members in place of registerApplication, which would itself register the
    // object. A further call replaces m_appDispatch and so drops the fixture's reference to the
    // previous application, as happens in the loop over the failing steps.
    mzComPtrT<mzIDispatch> newApp(recordingApplicationC* app) {
        m_app = app;
        m_appDispatch = mzIDispatchC(static_cast<proxyObjectC*>(app));
        return m_appDispatch;
    }
    int m_extraStarts = 4;
};

// Made during static initialisation, before the fixture starts an engine, so makeVersionText has
// to work without one.
const mzComStringC kVersion = makeVersionText(11, 0, 0, 194809);

TEST_F(linkStartStop, theVersionTextOfTheHost) {
    EXPECT_EQ(makeVersionText(11, 0, 0, 194809).toUtf8(), "11.0.0 Build 194809");
}

TEST_F(linkStartStop, aCompleteStartRegistersTheApplicationAndTheEndTakesEverythingBack) {
    ASSERT_TRUE(KivoCadCommInit(1));
    EXPECT_FALSE(getFrameworkDispatch().isValid()) << "not registered yet";
    ASSERT_TRUE(
        setUserApplication(newApp(new recordingApplicationC), mzComStringC(u"vormnx"), kVersion));
    const kivoFrameworkInfoS info = kivoCoreTestAccess::frameworkInfo();
    EXPECT_EQ(kivocat::toUtf8(info.name), "vormnx");
    EXPECT_EQ(kivocat::toUtf8(info.version), "11.0.0 Build 194809");
    EXPECT_EQ(kivocat::toUtf8(info.product), "kivo");
    EXPECT_EQ(kivocat::toUtf8(info.group), "ifaces");
    EXPECT_EQ(kivocat::toUtf8(info.displayName), "vormnx");
    EXPECT_EQ(info.initCalls, 1U);
    EXPECT_EQ(info.initValue, 0);
    EXPECT_EQ(info.application, static_cast<mzIUnknown*>(m_appDispatch.get()));
    // The list is compared in connection order. The first handler keeps the small c of its signal,
    // while the other four capitalise the letter after On.
    EXPECT_EQ(connections(),
              (std::vector<std::string>{"commandLineInitialized() OncommandLineInitialized",
                                        "guiInitialized() OnGuiInitialized",
                                        "scriptingInitialized() OnScriptingInitialized",
                                        "applicationInitialized() OnApplicationInitialized",
                                        "applicationTerminated() OnApplicationTerminated"}));
    EXPECT_TRUE(linkApplicationRegistered());
    EXPECT_EQ(currentApplicationName().toUtf8(), "vormnx");
    EXPECT_TRUE(getFrameworkDispatch().isValid());
    uint32_t called = 0;
    EXPECT_EQ(kivoCoreTestAccess::symbolAs<kivoTestFrameworkFireSignalFn>(
                  "kivoTestFrameworkFireSignal")(u"commandLineInitialized()", &called),
              0U)
        << "the small-c handler name reaches the application's method";
    // The count shows that one handler ran, which a successful status alone would not prove.
    EXPECT_EQ(called, 1U);

    const std::vector<osWindowRecordS> windows = osWindowRecords();
    ASSERT_EQ(windows.size(), 1U);
    EXPECT_EQ(windows[0].className, u"button");
    EXPECT_EQ(windows[0].style, 0x90008000U);
    EXPECT_EQ(windows[0].rect.left, 885);
    EXPECT_EQ(windows[0].rect.top, 520);
    EXPECT_EQ(windows[0].rect.right - windows[0].rect.left, 150);
    EXPECT_EQ(windows[0].caption, u"Kivoworks.....") << "one dot per completed step";
    // The record outlives the window, so the popup's text and place can be checked after the
    // registration has already destroyed it.
    EXPECT_TRUE(windows[0].destroyed);

    m_app = nullptr; // the end lets the framework go of it
    // One start is matched by one end, so this call performs the real stop, and the stop is what
    // empties the server-bound holders checked below.
    EXPECT_TRUE(KivoCadCommTerm());
    EXPECT_FALSE(linkApplicationRegistered());
    EXPECT_EQ(kivoCoreTestAccess::frameworkInfo().applicationLetGoes, 1U);
    EXPECT_FALSE(linkApplicationObject().isValid());
    EXPECT_FALSE(menuObjectCache().isValid());
    EXPECT_FALSE(getApplicationDispatch().isValid());
    EXPECT_FALSE(kivocat::testctl::isRegistered()) << "the engine stopped";
}

TEST_F(linkStartStop, aFailedStepEndsTheRegistrationAndLeavesWhatThePartsBeforeItSet) {
    struct caseS {
        const char* failing;
        std::string name;
    };
    // The name is stored after setApplicationInfo and before initApplicationDone. A failure in one
    // of the first four rows therefore leaves it empty, and the last row finds "vormnx".
    const caseS cases[] = {
        {"getFramework", ""},       {"getFrameworkObject", ""},        {"setApplicationObject", ""},
        {"setApplicationInfo", ""}, {"initApplicationDone", "vormnx"},
    };
    ASSERT_TRUE(KivoCadCommInit(1));
    for (const caseS& c : cases) {
        // The name survives from one pass to the next, so without this a row could see the value
        // of the row before it.
        linkApplicationName().clear();
        failFramework(c.failing);
        EXPECT_FALSE(setUserApplication(newApp(new recordingApplicationC), mzComStringC(u"vormnx"),
                                        kVersion))
            << c.failing;
        EXPECT_FALSE(linkApplicationRegistered()) << c.failing;
        EXPECT_EQ(linkApplicationName(), c.name) << c.failing;
        EXPECT_TRUE(linkApplicationObject().isValid()) << c.failing << ": the object stays set";
        // Puts the framework back to its initial state, so that a row meets its own failure and
        // nothing left by the previous registration.
        kivoCoreTestAccess::symbolAs<kivoTestFrameworkResetFn>("kivoTestFrameworkReset")();
    }
    m_app = nullptr;
    for (const osWindowRecordS& window : osWindowRecords()) {
        EXPECT_TRUE(window.destroyed);
    }
}

TEST_F(linkStartStop, withoutTheEngineTheRegistrationFailsBeforeAnyFrameworkCall) {
    // The link is not started, so the engine is bound anew, and the core library offers none.
    const auto failEngine =
        kivoCoreTestAccess::symbolAs<kivoTestFailEngineFn>("kivoTestFailEngine");
    linkApplicationName() = "left over";
    (void)failEngine(true);
    // The result is stored first, so that the engine failure is switched off again before anything
    // is checked.
    const bool registered =
        setUserApplication(newApp(new recordingApplicationC), mzComStringC(u"vormnx"), kVersion);
    (void)failEngine(false);
    EXPECT_FALSE(registered);
    EXPECT_FALSE(linkApplicationRegistered());
    EXPECT_EQ(linkApplicationName(), "left over") << "the name is set only after the information";
    EXPECT_TRUE(linkApplicationObject().isValid()) << "the object is set before the engine";
    EXPECT_EQ(kivoCoreTestAccess::frameworkInfo().initCalls, 0U);
    EXPECT_TRUE(connections().empty());
    for (const osWindowRecordS& window : osWindowRecords()) {
        EXPECT_TRUE(window.destroyed) << "the busy popup goes on the early return too";
    }
    // The registration ended before the framework was given the object, so there is nothing for
    // the tear-down to withdraw.
    m_app = nullptr;
}

TEST_F(linkStartStop, withoutAnEngineNothingStartsAndALaterStartCanSucceed) {
    {
        // The guard lives in its own block so that its failure is gone before the next start is
        // tried.
        const kivoCoreTestAccess::serverStartFailureGuardC failing(1);
        EXPECT_FALSE(KivoCadCommInit(1));
    }
    EXPECT_TRUE(KivoCadCommInit(1)) << "the failed start left no raised count";
    // Four calls trace the count: the first good start takes it from 0 to 1 and returns true, this
    // one makes it 2 and returns false, the first end makes it 1 and returns false, and the last
    // reaches 0 and returns true.
    EXPECT_FALSE(KivoCadCommInit(1)) << "a repeated start only counts";
    EXPECT_FALSE(KivoCadCommTerm()) << "the first end only counts down";
    EXPECT_TRUE(KivoCadCommTerm());
}

TEST_F(linkStartStop, aFailingSignalConnectionIsShownAndDoesNotFailTheRegistration) {
    ASSERT_TRUE(KivoCadCommInit(1));
    EXPECT_TRUE(
        setUserApplication(newApp(new unpassableApplicationC), mzComStringC(u"vormnx"), kVersion));
    EXPECT_TRUE(connections().empty());
    // Five signals are connected in a normal registration; here each attempt fails and produces
    // one window message.
    EXPECT_EQ(m_app->m_messages.size(), 5U);
    EXPECT_TRUE(linkApplicationRegistered());
}

TEST_F(linkStartStop, anEmptyApplicationSkipsTheObjectAndTheSignals) {
    ASSERT_TRUE(KivoCadCommInit(1));
    markLog();
    EXPECT_TRUE(setUserApplication(mzComPtrT<mzIDispatch>(), mzComStringC(u"vormnx"), kVersion));
    const std::vector<std::string> lines = linesAt(5000);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Skip Application Proxy"), lines.end());
    EXPECT_TRUE(connections().empty());
    EXPECT_EQ(kivoCoreTestAccess::frameworkInfo().applicationHolds, 0U);
    // The registration still runs to its last step, although the framework was given no
    // application object.
    EXPECT_EQ(kivoCoreTestAccess::frameworkInfo().initCalls, 1U);
}

TEST_F(linkStartStop, theEnvironmentCheckNeedsTheContextAndConfigurationServices) {
    ASSERT_TRUE(KivoCadCommInit(1));
    EXPECT_TRUE(KivoCadEnvironmentCheck());
    // Takes the service away after the successful check, so the changed answer can come from
    // nothing else.
    kivocat::testctl::absent(u"iface.configservice");
    markLog();
    EXPECT_FALSE(KivoCadEnvironmentCheck());
    const std::vector<std::string> lines = linesAt(5000);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "configservice failed"), lines.end());
    kivocat::testctl::absent(u"iface.contextservice");
    EXPECT_FALSE(KivoCadEnvironmentCheck());
}

TEST_F(linkStartStop, theShortRegistrationGivesOnlyTheInformation) {
    ASSERT_TRUE(KivoCadCommInit(1));
    EXPECT_TRUE(loadEnvironment(newApp(new recordingApplicationC), "vormnx", kVersion));
    EXPECT_EQ(kivocat::toUtf8(kivoCoreTestAccess::frameworkInfo().name), "vormnx");
    // Neither the object nor the final initialisation call reaches the framework, so the link does
    // not count as registered even though its name is set.
    EXPECT_EQ(kivoCoreTestAccess::frameworkInfo().applicationHolds, 0U);
    EXPECT_EQ(kivoCoreTestAccess::frameworkInfo().initCalls, 0U);
    EXPECT_FALSE(linkApplicationRegistered());
    EXPECT_EQ(currentApplicationName().toUtf8(), "vormnx");
    m_app = nullptr;
}

TEST_F(linkStartStop, theServiceQuitReachesTheFrameworksServiceSide) {
    ASSERT_TRUE(KivoCadCommInit(1));
    EXPECT_TRUE(KivoCadCommServiceQuit());
    EXPECT_EQ(kivoCoreTestAccess::frameworkInfo().quitCalls, 1U);
    // Armed after the first quit was counted, so the same call is seen once succeeding and once
    // failing.
    failFramework("quit");
    EXPECT_FALSE(KivoCadCommServiceQuit());
}

} // namespace
