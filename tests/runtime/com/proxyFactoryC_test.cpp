// Tests of the proxy factory: lookups by alias and by class name, ancestors, creation by name,
// and creation through the remoting engine by alias (the stand-in's in-process engine), with
// single instances shared also when creations race.

#include "runtime/com/proxyFactoryC.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "kivoCoreTestAccess.h"
#include "runtime/com/mzComEngine.h"
#include "runtime/com/mzComPtrT.h"
#include "runtime/com/proxyMethodStubT.h"
#include "runtime/com/proxyObjectC.h"
#include "scriptTestClasses.h"

namespace {

using scriptTestClasses::creatableTestC;
using scriptTestClasses::singleTestC;

// Three records without classes behind them: chainC derives from chainB, which derives from
// chainA.
const proxyMethodEntry kNoMethods[] = {proxyMethodEnd()};
const proxyClassInfo kChainA = proxyClassRecord("chainA", nullptr, kNoMethods);
const proxyClassInfo* const kParentsOfB[] = {&kChainA, nullptr};
const proxyClassInfo kChainB = proxyClassRecord("chainB", kParentsOfB, kNoMethods);
const proxyClassInfo* const kParentsOfC[] = {&kChainB, nullptr};
const proxyClassInfo kChainC = proxyClassRecord("chainC", kParentsOfC, kNoMethods);

mzComStringC text(const char* value) {
    return mzComStringC(value);
}

class proxyFactoryCTest : public testing::Test {
protected:
    void SetUp() override {
        scriptTestClasses::registerAll();
        m_factory = proxyFactoryC::instance();
    }

    proxyFactoryC* m_factory = nullptr;
};

TEST_F(proxyFactoryCTest, aliasesMatchInAnyCaseClassNamesOnlyExactly) {
    const proxyClassInfo* single = singleTestC::staticClassInfo();
    for (const char* alias : {"Test.Single", "test.single", "TEST.SINGLE"}) {
        EXPECT_EQ(m_factory->findClass(text(alias)), single) << alias;
        EXPECT_EQ(m_factory->findClassByAlias(text(alias)), single) << alias;
    }
    EXPECT_EQ(m_factory->findClass(text("singleTestC")), single) << "by its class name";
    EXPECT_EQ(m_factory->findClassByAlias(text("singleTestC")), nullptr);
    EXPECT_EQ(m_factory->findClass(text("cadObjectC")),
              scriptTestClasses::cadObjectTestC::staticClassInfo());
    EXPECT_EQ(m_factory->findClass(text("CADOBJECTC")), nullptr);
    EXPECT_FALSE(m_factory->hasClass(text("noSuchClass")));

    mzComStringC name("untouched");
    EXPECT_TRUE(m_factory->classNameOfAlias(text("TEST.single"), &name));
    EXPECT_EQ(name.toUtf8(), "singleTestC");
    name = text("untouched");
    EXPECT_FALSE(m_factory->classNameOfAlias(text("cadObjectC"), &name));
    EXPECT_EQ(name.toUtf8(), "untouched");
}

TEST_F(proxyFactoryCTest, ancestorsAreTransitiveAndNotReflexive) {
    m_factory->registerClass(&kChainC);
    struct caseS {
        const char* m_class;
        const char* m_base;
        bool m_expected;
    };
    const caseS cases[] = {
        {"chainC", "chainB", true},       {"chainC", "chainA", true},
        {"chainB", "chainA", true},       {"chainC", "chainC", false},
        {"chainA", "chainC", false},      {"chainC", "CHAINA", false},
        {"cadPartC", "cadObjectC", true}, {"cadPartC", "proxyObjectC", true},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(m_factory->isDerivedFrom(text(c.m_class), text(c.m_base)), c.m_expected)
            << c.m_class << " from " << c.m_base;
    }
    EXPECT_TRUE(m_factory->hasClass(text("chainA"))) << "parents are registered with a class";
}

TEST_F(proxyFactoryCTest, createByNameCallsTheCreatorEveryTime) {
    const int32_t before = singleTestC::s_created;
    proxyObjectC* first = m_factory->createByName(text("test.single"));
    proxyObjectC* second = m_factory->createByName(text("singleTestC"));
    const mzComPtrT<mzIDispatch> holdFirst(first);
    const mzComPtrT<mzIDispatch> holdSecond(second);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second) << "single instances are shared only by the class factory";
    EXPECT_EQ(singleTestC::s_created, before + 2);
    EXPECT_TRUE(m_factory->canCreate(text("Test.Creatable")));
    EXPECT_FALSE(m_factory->canCreate(text("cadObjectC"))) << "a class without creator";
    EXPECT_EQ(m_factory->createByName(text("cadObjectC")), nullptr);
}

// Collects the records forEachClass visits.
class collectingVisitorC : public proxyClassVisitorC {
public:
    void visitClass(const proxyClassInfo* record) override { m_records.insert(record); }
    std::set<const proxyClassInfo*> m_records;
};

TEST_F(proxyFactoryCTest, forEachClassVisitsTheRegisteredRecords) {
    collectingVisitorC visitor;
    m_factory->forEachClass(visitor);
    EXPECT_EQ(visitor.m_records.count(singleTestC::staticClassInfo()), 1U);
    EXPECT_EQ(visitor.m_records.count(proxyObjectC::staticClassInfo()), 1U);
}

// The engine running for the test's length, so the factory's class factory is registered.
class proxyFactoryCEngineTest : public proxyFactoryCTest {
protected:
    void SetUp() override {
        proxyFactoryCTest::SetUp();
        (void)mzComStartEngine(0);
        ASSERT_TRUE(kivoCoreTestAccess::engineStats().running) << "the stand-in engine runs";
    }
    // Brings the module's start count back to 0 (bounded, as a count may be left over).
    void TearDown() override {
        for (int i = 0; i < 100 && mzComStopEngine() != 0; ++i) {
        }
    }

    static uint32_t create(const char* name, mzComPtrT<mzIUnknown>& out) {
        return mzComCreateObject(name, mzComIIDs::mzIUnknown, out);
    }
};

TEST_F(proxyFactoryCEngineTest, engineCreatesClassesOnlyByAlias) {
    mzComPtrT<mzIUnknown> object;
    EXPECT_EQ(create("creatableTestC", object), 1U) << "a class name that is not an alias";
    EXPECT_FALSE(object.isValid());
    const int32_t before = creatableTestC::s_created;
    ASSERT_EQ(create("TEST.CREATABLE", object), 0U);
    mzComPtrT<mzIUnknown> another;
    ASSERT_EQ(create("test.creatable", another), 0U);
    EXPECT_NE(object.get(), another.get());
    EXPECT_EQ(creatableTestC::s_created, before + 2);
    mzComPtrT<mzIDispatch> dispatch(object);
    EXPECT_TRUE(dispatch.isValid());
}

TEST_F(proxyFactoryCEngineTest, racingCreationsOfASingleInstanceGiveOneObject) {
    constexpr int kThreads = 8;
    std::vector<mzComPtrT<mzIUnknown>> made(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&made, i] { (void)create("Test.Single", made[i]); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int i = 0; i < kThreads; ++i) {
        ASSERT_TRUE(made[i].isValid()) << i;
        EXPECT_EQ(made[i].get(), made[0].get()) << i;
    }
}

TEST_F(proxyFactoryCEngineTest, serverStopDropsTheSingleInstances) {
    mzComPtrT<mzIUnknown> first;
    ASSERT_EQ(create("Test.Single", first), 0U);
    ASSERT_EQ(mzComStopEngine(), 0U);
    ASSERT_EQ(mzComStartEngine(0), 0U);
    mzComPtrT<mzIUnknown> second;
    ASSERT_EQ(create("Test.Single", second), 0U);
    EXPECT_NE(first.get(), second.get());
    EXPECT_TRUE(m_factory->hasClass(text("Test.Single"))) << "records stay registered";
}

} // namespace
