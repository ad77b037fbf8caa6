// Tests of NX's own placement of a catalogue part: the refusals (outside the assemblies
// application, inside a catalogue component, a part that cannot be opened), the dialog road with
// its responses, the macro road finished by NX's state callback, every failure telling the place
// manager, and the catalogue buttons greyed out while a placement runs.

#include "placementFixture.h"

#include "placement/native/nativePlacement.h"

#include "vormlib/ugattributes.h"

#include "model/meta/metaObjStrC.h"

#include "nxstandin/HostHooks.h"
#include "nxstandin/Script.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/MenuBar/MenuBarManager.h"
#include "NXOpen/MenuBar/MenuButton.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "NXOpen/UI.h"

#include <string>
#include <vector>

namespace {

using namespace hostTest;

// The sensitivity of the button, -1 when NX has none.
int sensitivity(const std::string& button) {
    // The -1 keeps a button NX does not know apart from one whose value is 0.
    NXOpen::MenuBar::MenuButton* found =
        NXOpen::UI::GetUI()->MenuBarManager()->GetButtonFromName(NXOpen::NXString(button));
    return found != nullptr ? found->ButtonSensitivity() : -1;
}

// Number 3 is left out because it is never declared. Number 4 lies behind that gap and shows
// whether a change ran past it.
std::vector<int> catalogueButtons() {
    return {sensitivity("QTR_BTN0"), sensitivity("QTR_BTN1"), sensitivity("QTR_BTN2"),
            sensitivity("QTR_BTN4")};
}

class nativePlacementTest : public placementFixtureC {
protected:
    // The four buttons share one callback, as they are looked at here but not pressed. The part
    // file is made in advance because most tests place the same one.
    void SetUp() override {
        placementFixtureC::SetUp();
        for (const char* button : {"QTR_BTN0", "QTR_BTN1", "QTR_BTN2", "QTR_BTN4"}) {
            nxstandin::testctl::declareMenuButton(button, "callback_0");
        }
        m_part = makePartFile("bolt.prt");
    }
    // Empties m_errors first, so that a test looping over cases does not find the text of the case
    // before. The answer is 0 when the placement went ahead and 1 when it failed.
    uint32_t place(const std::string& partName, const m3dDocumentC& placed) {
        m_errors = mzComStringC();
        return nativePlacement(placed, comText(partName), m_errors);
    }
    uint32_t place() { return place(m_part, document()); }
    // Sets the switch alone. A test must also replace the show function or name a dialog file, or
    // the dialog cannot be shown.
    static void useDialog() {
        kivocat::testctl::setOption(u"vormnx", u"Placement", u"PL_UseSimplePlacementDialog",
                                    kivocat::variantC(std::u16string(u"1")));
    }
    // The option holds the path of a template file, not the macro text, so the text is written to
    // a file first.
    void useMacro(const std::string& macroText) {
        kivocat::testctl::setOption(u"vormnx", u"Interface", u"placementmacro",
                                    kivocat::variantC(kivocat::fromUtf8(writeTemplate(macroText))));
    }
    static kivocat::testctl::placeManagerStateS placeManager() {
        return kivocat::testctl::placeManagerState();
    }
    // Nothing of a placement is left: the dialog unlocked, the buttons usable, no callback.
    static void expectNothingLeft() {
        EXPECT_EQ(placeManager().lockDepth, 0);
        EXPECT_EQ(placeManager().unbalanced, 0);
        EXPECT_EQ(catalogueButtons(), (std::vector<int>{0, 0, 0, 0}));
        // Comes last on purpose: state 3 is what ends a placement begun by a macro, so firing it
        // earlier could release a forgotten lock and reset the buttons before they were checked.
        EXPECT_EQ(nxstandin::host::fireUiStateChange(3), 0) << "no state callback registered";
    }

    std::string m_part;
    mzComStringC m_errors;
};

// This refusal comes before the place manager is involved, so finished() stays empty. Failures
// after that point report a 0 to it instead.
TEST_F(nativePlacementTest, outsideTheAssembliesApplicationNothingIsPlaced) {
    nxstandin::testctl::setApplicationModule(UF_APP_MODELING);
    EXPECT_EQ(place(), 1u);
    EXPECT_EQ(m_errors.toUtf8(), "No placement possible outside of assembly mode.");
    EXPECT_TRUE(finished().empty());
    expectNothingLeft();
}

TEST_F(nativePlacementTest, aWorkPartInsideACatalogueComponentIsNotChanged) {
    // An identity with a MIDENT on the work part is what marks it as belonging to the catalogue.
    // The value has to be in the object before setKivoAttr writes it to the part.
    ugPartAttrC identity(1);
    metaObjStrC(identity.childByName("MIDENT"), 0).setString(mzComStringC("CAT-1"));
    setKivoAttr(NXOpen::Session::GetSession()->Parts()->BaseWork()->Tag(), identity);
    EXPECT_EQ(place(), 1u);
    EXPECT_EQ(m_errors.toUtf8(),
              "Die gewählten Komponenten gehören zu einer Katalogbaugruppe und dürfen nicht "
              "geändert werden.");
    EXPECT_TRUE(finished().empty());
    expectNothingLeft();
}

// The place manager is already waiting when the part is opened, so this failure has to tell it 0,
// unlike the two refusals above.
TEST_F(nativePlacementTest, aPartThatCannotBeOpenedTellsThePlaceManager) {
    const std::string missing = (m_setup.path() / "missing.prt").string();
    EXPECT_EQ(place(missing, document()), 1u);
    EXPECT_EQ(m_errors.toUtf8(), "'" + missing + "': Die Komponente konnte nicht eingefügt werden");
    EXPECT_EQ(finished(), std::vector<int32_t>{0});
    expectNothingLeft();
}

TEST_F(nativePlacementTest, theDialogsResponseDecidesWhatThePlaceManagerIsTold) {
    useDialog();
    struct shownS {
        std::string part;
        std::string referenceSet;
        bool flexible = false;
        int lockDepth = 0;
        std::vector<int> buttons;
    };
    struct caseS {
        int response;
        int32_t told;
    };
    // Responses 1 and 2 are passed on as 0, responses 3 and 0 as 1. The call itself answers 0 in
    // all four cases, so its return value does not tell how the dialog ended.
    const caseS cases[] = {{1, 0}, {2, 0}, {3, 1}, {0, 1}};
    for (const caseS& c : cases) {
        shownS shown;
        setPlaceDialogShow(
            [&](const mzComStringC& part, const mzComStringC& referenceSet, bool flexible) {
                // The lock and the buttons are read inside the show function because both are back
                // to normal by the time place() returns.
                shown = {part.toUtf8(), referenceSet.toUtf8(), flexible, placeManager().lockDepth,
                         catalogueButtons()};
                return c.response;
            });
        // The list keeps growing over the cases, so each round checks that exactly one entry was
        // added and looks at the last.
        const size_t before = finished().size();
        EXPECT_EQ(place(m_part, document("PART(NAME(\"p\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY("
                                         "\"CREATEFLEXIBLEASSEMBLIES\") VAL(\"1\")))))")),
                  0u)
            << c.response;
        ASSERT_EQ(finished().size(), before + 1);
        EXPECT_EQ(finished().back(), c.told) << c.response;
        EXPECT_EQ(shown.part, m_part);
        EXPECT_EQ(shown.referenceSet, "MODEL") << "a piece part: the document's default";
        EXPECT_TRUE(shown.flexible);
        EXPECT_EQ(shown.lockDepth, 1) << "locked while the dialog is up";
        EXPECT_EQ(shown.buttons, (std::vector<int>{1, 1, 1, 0})) << "QTR_BTN3 is missing";
        expectNothingLeft();
    }
}

TEST_F(nativePlacementTest, aDialogThatCannotBeShownFailsThePlacement) {
    useDialog(); // and no dialog file configured
    EXPECT_EQ(place(), 1u);
    EXPECT_EQ(m_errors.toUtf8(),
              "The NX placement dialog could not be shown for '" + m_part + "'.");
    EXPECT_EQ(finished(), std::vector<int32_t>{0});
    expectNothingLeft();
}

TEST_F(nativePlacementTest, theDialogRoadPlacesThroughNXsPlacementDialog) {
    useDialog();
    const std::string dialogFile = (m_setup.path() / "place.dlx").string();
    EXPECT_TRUE(testSupport::writeFileBytes(
        dialogFile, R"({"blocks": {"enum0": {"type": "Enumeration"}, "manip0": )"
                    R"({"type": "SpecifyOrientation"}}})"));
    kivocat::testctl::setOption(u"vormnx", u"Interface", u"placementdialog",
                                kivocat::variantC(kivocat::fromUtf8(dialogFile)));
    using step = nxstandin::script::blockStylerStepC;
    // Moves the manipulator to (0, 30, 0), applies, and then closes with response 2. The apply
    // already inserts the part, so the component stays although the place manager is told 0.
    nxstandin::script::blockStyler(
        {step::moveManipulator("manip0", {0, 30, 0}, {1, 0, 0}, {0, 1, 0}), step::apply(),
         step::respond(2)});
    EXPECT_EQ(place(), 0u) << m_errors.toUtf8();
    EXPECT_EQ(finished(), std::vector<int32_t>{0}) << "cancelled after the insertion";
    const std::vector<nxstandin::inspect::componentInfoC> components =
        nxstandin::inspect::components(NXOpen::Session::GetSession()->Parts()->BaseWork()->Tag());
    ASSERT_EQ(components.size(), 1u);
    EXPECT_EQ(components[0].file, m_part);
    // The transform is a 4 x 4 matrix stored row by row, so index 7 is row 1, column 3: the y part
    // of the origin, here 30.
    EXPECT_NEAR(components[0].transform[7], 30.0, 1e-9) << "at the manipulator's origin";
    expectNothingLeft();
}

TEST_F(nativePlacementTest, aPlayedMacroHoldsThePlacementUntilNXIsDone) {
    useMacro("place <<QTR_FILENAME>>");
    // A 0 means here that the macro was handed over, not that the part is placed. Lock, buttons
    // and state callback therefore stay in force after the return.
    EXPECT_EQ(place(), 0u) << m_errors.toUtf8();
    EXPECT_EQ(lastPlayedMacro(), "place " + m_part);
    EXPECT_TRUE(finished().empty()) << "the macro plays after the call";
    EXPECT_EQ(placeManager().lockDepth, 1);
    EXPECT_EQ(catalogueButtons(), (std::vector<int>{1, 1, 1, 0}));

    // The returned number shows that one callback is registered. States 1 and 2 reach it without
    // ending anything; state 3 reports 1 to the place manager, releases the lock and takes the
    // callback away, so that a later state finds none.
    EXPECT_EQ(nxstandin::host::fireUiStateChange(1), 1);
    EXPECT_EQ(nxstandin::host::fireUiStateChange(2), 1);
    EXPECT_EQ(placeManager().lockDepth, 1) << "one lock however many states pass";
    EXPECT_EQ(nxstandin::host::fireUiStateChange(3), 1);
    EXPECT_EQ(finished(), std::vector<int32_t>{1});
    expectNothingLeft();
}

TEST_F(nativePlacementTest, aFlexiblePlacementKeepsThePlacedPartsOwnComponentsWhereTheyAre) {
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    const std::string nut = makePartFile("nut.prt");
    NXOpen::BasePart* bolt = parts->FindObject(m_part);
    NXOpen::PartLoadStatus* status = nullptr;
    (void)bolt->ComponentAssembly()->AddComponent(nut, "", "NUT", {0, 0, 0}, {}, -1, &status);
    delete status;
    // Saves the nut into the part file, so that the bolt brings it along when it is placed below.
    delete bolt->Save(false, false);
    useMacro("place <<QTR_FILENAME>>");
    ASSERT_EQ(place(m_part, document("PART(NAME(\"p\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY("
                                     "\"CREATEFLEXIBLEASSEMBLIES\") VAL(\"1\")))))")),
              0u);
    // What the macro does in NX: the part placed into the work assembly.
    NXOpen::BasePart* assembly = parts->BaseWork();
    (void)assembly->ComponentAssembly()->AddComponent(m_part, "", "BOLT", {0, 0, 0}, {}, -1,
                                                      &status);
    delete status;
    // The override is made when the state callback finishes the placement, so the part has to be
    // in the assembly before state 3 is fired.
    EXPECT_EQ(nxstandin::host::fireUiStateChange(3), 1);
    bool nutKeptInPlace = false;
    for (const nxstandin::inspect::componentInfoC& component :
         nxstandin::inspect::components(assembly->Tag())) {
        // Looks through all components because the nut sits below the bolt and its place in the
        // list is not assumed.
        nutKeptInPlace = nutKeptInPlace || (component.name == "NUT" && component.positionOverride);
    }
    EXPECT_TRUE(nutKeptInPlace);
    EXPECT_EQ(finished(), std::vector<int32_t>{1});
    expectNothingLeft();
}

TEST_F(nativePlacementTest, everyFailedMacroTellsThePlaceManagerAndLeavesNoCallback) {
    const testSupport::tempFolderC emptyBase;
    struct caseS {
        const char* what;
        std::string partName;
        std::string playerBase;
        bool teamcenter;
        std::string expectedError;
    };
    // The file really exists, so the failure comes from the name and not from a part that cannot
    // be opened. Put into the macro unchecked, the break would turn "RUN other.prt" into a line of
    // its own.
    const std::string odd = makePartFile("bolt\nRUN other.prt");
    const caseS cases[] = {
        {"no macro player", m_part, emptyBase.path().string(), false,
         "was not found. Native placement aborted."},
        {"a line break in the name", odd, VORMNX_UGII_BASE_DIR, false,
         "<<QTR_FILENAME>> holds a control character"},
        {"a Teamcenter name that cannot be decoded", m_part, VORMNX_UGII_BASE_DIR, true,
         "cannot be decoded: the part is not placed."},
    };
    useMacro("place <<QTR_ITEM_NUMBER>> <<QTR_FILENAME>>");
    for (const caseS& c : cases) {
        // Both settings are written in every round, so nothing carries over: the second case has
        // the macro player again after the first pointed to an empty folder.
        nxstandin::testctl::setVariable("UGII_BASE_DIR", c.playerBase);
        nxstandin::testctl::setTeamcenterActive(c.teamcenter);
        const size_t before = finished().size();
        EXPECT_EQ(place(c.partName, document()), 1u) << c.what;
        EXPECT_NE(m_errors.toUtf8().find(c.expectedError), std::string::npos)
            << c.what << ": " << m_errors.toUtf8();
        // Each failure happens after the place manager was engaged, so each adds one 0 and leaves
        // neither a lock nor a callback. That no macro was played is checked once for all three
        // cases after the loop.
        ASSERT_EQ(finished().size(), before + 1) << c.what;
        EXPECT_EQ(finished().back(), 0) << c.what;
        expectNothingLeft();
    }
    EXPECT_TRUE(nxstandin::inspect::playedMacros().empty());
}

TEST_F(nativePlacementTest, theSimpleDialogSwitchWinsOverTheMacro) {
    useMacro("place");
    useDialog();
    // The replaced show function answers 3, which is passed on as 1. With the empty list of played
    // macros this shows that the result came from the dialog although a template is configured
    // too.
    setPlaceDialogShow([](const mzComStringC&, const mzComStringC&, bool) { return 3; });
    EXPECT_EQ(place(), 0u);
    EXPECT_TRUE(nxstandin::inspect::playedMacros().empty());
    EXPECT_EQ(finished(), std::vector<int32_t>{1});
}

// Counting starts at 0 and ends at the first name NX does not know. Buttons 0, 1 and 2 take the
// value, 3 is missing, and 4 keeps its 0, so catalogue buttons must be numbered without gaps to be
// reached.
TEST_F(nativePlacementTest, theButtonsCountUpToTheFirstMissingNumber) {
    setCatalogButtonsSensitivity(1);
    EXPECT_EQ(catalogueButtons(), (std::vector<int>{1, 1, 1, 0}));
    setCatalogButtonsSensitivity(0);
    EXPECT_EQ(catalogueButtons(), (std::vector<int>{0, 0, 0, 0}));
}

} // namespace
