// Tests of the plug-in's start-up and shut-down: the calls into the engine, the catalogue and NX
// in their order, the flags that make both run once, and the failure table with what each
// failure shows, what it undoes and that the next start-up then succeeds.

#include "hostFixture.h"

#include "host/hostHolders.h"

#include "placement/nxPlacementManager.h"
#include "proxy/OnlineScriptingRoot.h"

#include "link/linkState.h"

#include "os/osMessageBox.h"

#include "nxstandin/HostHooks.h"
#include "nxstandin/TestControl.h"
#include "uf.h"

#include <algorithm>
#include <functional>

namespace {

using namespace hostTest;

// The position of the first journal line holding part, from position from; -1 when none.
long positionOf(const std::vector<std::string>& lines, const std::string& part, long from = 0) {
    for (long i = from; i < static_cast<long>(lines.size()); ++i) {
        if (lines[static_cast<size_t>(i)].find(part) != std::string::npos) {
            return i;
        }
    }
    return -1;
}

size_t connectionCount() {
    size_t count = 0;
    symbolOf<kivoTestFrameworkConnectionsFn>("kivoTestFrameworkConnections")(
        [](void* context, const kivoSignalConnectionS*) { ++*static_cast<size_t*>(context); },
        &count);
    return count;
}

using hostStartupTest = hostFixtureC;

// The commands of a start: the cad instance's registration, then the placement manager's
// configuration of the place-manager dialog and its six strategies.
std::vector<std::string> startCommands() {
    std::vector<std::string> commands = {"RegisterCadInstance", "ConfigurePlaceManagerDialog"};
    commands.insert(commands.end(), 6, "RegisterPlacementStrategy");
    return commands;
}

TEST_F(hostStartupTest, joinsNxToTheCatalogueInOrder) {
    start();
    const kivoFrameworkInfoS info = frameworkInfo();
    EXPECT_EQ(kivocat::toUtf8(info.name), "vormnx");
    EXPECT_EQ(kivocat::toUtf8(info.version), "11.0.0 Build 194809");
    EXPECT_EQ(info.infoCalls, 1U);
    EXPECT_EQ(connectionCount(), 5U) << "the five signals";
    EXPECT_TRUE(engineStats().running);

    const std::vector<std::string> lines = kivocat::journal().lines();
    const long menu = positionOf(lines, ".GetMenu(");
    const long open = positionOf(lines, ".Open(", menu);
    const long registration = positionOf(lines, "RegisterCadInstance", open);
    const long setRef = positionOf(lines, "iface.cadinstanceref#1.SetRef(<obj", registration);
    const long enable = positionOf(lines, "iface.cadinstanceref#1.Enable(", setRef);
    EXPECT_GE(menu, 0);
    EXPECT_GT(open, menu);
    EXPECT_GT(registration, open);
    EXPECT_GT(setRef, registration);
    EXPECT_GT(enable, setRef);
    EXPECT_EQ(commandsRun(), startCommands()) << "the cad instance, then the placement manager";
    EXPECT_FALSE(kivocat::testctl::instanceRef().isEmpty()) << "the root adapter was handed over";
    EXPECT_EQ(kivocat::testctl::getObject("iface.ugnx").status, 0U) << "the root is registered";
    EXPECT_TRUE(nxPlacementManager::Instance());

    // The 23 actions reach the menu handler (a button whose name holds no entry number runs
    // nothing: 1); a 24th does not exist. The context-menu callback runs when NX opens the
    // component menu.
    for (int i = 0; i < 23; ++i) {
        nxstandin::testctl::declareMenuButton("B" + std::to_string(i),
                                              "callback_" + std::to_string(i));
        EXPECT_EQ(nxstandin::host::pressButton("B" + std::to_string(i)), 1) << i;
    }
    nxstandin::testctl::declareMenuButton("B23", "callback_23");
    EXPECT_ANY_THROW(nxstandin::host::pressButton("B23"));
    EXPECT_EQ(nxstandin::host::configureContextMenu("Assemblies.Component").size(), 3U)
        << "the callback ran: two separators (NX has no button of the context entry)";
    ASSERT_NE(application(), nullptr);
    EXPECT_NE(application()->m_contextMenuRegistration, 0);
    EXPECT_TRUE(application()->m_contextEntries.isValid()) << "the entries of \"context\"";
}

TEST_F(hostStartupTest, startsAndShutsDownOnceAndWithdrawsEverything) {
    start();
    const uint64_t mark = kivocat::journal().mark();
    m_lifecycle.startup();
    EXPECT_EQ(kivocat::journal().mark(), mark) << "a second start-up does nothing";
    EXPECT_EQ(frameworkInfo().infoCalls, 1U);

    m_lifecycle.shutdownInterface();
    EXPECT_TRUE(m_lifecycle.shutDown());
    std::vector<std::string> expected = startCommands();
    expected.push_back("UnregisterCadInstance");
    expected.insert(expected.end(), 6, "UnregisterPlacementStrategy");
    expected.push_back("GetCountPlacementStrategies");
    expected.push_back("ConfigurePlaceManagerDialog");
    EXPECT_EQ(commandsRun(), expected);
    const std::vector<std::string> lines = kivocat::journal().linesSince(mark);
    const long disable = positionOf(lines, "iface.cadinstanceref#1.Disable(");
    EXPECT_GE(disable, 0);
    EXPECT_GT(positionOf(lines, "iface.cadinstanceref#1.SetRef(<empty>)", disable), disable);
    EXPECT_TRUE(kivocat::testctl::instanceRef().isEmpty());
    EXPECT_FALSE(engineStats().running) << "the link was ended";
    EXPECT_FALSE(KivoCadComm::linkApplicationRegistered());
    EXPECT_FALSE(KivoCadComm::getApplicationDispatch().isValid());
    EXPECT_FALSE(hostMenuInterface().isValid());
    EXPECT_FALSE(KivoCadProxies::UGNX::OnlineScriptingRoot::Instance());
    EXPECT_FALSE(nxPlacementManager::Instance());
    EXPECT_EQ(nxstandin::host::configureContextMenu("Assemblies.Component").size(), 1U)
        << "the context-menu callback was removed";

    const uint64_t after = kivocat::journal().mark();
    m_lifecycle.shutdownInterface();
    m_lifecycle.startup();
    EXPECT_EQ(kivocat::journal().mark(), after) << "shut down once; no start after it";
}

TEST_F(hostStartupTest, aShutDownWithoutStartEndsNoLink) {
    const uint32_t starts = engineStats().serverStarts;
    m_lifecycle.shutdownInterface();
    EXPECT_EQ(engineStats().serverStarts, starts);
    EXPECT_FALSE(engineStats().running);
    EXPECT_TRUE(commandsRun().empty());
}

// One row of the failure table: how to make the failure, how to take the cause away, the text
// NX's listing window (or the message box) shows.
struct failureS {
    const char* name;
    std::function<void()> cause;
    std::function<void()> remove;
    std::string listing;
    std::string box;
};

class failureTableTest : public hostFixtureC {
protected:
    void run(const failureS& failure) {
        SCOPED_TRACE(failure.name);
        const osMessageBoxRecorderC boxes;
        const uint32_t startsBefore = engineStats().serverStarts;
        failure.cause();
        m_lifecycle.startup();
        EXPECT_FALSE(m_lifecycle.started());
        // A failed catalogue call is shown by the link before the failure's own text.
        const std::string shown = listing();
        EXPECT_EQ(shown.substr(shown.size() - std::min(shown.size(), failure.listing.size())),
                  failure.listing)
            << shown;
        EXPECT_EQ(shown.empty(), failure.listing.empty()) << shown;
        ASSERT_EQ(boxes.boxes().size(), failure.box.empty() ? 0U : 1U);
        if (!failure.box.empty()) {
            EXPECT_EQ(boxes.boxes()[0].m_text, failure.box);
            EXPECT_EQ(boxes.boxes()[0].m_title, "NX API Error");
            EXPECT_EQ(engineStats().serverStarts, startsBefore) << "nothing was started";
        }
        EXPECT_FALSE(engineStats().running) << "what was started is undone";
        EXPECT_FALSE(KivoCadComm::getApplicationDispatch().isValid());
        EXPECT_TRUE(commandsRun().empty()) << "no scripting root was registered";

        failure.remove();
        m_lifecycle.startup();
        EXPECT_TRUE(m_lifecycle.started()) << listing();
    }
};

std::string failMessage(int code) {
    char message[133] = {};
    (void)UF_get_fail_message(code, message);
    return message;
}

const std::string kEnvironment = "Unable to initialize the CAD system environment!";

TEST_F(failureTableTest, nxRefusesItsInterfaceWithCodeOne) {
    run({"A, code 1", [] { nxstandin::testctl::failNext("UF_initialize", 1); }, [] {}, "",
         "NX API failed to initialize. Kivoworks interface will be unavailable.\n"
         "Please verify your NX installation."});
}

TEST_F(failureTableTest, nxRefusesItsInterfaceWithCodeThree) {
    run({"A, code 3", [] { nxstandin::testctl::failNext("UF_initialize", 3); }, [] {}, "",
         "NX API failed to initialize: " + failMessage(3)});
}

TEST_F(failureTableTest, theEngineRefusesToStart) {
    run({"B", [] { (void)symbolOf<kivoTestFailServerStartsFn>("kivoTestFailServerStarts")(1); },
         [] {},
         kEnvironment + "\nThe environment variable QUENTAR_SETUP is not set or set incorrectly!"
                        "\n Please verify your QUENTAR installation.\n",
         ""});
}

TEST_F(failureTableTest, quentarSetupNamesNothing) {
    const std::string missing = (m_setup.path() / "missing").string();
    run({"C", [missing] { (void)setenv("QUENTAR_SETUP", missing.c_str(), 1); },
         [this] { (void)setenv("QUENTAR_SETUP", m_setup.path().c_str(), 1); },
         kEnvironment + "\nThe environment variable QUENTAR_SETUP ('" + missing +
             "') is not set or set incorrectly!\nPlease verify your QUENTAR installation.\n",
         ""});
}

TEST_F(failureTableTest, theFrameworkRefusesTheApplicationInformation) {
    run({"D",
         [] {
             (void)symbolOf<kivoTestFrameworkFailFn>("kivoTestFrameworkFail")("setApplicationInfo",
                                                                              1);
         },
         [] {}, kEnvironment + "\n", ""});
}

TEST_F(failureTableTest, theCatalogueHasNoMenuInterface) {
    run({"E", [] { kivocat::testctl::absent(u"iface.menuservice"); },
         [] { kivocat::testctl::present(u"iface.menuservice"); }, "Cad-Umgebung defekt!\n", ""});
}

// An exception inside a step (NX refuses the context-menu callback, after the link, the
// application and the menu interface are up) still undoes them: the next start succeeds.
TEST_F(failureTableTest, anExceptionInsideAStepUndoesWhatWasStarted) {
    const char* call = "MenuBarManager::RegisterConfigureContextMenuCallback";
    run({call, [call] { nxstandin::testctl::failNext(call, 990001); }, [] {}, "", ""});
}

} // namespace
