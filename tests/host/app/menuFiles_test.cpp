// Tests of the NX menu-script files written at start-up: the whole set against checked-in
// golden bytes, the application list, when files are skipped or refused, and what a catalogue
// text may put into a file.

#include "hostFixture.h"

#include "host/menus/menuScripts.h"
#include "host/menus/processMenuC.h"

#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace hostTest;

// Every file below the folder, by its path relative to it.
std::set<std::string> filesBelow(const std::filesystem::path& folder) {
    std::set<std::string> files;
    // Iterating over a missing folder would throw. An empty set lets a test treat "folder never
    // made" and "nothing written" alike.
    if (!std::filesystem::exists(folder)) {
        return files;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            // The generic form uses forward slashes on Windows too, so names compare equal to
            // literals such as "startup/Kivo_Pool.men". Folders are not recorded, so an empty one
            // goes unnoticed.
            files.insert(std::filesystem::relative(entry.path(), folder).generic_string());
        }
    }
    return files;
}

class menuFilesTest : public hostFixtureC {
protected:
    // Does not call start(), because the files are written at start-up and each test first has to
    // settle its options or its menu.
    void SetUp() override {
        hostFixtureC::SetUp();
        ASSERT_EQ(kivocat::testctl::loadMenu(hostDataFolder() / "menus" / "menu.kv3"), "");
        setMenuOptions(u"modeling, assemblies");
    }
    // Points the writer at this test's own folder and switches it on. Options are read at
    // start-up, so a test that wants another list calls this again before start().
    void setMenuOptions(const std::u16string& applications) {
        kivocat::testctl::setOption(u"vormnx", u"UI", u"PrepareMenu", u"1");
        kivocat::testctl::setOption(u"vormnx", u"UI", u"PrepareMenuPath",
                                    kivocat::fromUtf8(m_menus.path().string()));
        kivocat::testctl::setOption(u"vormnx", u"UI", u"PrepareMenuAppList", applications);
    }
    // Returns the raw bytes, so line ends count in the comparisons.
    std::string file(const std::string& relative) const {
        return testSupport::readFileBytes(m_menus.path() / relative);
    }

    testSupport::tempFolderC m_menus;
};

TEST_F(menuFilesTest, startUpWritesTheWholeSetAsGoldenBytes) {
    start();
    const std::filesystem::path golden = hostDataFolder() / "menus" / "golden";
    const std::set<std::string> expected = filesBelow(golden);
    // The names are compared first and stop the test on a difference, so a missing or surplus file
    // is reported as such before any contents are compared.
    ASSERT_EQ(filesBelow(m_menus.path()), expected);
    for (const std::string& relative : expected) {
        EXPECT_EQ(file(relative), testSupport::readFileBytes(golden / relative)) << relative;
    }
    EXPECT_NE(listing().find("Die Spracheinstellungen wurden angepasst"), std::string::npos);
}

TEST_F(menuFilesTest, aSecondStartUpChangesNothingAndAsksForNoRestart) {
    start();
    m_lifecycle.shutdownInterface();
    // Gives the second start-up a fresh session, so that the listing does not still hold the
    // message of the first one. The written files stay in m_menus, which is what lets the second
    // run find nothing to change.
    nxstandin::testctl::resetSession();
    hostLifecycleC second;
    second.startup();
    ASSERT_TRUE(second.started());
    EXPECT_EQ(listing().find("Die Spracheinstellungen"), std::string::npos);
    // The fixture only knows its own m_lifecycle, so this second one has to be shut down here.
    second.shutdownInterface();
}

TEST_F(menuFilesTest, theApplicationListGivesTheHookLinesAndRibbonFolders) {
    struct caseS {
        std::u16string list;
        std::vector<std::string> applications;
    };
    // Items are put in upper case and lose the blank after the comma. An empty item is kept at the
    // start and in the middle, but not at the end: "a,,b" gives three items, ",a" gives two, "a,"
    // gives one and an empty text gives none.
    const std::vector<caseS> cases = {
        {u"modeling, assemblies", {"MODELING", "ASSEMBLIES"}},
        {u"a,,b", {"A", "", "B"}},
        {u",a", {"", "A"}},
        {u"a,", {"A"}},
        {u"", {}},
    };
    for (const caseS& c : cases) {
        std::vector<std::string> got;
        for (const std::u16string& item : menuScripts::splitApplicationList(c.list)) {
            // Narrows each character on its own, which is enough because the application names
            // used here are plain ASCII.
            got.emplace_back(item.begin(), item.end());
        }
        EXPECT_EQ(got, c.applications) << kivocat::toUtf8(c.list);
        std::u16string hook =
            menuScripts::startupHookText(u"ID", menuScripts::splitApplicationList(c.list));
        std::string lines(hook.begin(), hook.end());
        // An empty item still gets its pair of lines, with the button name ending at "UG_APP_".
        // For the empty list this loop has nothing to check.
        for (const std::string& application : c.applications) {
            EXPECT_NE(lines.find("APPLICATION_BUTTON UG_APP_" + application +
                                 "\r\nMENU_FILES ID.men\r\n"),
                      std::string::npos);
        }
    }
    // Carries the empty first item through to the file names: the folder "UG_APP_" comes from the
    // empty item and "UG_APP_A" from the second.
    setMenuOptions(u",a");
    start();
    EXPECT_FALSE(file("application/profiles/UG_APP_/Kivo Pool.rtb").empty()) << "the bare prefix";
    EXPECT_FALSE(file("application/profiles/UG_APP_A/Kivo Pool.rtb").empty());
}

// Overrides the "1" from SetUp while path and list stay set, so the switch alone keeps files from
// being written.
TEST_F(menuFilesTest, menusOffWriteNothing) {
    kivocat::testctl::setOption(u"vormnx", u"UI", u"PrepareMenu", u"0");
    start();
    EXPECT_TRUE(filesBelow(m_menus.path()).empty());
    EXPECT_EQ(listing().find("Spracheinstellungen"), std::string::npos);
}

TEST_F(menuFilesTest, aFileBesideThePluginIsNotWrittenAndTheApplicationMenuSuppressesTheRest) {
    start();
    // Clears what the start-up wrote, so that whatever is found afterwards comes from the direct
    // call below.
    std::filesystem::remove_all(m_menus.path());
    testSupport::tempFolderC plugin;
    std::filesystem::create_directories(plugin.path() / "application");
    // One byte is enough: the file counts by being there, not by its contents. With it beside the
    // plugin, the startup file is the only one still written to the menu folder.
    ASSERT_TRUE(testSupport::writeFileBytes(plugin.path() / "application" / "Kivo_Pool.men", "x"));
    writeMenuFiles(mzComPathC(mzComStringC::fromUtf8(plugin.path().string().c_str())));
    EXPECT_EQ(filesBelow(m_menus.path()), std::set<std::string>{"startup/Kivo_Pool.men"});
}

TEST_F(menuFilesTest, aFolderThatCannotBeMadeIsSaidAndSkipped) {
    // A plain file with the name of the wanted folder makes creating that folder fail. The failure
    // is reported with the full path and stays limited to this folder; the application files still
    // appear.
    ASSERT_TRUE(testSupport::writeFileBytes(m_menus.path() / "startup", "a file"));
    start();
    EXPECT_NE(listing().find("Fehler beim Erstellen von Menüdateien unter '" +
                             (m_menus.path() / "startup").string() + "'"),
              std::string::npos)
        << listing();
    EXPECT_FALSE(file("application/Kivo_Pool.men").empty()) << "the other files are written";
}

TEST_F(menuFilesTest, catalogueTextsCannotAddScriptLinesOrLeaveTheFolder) {
    testSupport::tempFolderC folder;
    // The doubled backslashes put the escapes \r\n into the catalogue file, so the line break
    // belongs to the display text. It is dropped when the label is written, which leaves "AACTIONS
    // x" on one line; kept, it would have made "ACTIONS x" a script line of its own.
    ASSERT_TRUE(testSupport::writeFileBytes(
        folder.path() / "menu.kv3",
        "MENU(Name(\"Kivo Pool\") Toolbar(\"Kivoworks\") "
        "ENTRY(Key(0) DisplayText(\"A\\r\\nACTIONS x\") Lists(\"menu\")) "
        "ENTRY(Key(30) DisplayText(\"Far\") Lists(\"menu\")))"));
    ASSERT_EQ(kivocat::testctl::loadMenu(folder.path() / "menu.kv3"), "");
    start();
    const std::string menu = file("application/Kivo_Pool.men");
    EXPECT_NE(menu.find("LABEL AACTIONS x\r\n"), std::string::npos) << menu;
    EXPECT_EQ(menu.find("Far"), std::string::npos) << "a key without menu action";
    EXPECT_EQ(menu.find("QTR_BTN30"), std::string::npos);
}

// Calls the writer directly with an empty entry list, since only the name matters here. The
// refusal shows in three ways: the answer 0, no x.tbr in the parent folder where "../x" would
// lead, and the name quoted in the listing.
TEST_F(menuFilesTest, aToolbarNameThatWouldLeaveTheFolderIsRefused) {
    testSupport::tempFolderC plugin;
    start();
    std::filesystem::remove_all(m_menus.path());
    std::filesystem::create_directories(m_menus.path());
    processMenuC writer(mzComPathC(mzComStringC::fromUtf8(plugin.path().string().c_str())));
    EXPECT_EQ(writer.writeToolbarFile(KivoCadComm::cadIfaceUIEntriesC(), mzComStringC("../x")), 0);
    EXPECT_FALSE(std::filesystem::exists(m_menus.path().parent_path() / "x.tbr"));
    EXPECT_NE(listing().find("'../x'"), std::string::npos);
}

// The texts of lists the catalogue never sends to a start-up.
TEST(menuScripts, listsWithoutTopLevelOrEntriesStillMakeWholeScripts) {
    menuScripts::menuListS empty;
    menuScripts::buttonNumbersT numbers;
    // The script builders are pure text functions, so no fixture is needed. The comparison is
    // exact down to the line ends: blank lines in the ribbon text are a bare \n, while those in
    // the menu text below are \r\n.
    EXPECT_EQ(menuScripts::ribbonFileText(empty, u"T"),
              u"TITLE T\r\nVERSION 170\r\n\nBEGIN_GROUP NX_RBN_KIVO_MAIN\r\nLABEL T\r\n"
              u"END_GROUP\r\n\nEND_GROUP\r\n\n");
    EXPECT_EQ(menuScripts::menuFileText(empty, u"L", numbers),
              u"VERSION 120\r\nEDIT UG_GATEWAY_MAIN_MENUBAR\r\n\r\nAFTER UG_APPLICATION\r\n"
              u"CASCADE_BUTTON QUENTAR_POOL\r\nLABEL L\r\nEND_OF_AFTER\r\n\r\nMENU QUENTAR_POOL\r\n"
              u"END_OF_MENU\r\n");
    menuScripts::menuListS onlySubmenu;
    // The count is a field of its own and does not follow the vector, so it is set by hand
    // together with the entry.
    onlySubmenu.count = 1;
    // In the script below, 4 becomes QTR_BTN4 and callback_4, "D" the label, "H" the message, "I"
    // the bitmap and "P" the label of the cascade that holds the button.
    onlySubmenu.entries.push_back({0, 4, u"D", u"H", u"I", u"P"});
    EXPECT_EQ(menuScripts::menuFileText(onlySubmenu, u"L", numbers),
              u"VERSION 120\r\nEDIT UG_GATEWAY_MAIN_MENUBAR\r\n\r\nAFTER UG_APPLICATION\r\n"
              u"CASCADE_BUTTON QUENTAR_POOL\r\nLABEL L\r\nEND_OF_AFTER\r\n\r\nMENU QUENTAR_POOL\r\n"
              u"CASCADE_BUTTON CASCADE0\r\nLABEL P\r\nEND_OF_MENU\r\nMENU CASCADE0\r\n"
              u"BUTTON QTR_BTN4\r\nLABEL D\r\nMESSAGE H\r\nBITMAP I\r\nACTIONS callback_4\r\n"
              u"SEPARATOR\r\nEND_OF_MENU\r\n");
    // A toolbar entry no menu file recorded keeps its own key.
    const std::vector<menuScripts::toolbarFileS> toolbar =
        menuScripts::toolbarFileTexts(onlySubmenu, u"TB", {});
    // One list gives two toolbar files. The size is asserted because the next lines index the
    // second, which carries the button and the suffix "2".
    ASSERT_EQ(toolbar.size(), 2u);
    EXPECT_NE(toolbar[1].text.find(u"BUTTON QTR_BTN4\r\n"), std::u16string::npos);
    EXPECT_EQ(toolbar[1].nameSuffix, u"2");
}

} // namespace
