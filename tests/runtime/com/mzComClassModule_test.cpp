// Tests of the class module: its place among the observers, the concrete module's step running
// first, its factories kept by the core library's engine while the server runs (or released
// at once when there is no engine), and its lists emptied at server stop.
#include "runtime/com/mzComClassModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comTestObjects.h"
#include "kivoCoreTestAccess.h"
#include "runtime/com/mzComDefaultClassFactory.h"
#include "runtime/com/mzComEngine.h"

namespace {

std::vector<std::string> g_steps;
lifeCountsS g_factories;

/// A class factory that reports its life into g_factories.
class countedFactoryC : public mzComDefaultClassFactory {
public:
    countedFactoryC() { ++g_factories.m_alive; }
    ~countedFactoryC() override { --g_factories.m_alive; }
};

mzComPtrT<mzIClassFactory> makeFactory() {
    g_steps.push_back("make factory");
    return mzComPtrT<mzIClassFactory>(new countedFactoryC);
}

class testModuleC : public mzComClassModule {
public:
    void registerClasses() override {
        g_steps.push_back("register classes");
        addFactoryMaker(&makeFactory);
        addFirstPair(mzIIDS("firstKey"), mzIIDS("firstValue"));
        addSecondPair(mzIIDS("secondKey"), mzIIDS("secondValue"));
    }
};

class laterObserverC : public mzComServerStateEventC {
public:
    laterObserverC() : mzComServerStateEventC(100) {}
    uint32_t serverInit() override {
        g_steps.push_back("priority 100");
        return 0;
    }
};

class mzComClassModuleTest : public ::testing::Test {
protected:
    mzComClassModuleTest() {
        g_steps.clear();
        g_factories = {};
    }
    ~mzComClassModuleTest() override { serverStopAll(serverStateList()); }
};

TEST_F(mzComClassModuleTest, startsFirstAndMakesItsFactoriesAfterItsOwnStep) {
    laterObserverC later;
    testModuleC module;
    EXPECT_EQ(module.priority(), 10000);

    serverStartAll(serverStateList());
    EXPECT_EQ(g_steps,
              (std::vector<std::string>{"register classes", "make factory", "priority 100"}));
    EXPECT_EQ(g_factories.m_alive, 1) << "the engine keeps the registered factory";
    serverStopAll(serverStateList());
    EXPECT_EQ(g_factories.m_alive, 0) << "the stop revoked the registration";
}

TEST_F(mzComClassModuleTest, factoryWithoutEngineIsReleasedAtOnce) {
    // A start and its stop release the module's engine, so the next use binds it anew.
    ASSERT_EQ(mzComStartEngine(0), 0U);
    ASSERT_EQ(mzComStopEngine(), 0U);
    kivoCoreTestAccess::engineFailureGuardC unavailable;
    testModuleC module;
    serverStartAll(serverStateList());
    EXPECT_EQ(g_steps, (std::vector<std::string>{"register classes", "make factory"}));
    EXPECT_EQ(g_factories.m_alive, 0) << "a factory the engine did not keep is released";
}

TEST_F(mzComClassModuleTest, eachStartRegistersWhatItsOwnStepListedAgain) {
    testModuleC module;
    for (int round = 0; round < 2; ++round) {
        g_steps.clear();
        serverStartAll(serverStateList());
        serverStopAll(serverStateList());
        EXPECT_EQ(g_steps, (std::vector<std::string>{"register classes", "make factory"}))
            << "round " << round << ": the stop emptied the lists";
    }
}

} // namespace
