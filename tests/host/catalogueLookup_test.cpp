// The plug-in and the catalogue share one engine: the catalogue, installed before the plug-in
// loads, registers its running objects when the plug-in starts the server, and the plug-in's own
// lookup finds them (and misses one a test made absent).

#include "loadedPluginC.h"

#include "kivocat/TestControl.h"
#include "testSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace loadTimeTest;

class catalogueLookup : public ::testing::Test {
protected:
    void TearDown() override { kivocat::testctl::reset(); }
    productEnvironmentC m_environment;
    testSupport::tempFolderC m_catalogue;
};

TEST_F(catalogueLookup, thePluginFindsTheCataloguesRunningObjectsThroughItsOwnLookup) {
    ASSERT_EQ(kivocat::testctl::install({m_catalogue.path(), "", u"vormnx"}), "");
    pluginFolderC folder;
    folder.writeStartEnv("[environs]\nQUENTAR=" + productFolder().string() + "\n");
    loadedPluginC plugin(folder.plugin());
    ASSERT_TRUE(plugin.isLoaded()) << plugin.error();
    auto* start = plugin.symbol<uint32_t()>("vormnxTestStartServer");
    auto* stop = plugin.symbol<uint32_t()>("vormnxTestStopServer");
    auto* lookup = plugin.symbol<uint32_t(const char*)>("vormnxTestGetObject");
    ASSERT_TRUE(start && stop && lookup);

    EXPECT_NE(lookup("iface.contextservice"), 0U) << "nothing is registered before the start";
    ASSERT_EQ(start(), 0U);
    EXPECT_TRUE(kivocat::testctl::isRegistered());
    EXPECT_EQ(lookup("iface.contextservice"), 0U);
    EXPECT_EQ(lookup("iface.configservice"), 0U);
    kivocat::testctl::absent(u"iface.configservice");
    EXPECT_NE(lookup("iface.configservice"), 0U);
    EXPECT_EQ(stop(), 0U);
    EXPECT_FALSE(kivocat::testctl::isRegistered()) << "the plug-in's stop took the names back";
    EXPECT_TRUE(plugin.unload());
}

} // namespace
