// The plug-in's exports as NX and the catalogue's loader call them: NX's start-up entry, the
// unload answer, and the two shut-down entries, of which only the first shuts down.

#include "loadedPluginC.h"

#include "kivoCoreTestAccess.h"
#include "kivocat/Driver.h"
#include "kivocat/StoreControl.h"
#include "kivocat/TestControl.h"
#include "kivocore/kivoTestControls.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "testSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace loadTimeTest;

class entryPointsTest : public ::testing::Test {
protected:
    void TearDown() override { kivocat::testctl::reset(); }
    productEnvironmentC m_environment;
    testSupport::tempFolderC m_setup;
};

size_t runsOf(const std::u16string& command) {
    size_t count = 0;
    for (const kivocat::testctl::commandLogEntryS& entry : kivocat::testctl::commandLog()) {
        count += entry.name == command ? 1 : 0;
    }
    return count;
}

TEST_F(entryPointsTest, nxStartsThePluginOnceAndItsTwoEndsShutItDownOnce) {
    ASSERT_EQ(kivocat::testctl::install({VORMNX_CATALOGUE_DATA, "", u"vormnx"}), "");
    pluginFolderC folder;
    folder.writeStartEnv("[environs]\nQUENTAR=" + productFolder().string() + "\n");
    const nxVariableC setup("QUENTAR_SETUP", m_setup.path().string()); // copied at load
    loadedPluginC plugin(folder.plugin());
    ASSERT_TRUE(plugin.isLoaded()) << plugin.error();
    auto* ufsta = plugin.symbol<void(char*, int*, int)>("ufsta");
    auto* askUnload = plugin.symbol<int()>("ufusr_ask_unload");
    auto* cleanup = plugin.symbol<void()>("ufusr_cleanup");
    auto* loaderInit = plugin.symbol<int()>("qtrLoaderInit");
    auto* loaderDone = plugin.symbol<int()>("qtrLoaderDone");
    ASSERT_TRUE(ufsta && askUnload && cleanup && loaderInit && loaderDone);
    EXPECT_NE(plugin.symbol<void(char*, int*, int)>("ufusr"), nullptr);
    EXPECT_NE(plugin.symbol<int(void*)>("qtrLoaderCallback"), nullptr);

    int code = 17;
    ufsta(nullptr, &code, 0);
    EXPECT_EQ(code, 17) << "the return code is not written";
    ASSERT_FALSE(kivocat::driver::application().isEmpty()) << "the application is registered:\n"
                                                           << nxstandin::inspect::listing();
    EXPECT_EQ(runsOf(u"RegisterCadInstance"), 1U);
    EXPECT_EQ(loaderInit(), 1);
    EXPECT_EQ(runsOf(u"RegisterCadInstance"), 1U) << "started once";
    EXPECT_EQ(askUnload(), 3);

    cleanup();
    EXPECT_EQ(loaderDone(), 1);
    EXPECT_EQ(runsOf(u"UnregisterCadInstance"), 1U) << "shut down once";
    EXPECT_TRUE(kivocat::driver::application().isEmpty());
    EXPECT_FALSE(kivocat::testctl::isRegistered()) << "the link was ended";
    // The catalogue and NX let go of the plug-in's objects and callbacks while their code is
    // still loaded (NX itself unloads the plug-in only when it ends).
    kivocat::testctl::reset();
    nxstandin::testctl::resetSession();
    reinterpret_cast<kivoTestFrameworkResetFn>(
        kivoCoreTestAccess::symbol("kivoTestFrameworkReset"))(); // its signal connections
}

} // namespace
