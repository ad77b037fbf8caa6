// Tests of the default class factory: which registry answers, what a registered null object
// gives, the first registration staying, and the classes it reports to a registrar.
#include "runtime/com/mzComDefaultClassFactory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "comTestObjects.h"

namespace {

// Creators and registered objects are put into one factory under class names, and createInstance
// is then asked for those names. Objects made by creators report into the globals here, because a
// creator is a plain function without state of its own; objects a test registers report into the
// fixture's record instead. The two records let a test tell which registry answered. Calls also go
// through the factory's mzIClassFactory part and through a registrar that writes down what it is
// told.
lifeCountsS g_created;
int32_t g_creatorCalls = 0;

// Counts the call, then puts a new object into the cell, which from there on keeps it alive; when
// the caller's pointer goes, the object goes too.
uint32_t createCounted(mzComBaseC* /*factory*/, mzIUnknown* /*outer*/, mzComCellS& out) {
    ++g_creatorCalls;
    mzComCellAssign(out, static_cast<mzIUnknown*>(new countedObjectC(g_created)));
    return 0;
}

// Leaves the cell alone and answers 7, a code that the other answers in these tests (0 and 1)
// cannot be confused with.
uint32_t refuseWithSeven(mzComBaseC* /*factory*/, mzIUnknown* /*outer*/, mzComCellS& /*out*/) {
    return 7;
}

/// A factory with an empty count record for the objects its creators make.
class mzComDefaultClassFactoryTest : public ::testing::Test {
protected:
    // The globals outlast each test, so they are cleared before the next one counts.
    mzComDefaultClassFactoryTest() {
        g_created = {};
        g_creatorCalls = 0;
    }
    // Runs while the factory still exists but after the test's own pointers are gone, so a count
    // of 0 also shows that the factory keeps no object it created.
    ~mzComDefaultClassFactoryTest() override { EXPECT_EQ(g_created.m_alive, 0); }

    lifeCountsS m_counts; // of objects the tests register; outlives the factory
    // Nothing owns the new factory until the holder below takes the first reference, so the holder
    // must stay declared after it.
    mzComDefaultClassFactory& m_factory = *new mzComDefaultClassFactory;
    // The cast selects the base through which the factory is held. Being the last member, the
    // holder is destroyed first and releases the factory while m_counts still exists.
    mzComPtrT<mzIUnknown> m_factoryHolder{static_cast<mzComBaseC*>(&m_factory)};
};

TEST_F(mzComDefaultClassFactoryTest, aRegisteredObjectWinsOverACreator) {
    const mzComPtrT<mzIUnknown> single(new countedObjectC(m_counts));
    // Registered before the object on purpose: the object wins by its kind, not by coming first.
    m_factory.registerCreator(mzIIDS("testClass"), &createCounted);
    m_factory.registerObject(mzIIDS("testClass"), single);

    mzComPtrT<mzIUnknown> made;
    ASSERT_EQ(m_factory.createInstance(nullptr, mzIIDS("TESTCLASS"), made), 0U);
    EXPECT_EQ(made.get(), single.get());
    // The creator is not even called when an object is registered for the class.
    EXPECT_EQ(g_creatorCalls, 0);

    m_factory.registerCreator(mzIIDS("otherClass"), &createCounted);
    ASSERT_EQ(m_factory.createInstance(nullptr, mzIIDS("otherClass"), made), 0U);
    EXPECT_NE(made.get(), single.get());
    EXPECT_EQ(g_creatorCalls, 1);
    EXPECT_EQ(g_created.m_alive, 1);
}

TEST_F(mzComDefaultClassFactoryTest, answersWhatItsRegistriesHold) {
    const mzComPtrT<mzIUnknown> previous(new countedObjectC(m_counts));
    m_factory.registerObject(mzIIDS("emptyClass"), mzComPtrT<mzIUnknown>());
    m_factory.registerCreator(mzIIDS("refusingClass"), &refuseWithSeven);

    struct caseS {
        const char* m_className;
        uint32_t m_result;
        bool m_cellKept;
    };
    const caseS cases[] = {
        {"emptyClass", 0, false},   // a registered null object: success with an empty cell
        {"refusingClass", 7, true}, // the creator's own code passes through
        {"unknownClass", 1, true},  // nothing registered
    };
    for (const caseS& c : cases) {
        // The cell starts filled, so a cell left alone can be told from one that was emptied; with
        // an empty start both would look the same.
        mzComPtrT<mzIUnknown> cell = previous;
        EXPECT_EQ(m_factory.createInstance(nullptr, mzIIDS(c.m_className), cell), c.m_result)
            << c.m_className;
        EXPECT_EQ(cell.get() == previous.get(), c.m_cellKept) << c.m_className;
        EXPECT_EQ(cell.isValid(), c.m_cellKept) << c.m_className;
    }
}

TEST_F(mzComDefaultClassFactoryTest, theFirstRegistrationOfAClassStays) {
    const mzComPtrT<mzIUnknown> first(new countedObjectC(m_counts));
    const mzComPtrT<mzIUnknown> second(new countedObjectC(m_counts));
    m_factory.registerObject(mzIIDS("someClass"), first);
    // Differs only in case, so it counts as the same class and is dropped.
    m_factory.registerObject(mzIIDS("SOMECLASS"), second);
    m_factory.registerCreator(mzIIDS("madeClass"), &refuseWithSeven);
    m_factory.registerCreator(mzIIDS("MadeClass"), &createCounted);

    mzComPtrT<mzIUnknown> made;
    ASSERT_EQ(m_factory.createInstance(nullptr, mzIIDS("someClass"), made), 0U);
    EXPECT_EQ(made.get(), first.get());
    // 7 comes from the first creator; had the second registration replaced it, the answer would be
    // 0 and a new object.
    EXPECT_EQ(m_factory.createInstance(nullptr, mzIIDS("madeclass"), made), 7U);
}

TEST_F(mzComDefaultClassFactoryTest, answersMzIClassFactoryWithItsFactoryPart) {
    // Building the pointer from one of another interface type queries the object for
    // mzIClassFactory.
    mzComPtrT<mzIClassFactory> factory(m_factoryHolder);
    ASSERT_TRUE(factory.isValid());
    EXPECT_EQ(static_cast<mzIClassFactory*>(&m_factory), factory.get());
    // One reference from the fixture's holder and one from the pointer above.
    EXPECT_EQ(m_factory.currentCount(), 2) << "the factory part shares the object's count";

    m_factory.registerCreator(mzIIDS("testClass"), &createCounted);
    mzComPtrT<mzIUnknown> made;
    EXPECT_EQ(factory->createInstance(nullptr, mzIIDS("testClass"), made), 0U);
    EXPECT_TRUE(made.isValid());
}

/// Records what a factory reports.
class recordingRegistrarC : public mzComBaseC, public mzIClassRegistrar {
public:
    // The three overrides send the calls to mzComBaseC, so both bases answer as one object with
    // one count.
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        return mzComBaseC::QueryInterface(iid, out);
    }
    uint32_t AddRef() override { return mzComBaseC::AddRef(); }
    uint32_t Release() override { return mzComBaseC::Release(); }
    uint32_t registerClass(mzIClassFactory* factory, const mzIIDS* className,
                           const std::u16string& modulePath) override {
        // Stored as a plain pointer without a reference; the test only compares it while the
        // fixture keeps the factory alive.
        m_factories.push_back(factory);
        m_classes.emplace_back(className->name);
        m_paths.push_back(modulePath);
        return 0;
    }

    std::vector<mzIClassFactory*> m_factories;
    std::vector<std::string> m_classes;
    std::vector<std::u16string> m_paths;
};

TEST_F(mzComDefaultClassFactoryTest, reportsItsCreatorsWithTheirModulePaths) {
    m_factory.registerCreator(mzIIDS("zetaClass"), &createCounted);
    m_factory.registerCreator(mzIIDS("Alpha"), &refuseWithSeven);
    m_factory.registerObject(mzIIDS("objectOnly"),
                             mzComPtrT<mzIUnknown>(new countedObjectC(m_counts)));

    recordingRegistrarC registrar;
    EXPECT_EQ(m_factory.enumerateClasses(&registrar, nullptr), 0U);
    // zetaClass was registered first but is expected second, so the order of registration does not
    // matter here. objectOnly is absent because it has no creator.
    EXPECT_EQ(registrar.m_classes, (std::vector<std::string>{"Alpha", "zetaClass"}));
    ASSERT_EQ(registrar.m_factories.size(), 2U);
    EXPECT_EQ(registrar.m_factories[0], static_cast<mzIClassFactory*>(&m_factory));
    // On Linux this link leads to the running program, which contains both creators. Both sides
    // are made canonical so that links or relative parts in a reported path do not matter.
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    for (const std::u16string& path : registrar.m_paths) {
        EXPECT_EQ(std::filesystem::canonical(std::filesystem::path(path)), self);
    }
}

} // namespace
