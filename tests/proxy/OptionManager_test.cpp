// The NX option manager over the catalogue's option manager base: what its construction sends
// (Build, SetConfigKey "vormnx", SetCadCallback with the native callback, which the catalogue then
// consults for options its store lacks), its identities, the one process-wide instance, and a
// construction that fails leaving nothing behind.

#include "proxy/OptionManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivocat/Journal.h"
#include "kivocat/TestControl.h"
#include "nxstandin/TestControl.h"
#include "proxyTestObjects.h"

namespace proxiesTest {
namespace {

using KivoCadProxies::UGNX::OptionManager;

class optionManagerNX : public proxiesFixtureC {
protected:
    void SetUp() override {
        proxiesFixtureC::SetUp();
        nxstandin::testctl::resetSession();
    }
    void TearDown() override {
        KivoCadProxies::UGNX::releaseOptionManager();
        nxstandin::testctl::resetSession();
        proxiesFixtureC::TearDown();
    }

    // The journal's lines without their answers, for the objects made by these builders.
    static std::vector<std::string> calls() {
        std::vector<std::string> lines;
        for (const std::string& line : kivocat::journal().lines()) {
            lines.push_back(line.substr(0, line.find(" ->")));
        }
        return lines;
    }
};

TEST_F(optionManagerNX, constructionBindsTheCataloguesManagerAndInstallsTheNativeCallback) {
    const ProxyPtrT<OptionManager> manager(new OptionManager);
    const std::string label = labelOf(manager->getScriptObject());
    ASSERT_FALSE(label.empty());
    const std::vector<std::string> made = calls();
    ASSERT_EQ(made.size(), 3U);
    EXPECT_EQ(made[0], "iface.cadobjectfactory.Build(\"iface.cadoptionmanagerbase\")");
    EXPECT_EQ(made[1], label + ".SetConfigKey(\"vormnx\")");
    EXPECT_EQ(made[2], label + ".SetCadCallback(<obj>)") << "an object of this module";
    // The catalogue asks the callback for what its store lacks: NX's customer default.
    nxstandin::testctl::setCustomerDefault("ZEB_FromNX", std::string("7"));
    EXPECT_EQ(manager->GetIntegerOption(mzComStringC(u"Placement"), mzComStringC(u"ZEB_FromNX")),
              7);
    EXPECT_EQ(utf8(manager->GetConfigKey()), "vormnx");

    EXPECT_STREQ(manager->classInfo()->m_className, "OptionManager");
    EXPECT_STREQ(manager->classInfo()->m_parents[0]->m_className, "cadOptionManagerC");
    for (const char* identity : {"OptionManager", "cadOptionManagerC"}) {
        mzComCellS cell;
        EXPECT_EQ(manager->QueryInterface(mzIIDS(identity), cell), 0U) << identity;
        EXPECT_EQ(cell.pointer, static_cast<mzIDispatch*>(manager.get())) << identity;
        mzComCellReset(cell);
    }
}

TEST_F(optionManagerNX, oneProcessWideManagerIsMadeOnceAndReleased) {
    EXPECT_FALSE(KivoCadProxies::UGNX::currentOptionManager());
    const ProxyPtrT<OptionManager> first = KivoCadProxies::UGNX::createOptionManager();
    const ProxyPtrT<OptionManager> second = KivoCadProxies::UGNX::createOptionManager();
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(KivoCadProxies::UGNX::currentOptionManager().get(), first.get());
    int builds = 0;
    for (const std::string& line : calls()) {
        builds += line.rfind("iface.cadobjectfactory.Build(", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(builds, 1);
    KivoCadProxies::UGNX::releaseOptionManager();
    EXPECT_FALSE(KivoCadProxies::UGNX::currentOptionManager());
}

TEST_F(optionManagerNX, aBuildWithoutAnObjectFailsTheConstructionAndStoresNothing) {
    kivocat::testctl::answer(u"iface.cadobjectfactory", u"Build", kivocat::variantC());
    try {
        (void)KivoCadProxies::UGNX::createOptionManager();
        ADD_FAILURE() << "made without a catalogue object";
    } catch (const mzComPtrT<mzIException>& error) {
        EXPECT_EQ(describe(error), "Invoke|Call on NULL object");
    }
    EXPECT_FALSE(KivoCadProxies::UGNX::currentOptionManager());
}

} // namespace
} // namespace proxiesTest
