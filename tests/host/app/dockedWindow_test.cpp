// Tests of the docked catalogue window: its tab's title and icon, one tab and one window for
// repeated requests, a window made again after a failed creation, and the shut-down step.

#include "hostFixture.h"

#include "nxstandin/HostHooks.h"
#include "nxstandin/Script.h"
#include "nxstandin/TestControl.h"

#include "kivocat/Driver.h"

#include <string>
#include <vector>

namespace {

using namespace hostTest;
namespace driver = kivocat::driver;

// The count runs from the journal clearing at the end of the base SetUp, so it covers all requests
// of a test.
size_t windowsMade() {
    return journalLinesWith(".createSeamlessWindow(").size();
}

class dockedWindowTest : public hostFixtureC {
protected:
    // The base SetUp must come first, since it installs the catalogue that the option is then set
    // in. A fatal assertion in it or in start() ends only that call, but gtest then skips the test
    // body.
    void SetUp() override {
        hostFixtureC::SetUp();
        kivocat::testctl::setOption(u"vormnx", u"UI", u"ToolbarName", u"kivoWORKS");
        start();
    }
    // A result of 1 does not prove that a window exists: the second test gets it although both
    // creations fail.
    static int startSeamless() { return driver::appCall(u"startSeamless").result.i4(); }
};

TEST_F(dockedWindowTest, theTabIsMadeOnceAndItsWindowShownInIt) {
    // The icon path is expected under this folder. The test puts no bitmap there, hence the
    // warning it looks for at level 5000.
    testSupport::scopedEnvironmentC user("QUENTAR_USER", m_setup.path().string());
    EXPECT_EQ(startSeamless(), 1);
    EXPECT_EQ(startSeamless(), 1);
    const std::vector<nxstandin::inspect::resourceTabInfoC> tabs =
        nxstandin::inspect::resourceTabs();
    ASSERT_EQ(tabs.size(), 1u) << "a second request makes no second tab";
    EXPECT_EQ(tabs[0].title, "Seamless") << "Kivoworks in any case";
    EXPECT_EQ(tabs[0].icon, m_setup.path().string() + "/seamless_CAD_32x32.bmp");
    EXPECT_TRUE(tabs[0].visible);
    EXPECT_EQ(windowsMade(), 1u) << "nor a second window";
    EXPECT_EQ(journalLinesWith(".show(").size(), 1u);
    bool warned = false;
    for (const std::string& line : linesAt(5000)) {
        warned = warned || line.find("Can't open Seamless icon file at ") != std::string::npos;
    }
    EXPECT_TRUE(warned);

    // Shutting down here lets the journal be checked before TearDown, whose own call then does
    // nothing more.
    m_lifecycle.shutdownInterface();
    EXPECT_EQ(journalLinesWith(".shutdown(").size(), 1u);
}

TEST_F(dockedWindowTest, anActivationAfterAFailedWindowMakesIt) {
    // Both tries of the request fail: the one of NX's activation and the direct one.
    kivocat::testctl::failNext(u"seamless.application", u"createSeamlessWindow",
                               kivocat::testctl::injected(u"createSeamlessWindow"), 2);
    EXPECT_EQ(startSeamless(), 1);
    EXPECT_EQ(journalLinesWith(".show(").size(), 0u) << "no window yet";
    const int tab = nxstandin::inspect::resourceTabs().at(0).id;
    // The two injected failures are used up by now, so this third creation succeeds. Had the
    // request tried only once, one failure would be left to hit this activation.
    EXPECT_EQ(nxstandin::host::activateTab(tab), 1);
    EXPECT_EQ(journalLinesWith(".show(").size(), 1u);
    EXPECT_EQ(journalLinesWith("seamless.application#2").size(), 0u)
        << "the living catalogue object is kept";
}

TEST_F(dockedWindowTest, aShutDownWithoutWindowCallsNothingOnIt) {
    m_lifecycle.shutdownInterface();
    EXPECT_TRUE(journalLinesWith(".shutdown(").empty());
}

} // namespace
