// Tests of the menu dispatch: which environment the catalogue is asked about, refused entries,
// the sensitivity of a pressed button while its entry runs, entry numbers from button names and
// user-function parameters, and the catalogue's entries in the assembly component menu.

#include "hostFixture.h"

#include "host/menus/menuDispatch.h"

#include "NXOpen/MenuBar/MenuBarManager.h"
#include "NXOpen/MenuBar/MenuButton.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/UI.h"
#include "nxstandin/HostHooks.h"
#include "nxstandin/Script.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace hostTest;

// Callers use the result without a check, so the name must be one of the buttons that SetUp
// declares.
NXOpen::MenuBar::MenuButton* button(const std::string& name) {
    return NXOpen::UI::GetUI()->MenuBarManager()->GetButtonFromName(NXOpen::NXString(name));
}

class menuDispatchTest : public hostFixtureC {
protected:
    // The menu is loaded before start() so that the catalogue already has its entries when the
    // interface comes up. The buttons 0 to 2 are declared afterwards, each with the callback of
    // the same number. No work part is made here, since its absence is one of the tested states.
    void SetUp() override {
        hostFixtureC::SetUp();
        ASSERT_EQ(kivocat::testctl::loadMenu(hostDataFolder() / "menus" / "menu.kv3"), "");
        start();
        for (const char* key : {"0", "1", "2"}) {
            nxstandin::testctl::declareMenuButton(std::string("QTR_BTN") + key,
                                                  std::string("callback_") + key);
        }
    }
    void makeWorkPart() {
        (void)NXOpen::Session::GetSession()->Parts()->NewBaseDisplay(
            (m_setup.path() / "work.prt").string(), NXOpen::BasePart::UnitsMillimeters);
    }
    // The environment of the catalogue's last menu test.
    static std::string lastEnvironment() {
        // Gives an empty text when the catalogue has not been asked yet, so a press that skips the
        // test shows up as a failed comparison instead of reading past an empty list.
        const auto tested = kivocat::testctl::tested();
        return tested.empty() ? "" : kivocat::toUtf8(tested.back().second);
    }
};

// The environment follows from two facts: without a work part it is "app", and with one the
// application module decides between "part" and "asm". The buttons are pressed in the order 0, 2,
// 1 because entry 2 is allowed in parts and entry 1 in assemblies, so each press meets an
// environment that accepts it and the executed list becomes {0, 2, 1}.
TEST_F(menuDispatchTest, theCatalogueIsAskedAboutNxsEnvironment) {
    EXPECT_EQ(nxstandin::host::pressButton("QTR_BTN0"), 0);
    EXPECT_EQ(lastEnvironment(), "app") << "no work part";
    makeWorkPart();
    nxstandin::testctl::setApplicationModule(UF_APP_MODELING);
    EXPECT_EQ(nxstandin::host::pressButton("QTR_BTN2"), 0);
    EXPECT_EQ(lastEnvironment(), "part") << "the assemblies application is off";
    nxstandin::testctl::setApplicationModule(UF_APP_ASSEMBLIES);
    EXPECT_EQ(nxstandin::host::pressButton("QTR_BTN1"), 0);
    EXPECT_EQ(lastEnvironment(), "asm");
    EXPECT_EQ(kivocat::testctl::executed(), (std::vector<int32_t>{0, 2, 1}));
}

// There is no work part, so the environment is not the assembly that entry 1 asks for. The press
// answers 1 instead of 0, and the user is told in exactly one box.
TEST_F(menuDispatchTest, aRefusedEntryShowsTheInformationBoxAndRunsNothing) {
    EXPECT_EQ(nxstandin::host::pressButton("QTR_BTN1"), 1) << "allowed in assemblies only";
    EXPECT_TRUE(kivocat::testctl::executed().empty());
    const auto boxes = nxstandin::inspect::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].message, "Falsche CAD-Umgebung für die ausgewählte Funktion!");
}

TEST_F(menuDispatchTest, anInsensitiveButtonIsSensitiveWhileItsEntryRuns) {
    std::vector<int> during;
    // Stands in for the run of entry 0 and reads the button from inside it, since a change that is
    // undone afterwards could not be seen from outside the press.
    kivocat::testctl::onExecuteMenu(0, [&](kivocat::callS&) {
        during.push_back(button("QTR_BTN0")->ButtonSensitivity());
        return kivocat::variantC();
    });
    EXPECT_EQ(nxstandin::host::pressButton("QTR_BTN0"), 0);
    // The first press found the button at its initial 0 and raised it to 1 for the run. A value of
    // 2 is left alone: it reads 2 during the second run and is still 2 after it.
    button("QTR_BTN0")->SetButtonSensitivity(2);
    EXPECT_EQ(nxstandin::host::pressButton("QTR_BTN0"), 0);
    EXPECT_EQ(during, (std::vector<int>{1, 2}));
    EXPECT_EQ(button("QTR_BTN0")->ButtonSensitivity(), 2);
}

TEST_F(menuDispatchTest, theUserFunctionRunsItsEntryWithoutTheEnvironmentTest) {
    runMenuEntry("QTR_BTN2"); // allowed in parts only, and NX has none
    EXPECT_EQ(kivocat::testctl::executed(), std::vector<int32_t>{2});
    EXPECT_TRUE(kivocat::testctl::tested().empty());
    // Each text misses the form in its own way: lower case, a trailing letter, no number, nothing
    // at all, and a sign. If "QTR_BTN2x" were read as 2, the executed list would grow to {2, 2}.
    for (const char* parameter : {"qtr_btn2", "QTR_BTN2x", "QTR_BTN", "", "QTR_BTN-2"}) {
        runMenuEntry(parameter);
    }
    EXPECT_EQ(kivocat::testctl::executed(), std::vector<int32_t>{2}) << "nothing more ran";
    // A repeated prefix does not spoil the number: both are passed over and the remaining "12" is
    // read.
    EXPECT_EQ(menuEntryNumber(mzComStringC("QTR_BTNQTR_BTN12")), 12);
}

// The failure is injected for the next ExecuteMenu, so it must be set before the entry runs.
// Calling executeMenuEntry directly leaves the button and the environment test out, and the
// message ends up in the listing window.
TEST_F(menuDispatchTest, aRefusalOfTheCatalogueIsShown) {
    kivocat::testctl::failNext(u"menu", u"ExecuteMenu", kivocat::testctl::injected(u"ExecuteMenu"));
    executeMenuEntry(0);
    EXPECT_NE(listing().find("Fehler in der Ausführung"), std::string::npos) << listing();
}

// The entries of an opened context menu as texts: "|" for a separator, else the button.
std::vector<std::string> contextMenu(const std::string& context) {
    // Opens the menu anew at each call, so a changed application module takes effect without any
    // other step.
    std::vector<std::string> shown;
    for (const auto& entry : nxstandin::host::configureContextMenu(context)) {
        shown.push_back(entry.separator ? "|" : entry.button);
    }
    return shown;
}

// The catalogue's block goes in front of the "Properties" entry that the menu already has. Entry 0
// is absent, as it is not in the context list. Under the assemblies application the count is again
// five: two separators, two entries and "Properties". A menu of another name is left as it was.
TEST_F(menuDispatchTest, theComponentMenuGainsTheContextEntriesBetweenSeparators) {
    nxstandin::testctl::setApplicationModule(UF_APP_MODELING);
    EXPECT_EQ(contextMenu("Assemblies.Component"),
              (std::vector<std::string>{"|", "QTR_BTN1", "QTR_BTN2", "|", "Properties"}));
    nxstandin::testctl::setApplicationModule(UF_APP_ASSEMBLIES);
    EXPECT_EQ(contextMenu("Assemblies.Component").size(), 5u);
    EXPECT_EQ(contextMenu("Drawing.Sheet"), std::vector<std::string>{"Properties"});
}

// Kept apart from menuDispatchTest because that fixture loads its own menu and starts the
// interface in SetUp, too early for a test that brings a different menu.
class emptyContextTest : public hostFixtureC {};

// The single entry is listed for "menu" and for no other list, so nothing falls between the
// separators. They are added regardless, which gives "|", "|" and then "Properties".
TEST_F(emptyContextTest, anEmptyContextListGivesTheTwoSeparatorsOnly) {
    testSupport::tempFolderC folder;
    ASSERT_TRUE(testSupport::writeFileBytes(folder.path() / "menu.kv3",
                                            "MENU(Name(\"M\") Toolbar(\"T\") ENTRY(Key(0) "
                                            "DisplayText(\"A\") Lists(\"menu\")))"));
    ASSERT_EQ(kivocat::testctl::loadMenu(folder.path() / "menu.kv3"), "");
    start();
    nxstandin::testctl::setApplicationModule(UF_APP_MODELING);
    EXPECT_EQ(contextMenu("Assemblies.Component"),
              (std::vector<std::string>{"|", "|", "Properties"}));
}

} // namespace
