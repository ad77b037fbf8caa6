// The plug-in's Windows layer and NX's library share one table of windows: loaded as NX loads
// it, the plug-in finds NX's window (the one NX's library hands out as the default parent) as
// the thread's main window and raises it.

#include "loadedPluginC.h"

#include "nxstandin/TestControl.h"
#include "os/osWindow.h"
#include "uf_ui.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace loadTimeTest;

class pluginWindows : public ::testing::Test {
protected:
    pluginWindows() {
        osResetWindows();
        nxstandin::testctl::resetSession();
        m_folder.writeStartEnv("[environs]\nQUENTAR=" + productFolder().string() + "\n");
    }
    ~pluginWindows() override {
        nxstandin::testctl::resetSession();
        osResetWindows();
    }

    productEnvironmentC m_environment;
    pluginFolderC m_folder;
};

TEST_F(pluginWindows, thePluginFindsNxsMainWindowAndRestoresAndRaisesIt) {
    const auto nx = reinterpret_cast<osWindowHandle>(UF_UI_get_default_parent());
    ASSERT_TRUE(osShowWindow(nx, kOsShowMinimize));
    (void)osCreateWindowEx(0, u"button", u"Owned", kOsWindowVisible, 0, 0, 150, 40, nx);

    loadedPluginC plugin(m_folder.plugin());
    ASSERT_TRUE(plugin.isLoaded()) << plugin.error();
    auto* raise = plugin.symbol<bool(uint64_t*)>("vormnxTestRaiseNxMainWindow");
    ASSERT_NE(raise, nullptr);

    uint64_t mainWindow = 0;
    EXPECT_TRUE(raise(&mainWindow));
    EXPECT_EQ(mainWindow, nx) << "the plug-in sees NX's window, not a table of its own";
    EXPECT_FALSE(osIsIconic(nx)) << "restored before the raise";
    EXPECT_EQ(osGetForegroundWindow(), nx);
}

} // namespace
