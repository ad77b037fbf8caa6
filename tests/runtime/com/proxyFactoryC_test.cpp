// Tests of the proxy factory: lookups by alias and by class name, ancestors, creation by name,
// creation through the remoting engine by alias (the stand-in's in-process engine), with
// single instances shared also when creations race, and the engine's listing of the classes.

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
#include "runtime/com/vbsProxyModuleC.h"
#include "scriptTestClasses.h"

namespace {

using scriptTestClasses::creatableTestC;
using scriptTestClasses::singleTestC;

// Three records without classes behind them: chainC derives from chainB, which derives from
// chainA.
const proxyMethodEntry kNoMethods[] = {proxyMethodEnd()};
// Records link upwards by address through parent lists ended by nullptr: chainC leads to chainB,
// and chainB to chainA. A null list, as here, and a list holding only its end, as for orphanC,
// both mean no parents. The factory hands back the very pointers it was given, so records must
// outlive it.
const proxyClassInfo kChainA = proxyClassRecord("chainA", nullptr, kNoMethods);
const proxyClassInfo* const kParentsOfB[] = {&kChainA, nullptr};
const proxyClassInfo kChainB = proxyClassRecord("chainB", kParentsOfB, kNoMethods);
const proxyClassInfo* const kParentsOfC[] = {&kChainB, nullptr};
const proxyClassInfo kChainC = proxyClassRecord("chainC", kParentsOfC, kNoMethods);
// A record whose parent list holds only its end.
const proxyClassInfo* const kNoParents[] = {nullptr};
const proxyClassInfo kOrphan = proxyClassRecord("orphanC", kNoParents, kNoMethods);

mzComStringC factoryText(const char* value) {
    return mzComStringC(value);
}

class proxyFactoryCTest : public testing::Test {
protected:
    // Runs before each test and fetches the factory anew, since proxyFactoryCListingTest destroys
    // the process's factory and a pointer kept from before would dangle. Without such a drop,
    // records registered by one test are still there for the next.
    void SetUp() override {
        scriptTestClasses::registerAll();
        m_factory = proxyFactoryC::instance();
    }

    proxyFactoryC* m_factory = nullptr;
};

// findClass() accepts an alias in any case or an exact class name, while findClassByAlias() and
// classNameOfAlias() accept aliases only. That is why "singleTestC" is found by the first and not
// by the second.
TEST_F(proxyFactoryCTest, aliasesMatchInAnyCaseClassNamesOnlyExactly) {
    const proxyClassInfo* single = singleTestC::staticClassInfo();
    for (const char* alias : {"Test.Single", "test.single", "TEST.SINGLE"}) {
        EXPECT_EQ(m_factory->findClass(factoryText(alias)), single) << alias;
        EXPECT_EQ(m_factory->findClassByAlias(factoryText(alias)), single) << alias;
    }
    EXPECT_EQ(m_factory->findClass(factoryText("singleTestC")), single) << "by its class name";
    EXPECT_EQ(m_factory->findClassByAlias(factoryText("singleTestC")), nullptr);
    EXPECT_EQ(m_factory->findClass(factoryText("cadObjectC")),
              scriptTestClasses::cadObjectTestC::staticClassInfo());
    EXPECT_EQ(m_factory->findClass(factoryText("CADOBJECTC")), nullptr);
    EXPECT_FALSE(m_factory->hasClass(factoryText("noSuchClass")));

    // The marker text shows whether the output was written: a match replaces it, and a failed
    // lookup must leave it alone.
    mzComStringC name("untouched");
    EXPECT_TRUE(m_factory->classNameOfAlias(factoryText("TEST.single"), &name));
    EXPECT_EQ(name.toUtf8(), "singleTestC");
    name = factoryText("untouched");
    EXPECT_FALSE(m_factory->classNameOfAlias(factoryText("cadObjectC"), &name));
    EXPECT_EQ(name.toUtf8(), "untouched");
}

TEST_F(proxyFactoryCTest, ancestorsAreTransitiveAndNotReflexive) {
    // Only the most derived record is registered here; chainB and chainA come in through its
    // parent lists.
    m_factory->registerClass(&kChainC);
    m_factory->registerClass(&kOrphan);
    struct caseS {
        const char* m_class;
        const char* m_base;
        bool m_expected;
    };
    // The expected values fix three rules: ancestors are found over several steps (chainC to
    // chainA), a class is not derived from itself, and class names are compared with case, so
    // "CHAINA" matches nothing. A record without parents does not get proxyObjectC as an implied
    // base either.
    const caseS cases[] = {
        {"chainC", "chainB", true},        {"chainC", "chainA", true},
        {"chainB", "chainA", true},        {"chainC", "chainC", false},
        {"chainA", "chainC", false},       {"chainC", "CHAINA", false},
        {"cadPartC", "cadObjectC", true},  {"cadPartC", "proxyObjectC", true},
        {"chainA", "proxyObjectC", false}, {"orphanC", "proxyObjectC", false},
        {"orphanC", "orphanC", false},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(m_factory->isDerivedFrom(factoryText(c.m_class), factoryText(c.m_base)),
                  c.m_expected)
            << c.m_class << " from " << c.m_base;
    }
    EXPECT_TRUE(m_factory->hasClass(factoryText("chainA")))
        << "parents are registered with a class";
    EXPECT_TRUE(m_factory->hasClass(factoryText("orphanC"))) << "a class without parents";
}

TEST_F(proxyFactoryCTest, createByNameCallsTheCreatorEveryTime) {
    // The counter is static and other tests create objects too, so only the difference is checked:
    // two calls, one by alias and one by class name, must add exactly 2.
    const int32_t before = singleTestC::s_created;
    proxyObjectC* first = m_factory->createByName(factoryText("test.single"));
    proxyObjectC* second = m_factory->createByName(factoryText("singleTestC"));
    // Both objects are held before the assertion, which leaves the test at once when it fails.
    const mzComPtrT<mzIDispatch> holdFirst(first);
    const mzComPtrT<mzIDispatch> holdSecond(second);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second) << "single instances are shared only by the class factory";
    EXPECT_EQ(singleTestC::s_created, before + 2);
    EXPECT_TRUE(m_factory->canCreate(factoryText("Test.Creatable")));
    EXPECT_FALSE(m_factory->canCreate(factoryText("cadObjectC"))) << "a class without creator";
    EXPECT_EQ(m_factory->createByName(factoryText("cadObjectC")), nullptr);
}

// Collects the records forEachClass visits.
class collectingVisitorC : public proxyClassVisitorC {
public:
    void visitClass(const proxyClassInfo* record) override { m_records.insert(record); }
    // Being a set, it counts a record visited twice as 1, so the test proves presence and not the
    // number of visits.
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
    // The base set-up has to be called explicitly, as this override replaces it; otherwise
    // m_factory would stay null and the test classes might not be registered. The start call's
    // result is ignored, and the engine's own state is asserted instead.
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

    // Asks the engine, not the factory, for an object. The status is 0 on success; the tests
    // expect 1 and an empty pointer when no object could be made.
    static uint32_t create(const char* name, mzComPtrT<mzIUnknown>& out) {
        return mzComCreateObject(name, mzComIIDs::mzIUnknown, out);
    }
};

TEST_F(proxyFactoryCEngineTest, engineCreatesClassesOnlyByAlias) {
    mzComPtrT<mzIUnknown> object;
    // The factory's createByName() takes class names as well, but a request through the engine
    // matches aliases only.
    EXPECT_EQ(create("creatableTestC", object), 1U) << "a class name that is not an alias";
    EXPECT_FALSE(object.isValid());
    const int32_t before = creatableTestC::s_created;
    ASSERT_EQ(create("TEST.CREATABLE", object), 0U);
    mzComPtrT<mzIUnknown> another;
    ASSERT_EQ(create("test.creatable", another), 0U);
    EXPECT_NE(object.get(), another.get());
    EXPECT_EQ(creatableTestC::s_created, before + 2);
    // The engine delivered the object as mzIUnknown; this conversion checks that it also offers
    // the interface scripts call through.
    mzComPtrT<mzIDispatch> dispatch(object);
    EXPECT_TRUE(dispatch.isValid());
}

TEST_F(proxyFactoryCEngineTest, racingCreationsOfASingleInstanceGiveOneObject) {
    constexpr int kThreads = 8;
    // All slots exist before the first thread starts, and each thread writes only its own, so no
    // lock is needed. Growing the vector while threads run would move the slots under them.
    std::vector<mzComPtrT<mzIUnknown>> made(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // The index is captured by value, because the loop changes i while the threads already
        // run.
        threads.emplace_back([&made, i] { (void)create("Test.Single", made[i]); });
    }
    // Joining all threads comes first, so the slots are read only after their last write.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int i = 0; i < kThreads; ++i) {
        ASSERT_TRUE(made[i].isValid()) << i;
        EXPECT_EQ(made[i].get(), made[0].get()) << i;
    }
}

TEST_F(proxyFactoryCEngineTest, aSingleInstanceWhoseCreatorYieldedNothingIsCreatedNextTime) {
    // Makes the creator yield nothing once. The first request then fails and stores nothing, the
    // second creates the object and the third gets that same object.
    scriptTestClasses::flakySingleTestC::s_refusals = 1;
    mzComPtrT<mzIUnknown> refused;
    EXPECT_EQ(create("Test.FlakySingle", refused), 1U);
    EXPECT_FALSE(refused.isValid());
    mzComPtrT<mzIUnknown> first;
    ASSERT_EQ(create("Test.FlakySingle", first), 0U) << "nothing was stored: it tries again";
    mzComPtrT<mzIUnknown> second;
    ASSERT_EQ(create("Test.FlakySingle", second), 0U);
    EXPECT_EQ(first.get(), second.get()) << "then the one object is kept";
}

TEST_F(proxyFactoryCEngineTest, serverStopDropsTheSingleInstances) {
    mzComPtrT<mzIUnknown> first;
    ASSERT_EQ(create("Test.Single", first), 0U);
    // The fixture started the engine once, so a single stop must bring the count to 0, which is
    // what drops the stored instances. The start after it also gives TearDown() a running engine
    // to stop again.
    ASSERT_EQ(mzComStopEngine(), 0U);
    ASSERT_EQ(mzComStartEngine(0), 0U);
    mzComPtrT<mzIUnknown> second;
    ASSERT_EQ(create("Test.Single", second), 0U);
    // The first object is still held here, so its address cannot be reused and different pointers
    // really mean different objects.
    EXPECT_NE(first.get(), second.get());
    EXPECT_TRUE(m_factory->hasClass(factoryText("Test.Single"))) << "records stay registered";
}

// A factory built afresh for the test (the process's factory is dropped before and after), with
// the engine running, so that the engine's class listing sees only the records a test
// registers.
class proxyFactoryCListingTest : public testing::Test {
protected:
    void SetUp() override {
        (void)mzComStartEngine(0);
        ASSERT_TRUE(kivoCoreTestAccess::engineStats().running) << "the stand-in engine runs";
        // The old factory has to go first, or instance() would return it with the records of
        // earlier tests and the exact listing counts below would not hold.
        proxyFactoryC::destroySingleton();
        m_factory = proxyFactoryC::instance();
    }
    void TearDown() override {
        // Removes the records this test registered, so that a later test builds a new factory;
        // m_factory must not be used after this.
        proxyFactoryC::destroySingleton();
        for (int i = 0; i < 100 && mzComStopEngine() != 0; ++i) {
        }
    }

    proxyFactoryC* m_factory = nullptr;
};

// A class that has a creator but no alias, as every class of the library itself.
const proxyClassInfo kPlainCreatable = proxyClassRecord(
    "plainCreatableC", nullptr, kNoMethods, nullptr, 0, &proxyCreatorOf<creatableTestC>);

TEST_F(proxyFactoryCListingTest, recordsWithoutAliasesAreNotListedNorCreatedByTheEngine) {
    m_factory->registerClass(&kChainC);
    m_factory->registerClass(&kPlainCreatable);
    m_factory->registerClass(vbsProxyModuleC::staticClassInfo());
    m_factory->registerClass(cppProxyModuleC::staticClassInfo());
    // Counts how many class factories the engine asked, which tells an empty listing from one
    // where nobody was asked.
    uint32_t asked = 0;
    const std::vector<kivoCoreTestAccess::listedClassS> listed =
        kivoCoreTestAccess::listClasses(&asked);
    EXPECT_GE(asked, 1U) << "the factory's class factory is registered with the engine";
    // The message calls front() on a vector expected to be empty. That works because the macro
    // evaluates the streamed text only when the check fails, and then there is an element.
    EXPECT_TRUE(listed.empty()) << "no registrar call; first: " << listed.front().m_className;

    const int32_t before = creatableTestC::s_created;
    for (const char* name : {"plainCreatableC", "plaincreatablec", "chainC", "vbsProxyModuleC"}) {
        mzComPtrT<mzIUnknown> object;
        EXPECT_EQ(mzComCreateObject(name, mzComIIDs::mzIUnknown, object), 1U) << name;
        EXPECT_FALSE(object.isValid()) << name;
    }
    // plainCreatableC borrows the creator of creatableTestC, so this counter would show it if the
    // engine had run the creator.
    EXPECT_EQ(creatableTestC::s_created, before) << "no creator ran";
    EXPECT_TRUE(m_factory->canCreate(factoryText("plainCreatableC"))) << "by name it still can";
}

// Three registrations give two entries, because chainC and its parents have no alias. The checks
// by index rely on the listing's order, which here is both the order of registration and the
// alphabetical one.
TEST_F(proxyFactoryCListingTest, listingNamesEachAliasLowerCasedWithTheModuleOfItsCreator) {
    m_factory->registerClass(creatableTestC::staticClassInfo());
    m_factory->registerClass(singleTestC::staticClassInfo());
    m_factory->registerClass(&kChainC);
    const std::vector<kivoCoreTestAccess::listedClassS> listed = kivoCoreTestAccess::listClasses();
    ASSERT_EQ(listed.size(), 2U) << "one call per alias";
    EXPECT_EQ(listed[0].m_className, "test.creatable");
    EXPECT_EQ(listed[1].m_className, "test.single");
    for (const kivoCoreTestAccess::listedClassS& entry : listed) {
        const std::u16string& path = entry.m_modulePath;
        const std::u16string binary = u"runtime_com_tests";
        // Tests that the path ends with the program's name and has something before it. The length
        // is compared first, because the subtraction would wrap for a shorter path and compare()
        // would throw. For "/b/runtime_com_tests" it compares from 20 - 17 = 3.
        EXPECT_TRUE(path.size() > binary.size() &&
                    path.compare(path.size() - binary.size(), binary.size(), binary) == 0)
            << entry.m_className << ": the test program holds the creator";
    }
}

TEST_F(proxyFactoryCListingTest, registrationsCountOnTheEngineCounterUntilTheServerStops) {
    (void)kivoCoreTestAccess::listClasses(); // hands the engine's counter to the factory
    const int32_t before = kivoCoreTestAccess::classChanges();
    // A single call adds 3 because this fresh factory knows neither parent yet; each newly
    // registered record counts once.
    m_factory->registerClass(&kChainC);
    EXPECT_EQ(kivoCoreTestAccess::classChanges(), before + 3) << "chainC, chainB and chainA";

    // After the stop the engine's registry no longer holds the factory: its counter is not
    // written any more.
    for (int i = 0; i < 100 && mzComStopEngine() != 0; ++i) {
    }
    // singleTestC is new to this factory, so a counter still attached would move past before + 3.
    m_factory->registerClass(singleTestC::staticClassInfo());
    EXPECT_EQ(kivoCoreTestAccess::classChanges(), before + 3);
}

} // namespace
