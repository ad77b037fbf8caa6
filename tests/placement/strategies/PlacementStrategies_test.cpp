// The six strategies as the place-manager dialog calls them: which answer Supports for each
// placement type and placed model (plain part, negative part, assembly with a negative
// member), their descriptors with and without the icon options, the start conditions without
// a work part, EndExecute's release of a locked NX and the negative executions without a
// display part.

#include "placement/strategies/PlacementStrategies.h"

#include <string>
#include <vector>

#include "kivocat/Driver.h"
#include "kivocat/StoreControl.h"
#include "kivocat/TestControl.h"
#include "nxstandin/TestControl.h"
#include "placementFixture.h"
#include "uf_ui.h"

namespace placementTest {
namespace {

namespace testctl = kivocat::testctl;
namespace driver = kivocat::driver;

// Calls the six placement strategies by script name and compares their answers as text. SetUp
// needs InitInstance to succeed before it fetches the strategies from the driver, and it insists
// on six of them because the tests address them by index, 0 to 5. placeModel opens a placement on
// a model, supporting then asks each strategy about one placement type, and call turns every
// outcome into a string, so that a whole set of answers fits in a short text. The trees built for
// the models are kept in m_trees until TearDown.
class strategiesTest : public placementFixtureC {
protected:
    void SetUp() override {
        placementFixtureC::SetUp();
        ASSERT_TRUE(nxPlacementManager::InitInstance());
        m_strategies = driver::strategies();
        ASSERT_EQ(m_strategies.size(), 6U);
    }
    void TearDown() override {
        for (uint64_t node : m_trees) {
            testctl::releaseTree(node);
        }
        // The references to the strategies are dropped before the base fixture takes down what
        // they were created in.
        m_strategies.clear();
        placementFixtureC::TearDown();
    }
    void placeModel(const std::u16string& neutral) {
        const uint64_t node = testctl::treeFromText(neutral);
        ASSERT_NE(node, 0U);
        // Recorded before the placement opens, so TearDown releases the tree whatever happens
        // next. A zero node has already left the helper and is not recorded.
        m_trees.push_back(node);
        driver::openPlacement({{u"MetaDocument", driver::metaDocument(node)}});
    }
    // A failed call reads "error" and a result that has no text form reads "?", so neither can be
    // mistaken for a real answer such as "0" or the empty text.
    std::string call(size_t index, const char16_t* member,
                     const std::vector<kivocat::variantC>& args = {}) {
        const testctl::callResultS result =
            testctl::call(m_strategies[index].strategy, member, args);
        if (result.status != 0) {
            return "error";
        }
        std::u16string text;
        return result.result.toText(&text) ? kivocat::toUtf8(text) : "?";
    }
    // The indices of the strategies whose Supports answers 1.
    std::string supporting(const char16_t* type) {
        // The placement carries a type but no parameters, so the answers can depend only on that
        // type and on the model opened before.
        const kivocat::objectRefC placement = driver::makePlacement(u"p", type, {});
        std::string which;
        for (size_t i = 0; i < m_strategies.size(); ++i) {
            if (call(i, u"Supports", {placement}) == "1") {
                // Indices are appended in rising order, so "12" means strategies 1 and 2 and the
                // empty string means that none supports the type.
                which += std::to_string(i);
            }
        }
        return which;
    }
    std::vector<driver::strategyInfoS> m_strategies;
    std::vector<uint64_t> m_trees;
};

// The answer depends on the type and on the open model together: QTR_CP_PLACE_PA gives strategies
// 1 and 2 for a plain part, but 4 and 5 for a negative one. The assembly answers like the plain
// part, so a negative member does not make the whole model negative. The small-letter "manual"
// matches nothing, which shows that types are compared with their case.
TEST_F(strategiesTest, supportsMatrixOfTypeAndNegativePlacement) {
    struct modelS {
        const char* label;
        const char16_t* neutral;
    };
    const modelS models[] = {
        {"part", u"PART(NAME(\"bolt\"))"},
        {"negative part", u"PART(NAME(\"drill\") MTYP(NEG))"},
        {"assembly with a negative member",
         u"ASSEMBLY(MEMBER(PART(NAME(\"a\"))) MEMBER(PART(NAME(\"d\") MTYP(NEG))))"},
    };
    struct rowS {
        const char16_t* type;
        const char* expected[3]; // per model: the indices that answer 1
    };
    // 0 manual, 1 cylinder, 2 point on surface, 3 touch surface, 4 negative edge, 5 negative point
    const rowS rows[] = {
        {u"Manual", {"0", "", "0"}},
        {u"QTR_CP_PLACE_PA", {"12", "45", "12"}},
        {u"QTR_CP_PLACE_TS", {"3", "", "3"}},
        {u"manual", {"", "", ""}},
        {u"", {"", "", ""}},
    };
    for (size_t m = 0; m < 3; ++m) {
        // The model has to be open before the rows run, because the placement passed to Supports
        // says nothing about it.
        placeModel(models[m].neutral);
        for (const rowS& row : rows) {
            EXPECT_EQ(supporting(row.type), row.expected[m])
                << kivocat::toUtf8(row.type) << " / " << models[m].label;
        }
    }
}

TEST_F(strategiesTest, descriptorsComeFromTheirKeysAndOptions) {
    // Message numbers in strategy order. The expected texts are the keys in square brackets, so
    // the test checks which message is asked for and not its wording.
    const char* const names[] = {"001", "006", "013", "030", "044", "041"};
    // For each strategy the key of the description comes first, then the key of the user
    // interaction.
    const char* const descriptions[][2] = {{"052", "049"}, {"007", "009"}, {"002", "003"},
                                           {"031", "032"}, {"045", "046"}, {"042", "043"}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(call(i, u"GetName"), std::string("[Msg_placement_") + names[i] + "]") << i;
        EXPECT_EQ(call(i, u"GetDescription"),
                  std::string("[Msg_placement_") + descriptions[i][0] + "]")
            << i;
        EXPECT_EQ(call(i, u"GetUserInteraction"),
                  std::string("[Msg_placement_") + descriptions[i][1] + "]")
            << i;
        EXPECT_EQ(call(i, u"GetIconName"), ":/cadplacement/icons/place_action_24x24.png") << i;
        EXPECT_EQ(call(i, u"GetIconPreviewName"), "") << i;
        EXPECT_EQ(call(i, u"GetDoExecuteImmediate"), "1") << i;
        EXPECT_EQ(call(i, u"GetCanExecuteRepeated"), i == 0 ? "0" : "1") << i;
    }
    // The options are set after the loop, which has to see the defaults. The strategies already
    // exist at this point, so the new icon appears only if the option is read on each call.
    testctl::setOption(u"vormnx", u"Placement", u"PL_StrategyHoleIcon", u"hole.png");
    testctl::setOption(u"vormnx", u"Placement", u"PL_StrategyTouchPreview", u"touch.png");
    testctl::setOption(u"vormnx", u"Placement", u"PL_UseSimplePlacementDialog", u"1");
    std::string icons;
    for (size_t i = 0; i < 6; ++i) {
        // One letter for each strategy, H where the option took effect, which puts the expected H
        // at indices 1 and 4.
        icons += call(i, u"GetIconName") == "hole.png" ? "H" : "-";
    }
    EXPECT_EQ(icons, "-H--H-") << "the cylinder and negative-edge strategies share the option";
    EXPECT_EQ(call(3, u"GetIconPreviewName"), "touch.png");
    EXPECT_EQ(call(0, u"GetCanExecuteRepeated"), "0") << "the simple dialog needs a work part";
}

TEST_F(strategiesTest, startConditionsWithoutAWorkPart) {
    std::string ready;
    for (size_t i = 0; i < 6; ++i) {
        // One digit for each strategy in index order. A failed call would add the word "error" and
        // so break the comparison too.
        ready += call(i, u"PrepareExecute");
    }
    EXPECT_EQ(ready, "100000") << "only the manual strategy can start without parts";
}

TEST_F(strategiesTest, endExecuteReleasesALockedNx) {
    // Without a lock EndExecute still has to answer 1 and leave the status at 3, the value seen
    // while NX is free.
    EXPECT_EQ(call(1, u"EndExecute"), "1");
    EXPECT_EQ(UF_UI_ask_lock_status(), 3) << "not locked: nothing to release";
    nxstandin::testctl::setLock(true, false);
    // Makes sure the lock was really taken, since otherwise the 3 expected after EndExecute would
    // prove nothing.
    ASSERT_EQ(UF_UI_ask_lock_status(), 2);
    EXPECT_EQ(call(0, u"EndExecute"), "1");
    EXPECT_EQ(UF_UI_ask_lock_status(), 3) << "the custom dialog's lock was released";
}

// Execute answers an empty error text here although nothing was placed. The outcome reaches the
// dialog another way: each of the two calls adds a 0 to the finished list, which gives {0, 0}.
TEST_F(strategiesTest, negativeExecutesWithoutADisplayPartEndAtOnce) {
    const kivocat::objectRefC placement = driver::makePlacement(u"p", u"QTR_CP_PLACE_PA", {});
    EXPECT_EQ(call(4, u"Execute", {placement}), "") << "negative on edge";
    EXPECT_EQ(call(5, u"Execute", {placement}), "") << "negative point on surface";
    EXPECT_EQ(testctl::placeManagerState().finished, (std::vector<int32_t>{0, 0}))
        << "the dialog learns that nothing was placed";
    // The early exit must leave no lock on the place manager behind, so the depth has to be back
    // at 0 after both calls.
    EXPECT_EQ(testctl::placeManagerState().lockDepth, 0);
}

} // namespace
} // namespace placementTest
