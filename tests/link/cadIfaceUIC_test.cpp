// Tests of the menu interface and the resource-text translation against the catalogue's menu
// service: the menu object opened once per run of the server, failures that leave nothing
// cached, strict reads of TestMenu and entry properties, and one translation call per use.

#include "link/cadIfaceUIC.h"
#include "link/menuObjectCache.h"
#include "link/resourceText.h"

#include "linkFixture.h"

#include "runtime/com/mzComEngine.h"
#include "testSupport.h"

namespace {

using namespace linkTest;
using namespace KivoCadComm;
namespace testctl = kivocat::testctl;

// Errors shown to the user end up in the registered application's m_messages, and the tests count
// them there to tell a displayed error from one that is only logged.
class menuInterface : public linkFixtureC {
protected:
    // The base's setup has to run first, as the application is registered on top of what it
    // prepares.
    void SetUp() override {
        linkFixtureC::SetUp();
        registerApplication(new recordingApplicationC);
    }
};

TEST_F(menuInterface, aSecondGetCallsNeitherGetMenuNorOpen) {
    const cadIfaceUIC first = getCadIfaceUI();
    ASSERT_TRUE(first.isValid());
    const cadIfaceUIC second = getCadIfaceUI();
    EXPECT_TRUE(second.isValid());
    // Both results wrap the same object, so the second get was served from the cache; the counts
    // below confirm that the service was asked once.
    EXPECT_EQ(second.get(), first.get());
    EXPECT_EQ(callsOf(u"iface.menuservice", u"GetMenu").size(), 1U);
    EXPECT_EQ(callsOf(u"menu", u"Open").size(), 1U);
    EXPECT_EQ(first.getMenuName().toUtf8(), "Kivo Pool");
    EXPECT_EQ(first.getToolbarName().toUtf8(), "Kivoworks");
    EXPECT_EQ(testctl::assertBalanced(), "");
}

TEST_F(menuInterface, anOpenThatAnswersNoIntegerLeavesNothingCachedAndTheNextGetTriesAgain) {
    // The first Open answers a text, which does not convert to an integer, and the second answers
    // 1. The first get therefore fails with one message and an empty cache, and the next one
    // begins again with GetMenu, which makes two GetMenu calls.
    testctl::answerSequence(u"menu", u"Open", {kivocat::variantC(u"opened"), kivocat::variantC(1)});
    EXPECT_FALSE(getCadIfaceUI().isValid());
    EXPECT_FALSE(menuObjectCache().isValid());
    EXPECT_EQ(m_app->m_messages.size(), 1U) << "the conversion error is shown";
    EXPECT_TRUE(getCadIfaceUI().isValid());
    EXPECT_EQ(callsOf(u"iface.menuservice", u"GetMenu").size(), 2U);
}

TEST_F(menuInterface, aServerStopDropsTheCachedMenuObject) {
    ASSERT_TRUE(getCadIfaceUI().isValid());
    (void)mzComStopEngine();
    // The stop itself has to empty the cache, which is checked before the restart; a menu object
    // kept past it would belong to the ended run. The get after the restart then asks for the menu
    // a second time.
    EXPECT_FALSE(menuObjectCache().isValid());
    ASSERT_EQ(mzComStartEngine(0), 0U);
    EXPECT_TRUE(getCadIfaceUI().isValid());
    EXPECT_EQ(callsOf(u"iface.menuservice", u"GetMenu").size(), 2U);
}

TEST_F(menuInterface, withoutTheMenuServiceTheInterfaceIsEmptyAndItsCallsFail) {
    testctl::absent(u"iface.menuservice");
    const cadIfaceUIC menu = getCadIfaceUI();
    // The object stays usable while empty: its calls answer false, an empty list or an empty text.
    EXPECT_FALSE(menu.isValid());
    const std::vector<std::string> errors = linesAt(40000);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], "failed to retrieve iface.menuservice");
    EXPECT_FALSE(menu.executeMenuItem(0));
    EXPECT_FALSE(menu.testMenuItem(0, mzComStringC(u"app")));
    EXPECT_FALSE(menu.getMenuListForEnvironment(mzComStringC(u"menu")).isValid());
    EXPECT_EQ(menu.getMenuName().toUtf8(), "");
    // The failed get, the execute, the test and the list show one error each. Reading the menu
    // name gives the empty text without adding a fifth.
    EXPECT_EQ(m_app->m_messages.size(), 4U) << "GetMenu, execute, test and the list";
}

TEST_F(menuInterface, executeAndTestReachTheCatalogueWithTheirArguments) {
    const cadIfaceUIC menu = getCadIfaceUI();
    EXPECT_TRUE(menu.executeMenuItem(1));
    EXPECT_EQ(testctl::executed(), std::vector<int32_t>{1});
    struct caseS {
        int32_t key;
        const char16_t* environment;
        bool allowed;
    };
    // Key 1 is allowed in "asm" but not in "app", so the answer depends on the pair of key and
    // environment and not on the key alone.
    const caseS cases[] = {{1, u"asm", true}, {1, u"app", false}, {0, u"part", true}};
    for (const caseS& c : cases) {
        EXPECT_EQ(menu.testMenuItem(c.key, mzComStringC(c.environment)), c.allowed) << c.key;
    }
    // The refused case counts as well: false came from the catalogue and is an answer, so no
    // message is shown for it.
    EXPECT_EQ(testctl::tested().size(), 3U);
    EXPECT_TRUE(m_app->m_messages.empty());
    EXPECT_EQ(testctl::assertBalanced(), "");
}

// The number 1 is not taken for true. Unlike a failed call, an answer of the wrong type is not
// displayed.
TEST_F(menuInterface, aTestMenuAnswerThatIsNoBooleanIsFalseWithoutADisplay) {
    testctl::answer(u"menu", u"TestMenu", kivocat::variantC(1));
    EXPECT_FALSE(getCadIfaceUI().testMenuItem(0, mzComStringC(u"app")));
    EXPECT_TRUE(m_app->m_messages.empty());
}

TEST_F(menuInterface, listsAndEntriesAreReadFromTheCatalogueStrictly) {
    const cadIfaceUIEntriesC list =
        getCadIfaceUI().getMenuListForEnvironment(mzComStringC(u"menu"));
    // Ends the test on another count, because positions 1 to 3 are read below; positions count
    // from 0, so 3 is the last of four.
    ASSERT_EQ(getMenuListCount(list), 4);
    const cadIfaceUIEntryC submenuItem = getMenuListItem(list, 2);
    EXPECT_EQ(getMenuItemKey(submenuItem), 2);
    EXPECT_EQ(getMenuItemDisplayText(submenuItem).toUtf8(), "Normteile");
    EXPECT_EQ(getMenuItemParent(submenuItem).toUtf8(), "Normteile");
    EXPECT_TRUE(isMenuItemSeparator(getMenuListItem(list, 3)));
    EXPECT_FALSE(isMenuItemSeparator(submenuItem));
    EXPECT_EQ(getMenuItemExtraLargeIcon(getMenuListItem(list, 1)).toUtf8(), "")
        << "a missing property reads as the empty text";
    // Changed after the entry was fetched, so the next read shows that properties are asked for at
    // each use. The 7 is not converted to "7", in contrast to variantToString, which turns 12 into
    // "12".
    testctl::setEntryProperty(2, u"DisplayText", kivocat::variantC(7));
    EXPECT_EQ(getMenuItemDisplayText(submenuItem).toUtf8(), "") << "a number is no text";
    // An empty list counts 0 entries and gives an empty entry, both without a displayed error.
    EXPECT_EQ(getMenuListCount(cadIfaceUIEntriesC()), 0);
    EXPECT_FALSE(getMenuListItem(cadIfaceUIEntriesC(), 0).isValid());
    EXPECT_TRUE(m_app->m_messages.empty());
}

TEST_F(menuInterface, anEntryWithoutParentIsTopLevel) {
    const testSupport::tempFolderC folder;
    // A menu of its own with a single entry that names no parent. The key 5 sits at position 0,
    // which keeps the key and the position apart.
    ASSERT_TRUE(testSupport::writeFileBytes(
        folder.file("menu.kv3"), "MENU(Name(\"M\") Toolbar(\"T\")\n"
                                 "  ENTRY(Key(5) DisplayText(\"Five\") Lists(\"menu\")))\n"));
    // An empty text means that the menu was loaded; otherwise the text itself appears in the
    // failure.
    ASSERT_EQ(testctl::loadMenu(folder.file("menu.kv3")), "");
    const cadIfaceUIEntriesC list =
        getCadIfaceUI().getMenuListForEnvironment(mzComStringC(u"menu"));
    ASSERT_EQ(getMenuListCount(list), 1);
    EXPECT_EQ(getMenuItemParent(getMenuListItem(list, 0)).toUtf8(), "");
    EXPECT_EQ(getMenuItemKey(getMenuListItem(list, 0)), 5);
}

// An empty variant gives the empty text and is no error.
TEST(variantToString, convertsOrGivesTheEmptyText) {
    EXPECT_EQ(variantToString(mzComVariantC()).toUtf8(), "");
    EXPECT_EQ(variantToString(mzComVariantC(int32_t(12))).toUtf8(), "12");
    EXPECT_EQ(variantToString(mzComVariantC("a")).toUtf8(), "a");
}

// Adds nothing to the fixture; it only gives the translation tests a suite name of their own.
class resourceText : public menuInterface {};

// The same text is requested twice and must lead to two calls, so translations are not cached. The
// blanks at both ends of the answer guard against trimming.
TEST_F(resourceText, everyUseMakesOneCallAndTheTextComesBackUnchanged) {
    testctl::answer(u"iface.menuservice", u"TranslateResourceText",
                    kivocat::variantC(u" Teil nicht gefunden "));
    EXPECT_EQ(translateResourceText(mzComStringC(u"Msg_PartConn_001")).toUtf8(),
              " Teil nicht gefunden ");
    EXPECT_EQ(translateResourceText(mzComStringC(u"Msg_PartConn_001")).toUtf8(),
              " Teil nicht gefunden ");
    const std::vector<std::string> calls = callsOf(u"iface.menuservice", u"TranslateResourceText");
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_NE(calls[0].find("Msg_PartConn_001"), std::string::npos) << calls[0];
    // The call carries "vormnx" along with the text's name.
    EXPECT_NE(calls[0].find("vormnx"), std::string::npos) << calls[0];
    EXPECT_EQ(testctl::assertBalanced(), "");
}

// The 3 is not turned into "3". Here the wrong type is displayed, unlike with TestMenu, and the
// message names the method that was called.
TEST_F(resourceText, anAnswerThatIsNoTextGivesTheEmptyTextAndOneDisplay) {
    testctl::answer(u"iface.menuservice", u"TranslateResourceText", kivocat::variantC(3));
    EXPECT_EQ(translateResourceText(mzComStringC(u"Msg_offline_003")).toUtf8(), "");
    ASSERT_EQ(m_app->m_messages.size(), 1U);
    EXPECT_NE(m_app->m_messages[0].find("TranslateResourceText"), std::string::npos);
}

TEST_F(resourceText, withoutTheMenuServiceTheTextIsEmptyAndTheErrorShown) {
    testctl::absent(u"iface.menuservice");
    EXPECT_EQ(translateResourceText(mzComStringC(u"Msg_offline_003")).toUtf8(), "");
    EXPECT_EQ(m_app->m_messages.size(), 1U);
}

} // namespace
