// Tests of the model-class registry: families and registrations, the tag maps with the later
// registration winning, per-thread prototypes, dispatch by tag with the binding restored, and
// a server stop while another thread's dispatch uses a prototype.

#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include "model/meta/metaObjectC.h"
#include "model/meta/metaObjectInterfaceHelperC.h"
#include "model/meta/metaTreeApi.h"

#include "runtime/com/mzComEngine.h"

#include "kivoCoreTestAccess.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::text;

// ---- a test family of shapes, registered at load like the model's own ---------------------

class testShapeC : public metaObjectC {
public:
    static constexpr const char kFamilyName[] = "testShapeC";
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }

    testShapeC() = default;
    testShapeC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}

    /// The number of sides of the shape the node stands for; 0 when no class answers.
    virtual int32_t sides() const {
        // The 0 is the answer when no class is registered for the node's tag. Otherwise the lambda
        // calls the virtual sides on the prototype found. A class without an override, such as
        // testBlobC, comes back here with the prototype itself as *this, and dispatchByTag must
        // then answer the default instead of calling on.
        return dispatchByTag(*this, 0, [](testShapeC& p) { return p.sides(); });
    }

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};

// Answers 4, records the nodes it ran on, and dispatches once more to an inner SQUARE: the
// nested call runs on the same prototype, which must view its own node again afterwards.
class testSquareC : public testShapeC {
public:
    // Filled in call order, outer node before inner, because the push comes before the nested
    // dispatch; a test clears it before it compares.
    static inline std::vector<metaTreePtrT> s_visited;
    int32_t sides() const override {
        // Taken before the nested call, which rebinds this same object; the comparison at the end
        // needs the earlier value.
        const metaTreePtrT node = getNodeHandle();
        s_visited.push_back(node);
        const metaTreePtrT inner = childNamedAt(text("SQUARE"));
        // Goes through a façade, not a direct call, so that the registry picks the prototype
        // again. A result of -1 reports a wrong inner answer.
        if (inner != 0 && testShapeC(inner, 0).sides() != 4) {
            return -1;
        }
        // A result of -2 reports that the nested dispatch left the prototype on another node, so
        // the two failures can be told apart from each other and from 4.
        return getNodeHandle() == node ? 4 : -2;
    }
};

class testTriangleC : public testShapeC {
public:
    int32_t sides() const override { return 3; }
};

// Registered but without its own operation: dispatch reaches the base on its own prototype.
class testBlobC : public testShapeC {};

class testFailingShapeC : public testShapeC {
public:
    int32_t sides() const override { throw std::runtime_error("no sides"); }
};

// Blocks in its operation until released, so a server stop can run meanwhile.
class testSlowShapeC : public testShapeC {
public:
    static inline std::atomic<int32_t> s_destroyed{0};
    static inline std::promise<void>* s_entered = nullptr;
    static inline std::shared_future<void> s_release;
    ~testSlowShapeC() override { s_destroyed.fetch_add(1); }
    int32_t sides() const override {
        const metaTreePtrT node = getNodeHandle();
        // Signals before waiting, since the test thread stops the engine only after this signal. A
        // promise can be set once, so a further dispatch needs a new one.
        s_entered->set_value();
        s_release.wait();
        m_touched = node; // the prototype is still alive here
        return getNodeHandle() == node ? 5 : -1;
    }

private:
    mutable metaTreePtrT m_touched = 0;
};

} // namespace

// These are the tags as they stand in the parsed text, compared with case. CIRCLE gets no entry
// here, which is what makes it the unregistered tag in the dispatch test.
template <> inline constexpr const char* metaObjectClassKeyword<testSquareC> = "SQUARE";
template <> inline constexpr const char* metaObjectClassKeyword<testTriangleC> = "TRIANGLE";
template <> inline constexpr const char* metaObjectClassKeyword<testBlobC> = "BLOB";
template <> inline constexpr const char* metaObjectClassKeyword<testFailingShapeC> = "FAILING";
template <> inline constexpr const char* metaObjectClassKeyword<testSlowShapeC> = "SLOW";

namespace {

[[maybe_unused]] const bool kSquare =
    metaObjectInterfaceHelperC<testSquareC, testShapeC>::registerHelper<testShapeC>();
[[maybe_unused]] const bool kTriangle =
    metaObjectInterfaceHelperC<testTriangleC, testShapeC>::registerHelper<testShapeC>();
[[maybe_unused]] const bool kBlob =
    metaObjectInterfaceHelperC<testBlobC, testShapeC>::registerHelper<testShapeC>();
[[maybe_unused]] const bool kHelperFailing =
    metaObjectInterfaceHelperC<testFailingShapeC, testShapeC>::registerHelper<testShapeC>();
[[maybe_unused]] const bool kSlow =
    metaObjectInterfaceHelperC<testSlowShapeC, testShapeC>::registerHelper<testShapeC>();

int32_t shapeFamily() {
    return testShapeC::familyIndex(testShapeC::kFamilyName);
}

// This registry is shared between tests: a prototype that a test binds here can stay bound for the
// next one on the same thread, so the tests bind it to 0 before they end.
metaObjectInterfaceHlpGlbC& processRegistry() {
    return *metaObjectInterfaceHlpGlbC::instance();
}

// ---- helpers whose lives are counted, for a registry of the test's own ---------------------

// A prototype that tells which helper made it.
class markedSquareC : public testSquareC {
public:
    int32_t m_mark = 0;
};

// A helper with a fixed keyword and a marked prototype; counts helpers alive and made.
class countingHelperC : public metaObjectInterfaceHlpC {
public:
    static inline int32_t s_alive = 0;
    static inline int32_t s_made = 0;
    // Keeps the pointer, not a copy of the text, so the keyword has to outlive the helper; the
    // factories pass string literals.
    countingHelperC(const char* keyword, int32_t mark) : m_keyword(keyword) {
        m_prototype.m_mark = mark;
        ++s_alive;
        ++s_made;
    }
    ~countingHelperC() override { --s_alive; }
    // The prototype is a member and dies with its helper, so a pointer from a lookup is no longer
    // valid once the registry deletes the helper.
    metaObjectC* prototype() override { return &m_prototype; }
    mzComStringC keyword() override { return mzComStringC(m_keyword); }

private:
    const char* m_keyword;
    markedSquareC m_prototype;
};

metaObjectInterfaceHlpC* makeFirstSquare() {
    return new countingHelperC("SQUARE", 1);
}
metaObjectInterfaceHlpC* makeSecondSquare() {
    return new countingHelperC("SQUARE", 2);
}
// Also makes a markedSquareC; the registry goes by the keyword, not by the prototype's class, and
// markOf can read the 3.
metaObjectInterfaceHlpC* makeCircle() {
    return new countingHelperC("CIRCLE", 3);
}

// A null pointer and a prototype of another class both give 0, since dynamic_cast yields null for
// each.
int32_t markOf(metaObjectC* prototype) {
    const auto* marked = dynamic_cast<markedSquareC*>(prototype);
    return marked != nullptr ? marked->m_mark : 0;
}

using metaObjectInterfaceHlpGlbCTest = metaTreeTestC;

// Counts the helpers of the test's own registry back to zero at the end.
class metaObjectInterfaceHlpGlbCHelperTest : public testing::Test {
protected:
    void SetUp() override {
        countingHelperC::s_alive = 0;
        countingHelperC::s_made = 0;
    }
    // Runs after the test body, whose local registry has been destroyed by then, so a helper still
    // counted was not deleted.
    void TearDown() override {
        EXPECT_EQ(countingHelperC::s_alive, 0) << "the registry leaves helpers behind";
    }
};

TEST(metaObjectInterfaceHlpGlbC, findsOneIndexPerFamilyNameAndAppendsNewOnes) {
    metaObjectInterfaceHlpGlbC registry;
    EXPECT_EQ(registry.familyCount(), 0);
    const int32_t first = registry.findFamilyIndex("m3dGeomOpBaseC");
    const int32_t second = registry.findFamilyIndex("mBaseShape2dC");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1) << "a new name gets the previous number of families";
    EXPECT_EQ(registry.findFamilyIndex("m3dGeomOpBaseC"), first) << "a known name, once";
    // The different case makes this a third name, so it takes index 2, the number of families
    // before it was added.
    EXPECT_EQ(registry.findFamilyIndex("M3DGEOMOPBASEC"), 2) << "names compare exactly";
    EXPECT_EQ(registry.familyCount(), 3);
    EXPECT_EQ(registry.familyName(second), "mBaseShape2dC");
    EXPECT_EQ(registry.familyName(3), "");
}

TEST_F(metaObjectInterfaceHlpGlbCHelperTest, refusesRegistrationsOutsideTheFamilies) {
    metaObjectInterfaceHlpGlbC registry;
    const int32_t family = registry.findFamilyIndex("shapes");
    struct caseS {
        const char* label;
        int32_t index;
        metaObjectInterfaceFactoryT factory;
        bool accepted;
    };
    // One family exists, so familyCount() is 1, which is the first index out of range; the family
    // itself has index 0.
    const caseS cases[] = {
        {"index -1", -1, &makeFirstSquare, false},
        {"index = number of families", registry.familyCount(), &makeFirstSquare, false},
        {"no factory", family, nullptr, false},
        {"the family", family, &makeFirstSquare, true},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(registry.registerInterfaceHelper(c.index, c.factory), c.accepted) << c.label;
    }
    EXPECT_EQ(registry.factoriesOf(family).size(), 1U) << "only the accepted one is kept";
    EXPECT_EQ(registry.familyCount(), 1) << "a refused index makes no family";
}

// Rows come in the order the linker placed them; the registry registers them in one fixed
// order instead: by family name, then by keyword.
TEST_F(metaObjectInterfaceHlpGlbCHelperTest, registersRowsByFamilyThenKeyword) {
    // clang-format off
    const metaObjectClassRowS rows[] = {
        {"shapes", "SQUARE", &makeSecondSquare},
        {"others", "CIRCLE", &makeCircle},
        {"shapes", "CIRCLE", &makeCircle},
        {"shapes", "SQUARE", &makeFirstSquare},
    };
    // clang-format on
    const metaObjectClassRowS* const linked[] = {&rows[0], &rows[1], &rows[2], &rows[3]};
    metaObjectInterfaceHlpGlbC registry;
    // Sorted, the rows are others/CIRCLE, shapes/CIRCLE, then the two shapes/SQUARE rows. The
    // result counts the rows registered, duplicates included.
    EXPECT_EQ(registry.registerRows(std::begin(linked), std::end(linked)), 4U);
    ASSERT_EQ(registry.familyCount(), 2);
    EXPECT_EQ(registry.familyName(0), "others") << "families are made in name order";
    EXPECT_EQ(registry.familyName(1), "shapes");
    // makeSecondSquare comes before makeFirstSquare because its row stands earlier in the input.
    // The order matters: the later registration of a keyword wins, so a SQUARE lookup would get
    // makeFirstSquare's helper.
    const std::vector<metaObjectInterfaceFactoryT> expected = {&makeCircle, &makeSecondSquare,
                                                               &makeFirstSquare};
    EXPECT_EQ(registry.factoriesOf(1), expected) << "by keyword; equal rows keep their order";
    EXPECT_EQ(registry.registerRows(nullptr, nullptr), 0U);
}

TEST_F(metaObjectInterfaceHlpGlbCHelperTest,
       aLaterRegistrationOfAKeywordWinsAndTheReplacedHelperIsDeleted) {
    metaObjectInterfaceHlpGlbC registry;
    const int32_t shapes = registry.findFamilyIndex("shapes");
    const int32_t others = registry.findFamilyIndex("others");
    ASSERT_TRUE(registry.registerInterfaceHelper(shapes, &makeFirstSquare));
    ASSERT_TRUE(registry.registerInterfaceHelper(shapes, &makeSecondSquare));
    ASSERT_TRUE(registry.registerInterfaceHelper(others, &makeCircle));

    // This first lookup builds the maps of both families: the two SQUARE helpers and the CIRCLE
    // helper make 3, and deleting the replaced one leaves 2.
    EXPECT_EQ(markOf(registry.findInterfaceHelper(shapes, text("SQUARE"))), 2);
    EXPECT_EQ(countingHelperC::s_made, 3) << "one helper per registration";
    EXPECT_EQ(countingHelperC::s_alive, 2) << "the replaced helper is gone";

    EXPECT_EQ(registry.findInterfaceHelper(others, text("SQUARE")), nullptr)
        << "families are apart";
    EXPECT_EQ(registry.findInterfaceHelper(shapes, text("CIRCLE")), nullptr);
    EXPECT_EQ(markOf(registry.findInterfaceHelper(others, text("CIRCLE"))), 3);
    EXPECT_EQ(registry.findInterfaceHelper(shapes, text("square")), nullptr)
        << "tags compare exactly";
    EXPECT_EQ(registry.findInterfaceHelper(7, text("SQUARE")), nullptr) << "no such family";
}

TEST_F(metaObjectInterfaceHlpGlbCHelperTest, clearedMapsAreBuiltAgainWithNewHelpers) {
    metaObjectInterfaceHlpGlbC registry;
    const int32_t shapes = registry.findFamilyIndex("shapes");
    ASSERT_TRUE(registry.registerInterfaceHelper(shapes, &makeFirstSquare));

    metaObjectC* before = registry.findInterfaceHelper(shapes, text("SQUARE"));
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(registry.mapsBuilt());
    metaObjectC tree = parsed("SQUARE()");
    before->bindNode(tree.getNodeHandle(), 0); // leaves a mark on the old prototype

    // From here on, before points to a deleted object and must not be used.
    registry.clearTagMaps();
    EXPECT_FALSE(registry.mapsBuilt());
    EXPECT_EQ(countingHelperC::s_alive, 0) << "with no prototype in use, helpers go at once";
    EXPECT_EQ(registry.factoriesOf(shapes).size(), 1U) << "factories stay";

    metaObjectC* after = registry.findInterfaceHelper(shapes, text("SQUARE"));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(countingHelperC::s_made, 2) << "a new helper";
    // The check asks for the binding, not for a different address, because a new object may be
    // placed where the old one was.
    EXPECT_EQ(after->hasNode(), 0) << "a fresh prototype, not the one that was bound";
}

TEST(metaObjectInterfaceHlpGlbC, givesEachThreadItsOwnPrototype) {
    metaObjectC* mine = processRegistry().findInterfaceHelper(shapeFamily(), text("SQUARE"));
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(processRegistry().findInterfaceHelper(shapeFamily(), text("SQUARE")), mine)
        << "the same thread gets its prototype again";
    EXPECT_NE(dynamic_cast<testSquareC*>(mine), nullptr);
    EXPECT_EQ(mine->hasNode(), 0) << "made empty";

    metaObjectC* other = nullptr;
    // The join comes before other is read, so the two threads do not touch it at the same time.
    // The checks compare the address without using the object.
    std::thread([&] {
        other = processRegistry().findInterfaceHelper(shapeFamily(), text("SQUARE"));
    }).join();
    EXPECT_NE(other, nullptr);
    EXPECT_NE(other, mine) << "another thread gets another object";
}

TEST_F(metaObjectInterfaceHlpGlbCTest, dispatchesToTheClassRegisteredForTheTag) {
    metaObjectC tree = parsed("SHAPES(SQUARE() TRIANGLE() BLOB() CIRCLE() \"SQUARE\")");
    struct caseS {
        const char* label;
        uint32_t child;
        int32_t sides;
    };
    const caseS cases[] = {
        {"SQUARE runs its class", 0, 4},
        {"TRIANGLE runs its class", 1, 3},
        {"BLOB has no operation of its own: the default, no recursion", 2, 0},
        {"CIRCLE is not registered: the default", 3, 0},
        {"a string token is no name node: the default", 4, 0},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(testShapeC(tree.childAtPosition(c.child), 0).sides(), c.sides) << c.label;
    }
    EXPECT_EQ(testShapeC().sides(), 0) << "an empty façade";
}

TEST_F(metaObjectInterfaceHlpGlbCTest, theBaseOperationOnThePrototypeItselfAnswersTheDefault) {
    metaObjectC tree = parsed("SQUARE()");
    auto* prototype = dynamic_cast<testSquareC*>(
        processRegistry().findInterfaceHelper(shapeFamily(), text("SQUARE")));
    ASSERT_NE(prototype, nullptr);
    prototype->bindNode(tree.getNodeHandle(), 0);
    // The qualified call skips the override and runs the dispatching base version on the
    // prototype, the same path testBlobC takes. Without the stop, the dispatch would call the
    // override and answer 4.
    EXPECT_EQ(prototype->testShapeC::sides(), 0) << "it finds itself and stops";
    EXPECT_EQ(prototype->sides(), 4) << "its own operation is unaffected";
    // The process-wide prototype outlives this test's tree, so it must not keep a handle to it.
    prototype->bindNode(0, 0);
}

TEST_F(metaObjectInterfaceHlpGlbCTest, bindsThePrototypeForTheCallAndBindsItBack) {
    metaObjectC tree = parsed("L(SQUARE(SQUARE()) OTHER())");
    const metaTreePtrT outer = tree.childAtPosition(0);
    const metaTreePtrT elsewhere = tree.childAtPosition(1);
    auto* prototype = dynamic_cast<testSquareC*>(
        processRegistry().findInterfaceHelper(shapeFamily(), text("SQUARE")));
    ASSERT_NE(prototype, nullptr);
    // Bound to OTHER beforehand, so that a dispatch that merely reset the prototype to 0 would be
    // noticed.
    prototype->bindNode(elsewhere, 0);

    testSquareC::s_visited.clear();
    // Two dispatches are nested here: outer finds the inner SQUARE, which has no SQUARE child and
    // answers 4, and then outer checks its own binding.
    EXPECT_EQ(testShapeC(outer, 0).sides(), 4)
        << "a nested dispatch to the same prototype leaves the outer binding in place";
    const std::vector<metaTreePtrT> visited{outer, metaApi::getFirstChild(outer)};
    EXPECT_EQ(testSquareC::s_visited, visited) << "each call ran bound to its own node";
    EXPECT_EQ(prototype->getNodeHandle(), elsewhere) << "bound back to what it viewed";
    EXPECT_FALSE(prototype->owns());
    prototype->bindNode(0, 0);
}

TEST_F(metaObjectInterfaceHlpGlbCTest, bindsThePrototypeBackWhenTheOperationThrows) {
    metaObjectC tree = parsed("L(FAILING() OTHER())");
    auto* prototype = processRegistry().findInterfaceHelper(shapeFamily(), text("FAILING"));
    ASSERT_NE(prototype, nullptr);
    prototype->bindNode(tree.childAtPosition(1), 0);

    EXPECT_THROW((void)testShapeC(tree.childAtPosition(0), 0).sides(), std::runtime_error);
    EXPECT_EQ(prototype->getNodeHandle(), tree.childAtPosition(1));
    EXPECT_EQ(processRegistry().prototypesInUse(), 0) << "the lease ends with the throw";
    prototype->bindNode(0, 0);
}

// Brings the module's engine start count back to 0, so each test starts and stops it itself.
void releaseModuleEngine() {
    (void)mzComStartEngine(0);
    // The start ahead of the loop gives the first stop a start to match, whatever the count was.
    // The loop ends at the first stop that answers 0, and the limit of 100 keeps a count that does
    // not fall from hanging the tests.
    for (int i = 0; i < 100 && mzComStopEngine() != 0; ++i) {
    }
}

class metaObjectInterfaceHlpGlbCStopTest : public metaTreeTestC {
protected:
    void SetUp() override {
        metaTreeTestC::SetUp();
        // The last stop also clears the tag maps, so prototypes built by earlier tests do not
        // count in the checks of this one.
        releaseModuleEngine();
    }
    void TearDown() override {
        releaseModuleEngine();
        metaTreeTestC::TearDown();
    }
};

TEST_F(metaObjectInterfaceHlpGlbCStopTest, aServerStopKeepsThePrototypeAnotherThreadIsUsing) {
    metaObjectC tree = parsed("SLOW()");
    // With the count at 0 before, this is the one start, so the single stop below is the last and
    // runs the stop walk.
    ASSERT_EQ(mzComStartEngine(0), 0U);
    std::promise<void> entered;
    std::promise<void> release;
    testSlowShapeC::s_entered = &entered;
    testSlowShapeC::s_release = release.get_future().share();
    const int32_t destroyedBefore = testSlowShapeC::s_destroyed.load();

    // launch::async forces a thread of its own. A deferred call would not run until sides.get(),
    // and the wait on entered below would not end.
    std::future<int32_t> sides =
        std::async(std::launch::async, [&] { return testShapeC(tree.getNodeHandle(), 0).sides(); });
    entered.get_future().wait();
    EXPECT_EQ(processRegistry().prototypesInUse(), 1);

    // Clearing happens while the other thread is inside sides: the maps go at once, but helpers
    // are kept as retired until no prototype is in use.
    ASSERT_EQ(mzComStopEngine(), 0U) << "the stop walk clears the tag maps";
    EXPECT_FALSE(processRegistry().mapsBuilt());
    EXPECT_GT(processRegistry().retiredHelperCount(), 0U) << "kept while in use";
    EXPECT_EQ(testSlowShapeC::s_destroyed.load(), destroyedBefore);

    release.set_value();
    // get waits for the dispatch to finish, so the counts below are read after the lease has
    // ended.
    EXPECT_EQ(sides.get(), 5) << "the dispatch ends on a live prototype";
    EXPECT_EQ(processRegistry().prototypesInUse(), 0);
    EXPECT_EQ(processRegistry().retiredHelperCount(), 0U) << "deleted when the use ended";
    EXPECT_EQ(testSlowShapeC::s_destroyed.load(), destroyedBefore + 1)
        << "the other thread's prototype went with its helper";

    metaObjectC* fresh = processRegistry().findInterfaceHelper(shapeFamily(), text("SQUARE"));
    ASSERT_NE(fresh, nullptr) << "the next lookup builds the maps again";
    EXPECT_TRUE(processRegistry().mapsBuilt());
    // entered is a local of this test, so the static pointer must not outlive it.
    testSlowShapeC::s_entered = nullptr;
}

} // namespace
