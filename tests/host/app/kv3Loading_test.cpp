// Tests of the application object's KV3 loading and component replacement: a cancelled dialog,
// a drawing and a figure built in the drafting application, a 3D model loaded by the plug-in's
// command the catalogue's export handler names, with NX's parts put back (none when none were
// shown), a running placement ended first, a file that cannot be read, and the export mode
// switched around the stored selections.

#include "hostFixture.h"

#include "kivocat/Driver.h"
#include "nxstandin/Script.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace hostTest;
namespace driver = kivocat::driver;

// The base fixture supplies the setup folder and the log readers. This class adds a started host,
// so a test can go straight to driver::appCall, and helpers that write the models and read back
// which commands ran.
class kv3LoadingTest : public hostFixtureC {
protected:
    void SetUp() override {
        // An override replaces the base class's SetUp, so it has to be called here by name, and
        // before start().
        hostFixtureC::SetUp();
        start();
    }
    // The path comes back as the same text that is later scripted as the dialog's answer, so a
    // test can also search for it in a logged message. A failed write is reported but does not
    // stop the test, and the path is returned all the same.
    std::string writeModel(const std::string& name, const std::string& text) {
        const std::filesystem::path path = m_setup.path() / name;
        EXPECT_TRUE(testSupport::writeFileBytes(path, text));
        return path.string();
    }
    // Reads the result without looking at the call's status. Tests in which a failed call must be
    // told from a result of 0 use driver::appCall themselves and check the status first.
    static int32_t loadKV3() { return driver::appCall(u"loadKV3").result.i4(); }
    // Counts lines, not occurrences: a line that holds the text twice still counts once.
    size_t linesWith(const std::string& part) const {
        size_t count = 0;
        for (const std::string& line : linesAt(5000)) {
            count += line.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    // A PART model built from a seed part of its own into the setup folder as p.prt; NX holds
    // no part afterwards.
    std::string writeSeededModel() {
        NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
        // The seed is saved as a file of its own because the model names its template by path, and
        // the part in memory is closed before the load.
        const std::string seed = (m_setup.path() / "seed.prt").string();
        NXOpen::BasePart* seedPart = parts->NewBase(seed, NXOpen::BasePart::UnitsMillimeters);
        NXOpen::PartSaveStatus* saved = seedPart->Save(false, false);
        if (saved != nullptr) {
            saved->Dispose();
        }
        // Leaves neither a display nor a work part, and seedPart must not be used any more; only
        // the path text goes on into the model. A test that wants a part shown during the load has
        // to create it after this helper, or it would be closed here.
        parts->CloseAll(true);
        const std::string pool = m_setup.path().string();
        // POOLPATH and FILENAME together give the place of the built part, p.prt in the setup
        // folder, which the tests look for on disk. TEMPLATENAME holds the seed's full path.
        return writeModel("part.kv3",
                          "PART(NAME(\"p\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"POOLPATH\") "
                          "VAL(\"" +
                              pool +
                              "\")) CREAOPTSET(KEY(\"FILENAME\") VAL(\"p.prt\")) "
                              "CREAOPTSET(KEY(\"TEMPLATENAME\") VAL(\"" +
                              seed + "\")))))");
    }
    // Keeps the order in which the commands were logged, so back() is the last command run. Tests
    // compare the end of the list or search it, which leaves room for commands logged earlier.
    static std::vector<std::string> commandNames() {
        std::vector<std::string> names;
        for (const auto& entry : kivocat::testctl::commandLog()) {
            names.push_back(kivocat::toUtf8(entry.name));
        }
        return names;
    }
};

TEST_F(kv3LoadingTest, aCancelledDialogLoadsNothing) {
    // No answer is scripted for the file dialog, which stands for the user cancelling it. The
    // dialog being the last command in the log shows that nothing was run after it.
    EXPECT_EQ(loadKV3(), 0);
    EXPECT_EQ(commandNames().back(), "DisplayOpenFileDialog");
}

TEST_F(kv3LoadingTest, aDrawingIsBuiltInTheDraftingApplication) {
    (void)NXOpen::Session::GetSession()->Parts()->NewBaseDisplay(
        (m_setup.path() / "sheet.prt").string(), NXOpen::BasePart::UnitsMillimeters);
    // One figure with a single line from (0, 0) to (1, 0) is enough for the build to have
    // something to draw.
    const std::string file = writeModel(
        "plan.kv3", "DRAWING(NAME(\"P\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") "
                    "VAL(\"plan.drw\")))) DRAWINGITEMS(FIGURE(NAME(\"F\") "
                    "FIGURITEMS(LINE(POINT(0 0) POINT(1 0))))))");
    // The dialog's answer and the screen position are both scripted ahead of the call, since
    // loadKV3 runs from the dialog to the finished drawing without coming back to the test.
    kivocat::testctl::scriptFileDialog({kivocat::fromUtf8(file)});
    nxstandin::script::screenPosition(1, {0, 0, 0});
    // The 2D road answers 1 here, while a 3D load answers 0, and so do a cancelled dialog and an
    // unreadable file. A 0 alone therefore does not prove a 3D load, and those tests also look at
    // the status, the command log or the built file.
    EXPECT_EQ(loadKV3(), 1) << "the 2D build's result";
    EXPECT_EQ(std::string(NXOpen::Session::GetSession()->ApplicationName().GetText()),
              "UG_APP_DRAFTING");
    // The work part is asked for after the load, so the sheet is looked for in the part NX is
    // working on once the build is done.
    const tag_t work = NXOpen::Session::GetSession()->Parts()->BaseWork()->Tag();
    EXPECT_EQ(nxstandin::inspect::drafting(work).sheets.size(), 1u);
}

TEST_F(kv3LoadingTest, aModelIsLoadedByThePluginsCommandsAndTheShownPartsStay) {
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    const std::string file = writeSeededModel();
    // Created after writeSeededModel, which closes all parts. It is the display and work part at
    // the moment of the load, and both must be the same object again afterwards.
    NXOpen::BasePart* shown = parts->NewBaseDisplay((m_setup.path() / "shown.prt").string(),
                                                    NXOpen::BasePart::UnitsMillimeters);
    kivocat::testctl::scriptFileDialog({kivocat::fromUtf8(file)});
    const kivocat::testctl::callResultS loaded = driver::appCall(u"loadKV3");
    // The environment comes from "GetCadEnvironment", the command from the export handler
    // ("LoadKV3"), which builds the part and records it in the export history.
    ASSERT_EQ(loaded.status, 0u) << (loaded.error ? kivocat::toUtf8(loaded.error->description)
                                                  : std::string());
    // The 3D road's normal answer; the status checked above is what tells it from a failed call.
    EXPECT_EQ(loaded.result.i4(), 0);
    const std::vector<std::string> names = commandNames();
    // Guards the step back by five from the end of the list below, which would be undefined on a
    // shorter one.
    ASSERT_GE(names.size(), 5u);
    // The whole sequence is compared, so an extra command between these five fails the test as
    // much as a missing one. The place manager's state is asked right after the file is chosen,
    // before the model goes to the export handler.
    EXPECT_EQ(
        std::vector<std::string>(names.end() - 5, names.end()),
        (std::vector<std::string>{"DisplayOpenFileDialog", "GetPlaceManagerState", "GetExportMode",
                                  "GetExportHandler", "AddExportHistoryEntry"}));
    EXPECT_TRUE(std::filesystem::is_regular_file(m_setup.path() / "p.prt"));
    // Compares pointers, so another part of the same name would not pass.
    EXPECT_EQ(parts->BaseDisplay(), shown);
    EXPECT_EQ(parts->BaseWork(), shown);
}

// Both 2D roots take the 2D road: built in the drafting application, the build's result
// answered, no export handler asked.
TEST_F(kv3LoadingTest, aFigureAndADrawingAreBothBuiltAs2d) {
    // The label names the case in messages and also serves as the stem of its part and model
    // files, so the two cases do not share files.
    struct caseS {
        const char* label;
        const char* text;
    };
    const caseS cases[] = {
        {"DRAWING", "DRAWING(NAME(\"P\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") "
                    "VAL(\"plan.drw\")))) DRAWINGITEMS(FIGURE(NAME(\"F\") "
                    "FIGURITEMS(LINE(POINT(0 0) POINT(1 0))))))"},
        {"FIGURE", "FIGURE(NAME(\"F\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") "
                   "VAL(\"figure.drw\")))) FIGURITEMS(LINE(POINT(0 0) POINT(1 0))))"},
    };
    for (const caseS& c : cases) {
        // The first case leaves NX in the drafting application. Without a fresh session the
        // application check of the second case could pass without the load having switched
        // anything.
        nxstandin::testctl::resetSession();
        (void)NXOpen::Session::GetSession()->Parts()->NewBaseDisplay(
            (m_setup.path() / (std::string(c.label) + ".prt")).string(),
            NXOpen::BasePart::UnitsMillimeters);
        const std::string file = writeModel(std::string(c.label) + ".kv3", c.text);
        kivocat::testctl::scriptFileDialog({kivocat::fromUtf8(file)});
        nxstandin::script::screenPosition(1, {0, 0, 0});
        EXPECT_EQ(loadKV3(), 1) << c.label << ": the 2D build's result";
        EXPECT_EQ(std::string(NXOpen::Session::GetSession()->ApplicationName().GetText()),
                  "UG_APP_DRAFTING")
            << c.label;
        const std::vector<std::string> names = commandNames();
        // Counts over the whole log instead of its end, so a handler asked at any point fails the
        // case.
        EXPECT_EQ(std::count(names.begin(), names.end(), "GetExportHandler"), 0) << c.label;
    }
}

// With no display and no work part before a 3D load there is nothing to put back: the load
// answers as always and NX shows what the load command left.
TEST_F(kv3LoadingTest, withoutShownPartsBeforeA3dLoadNothingIsPutBack) {
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    const std::string file = writeSeededModel();
    // Checks the starting state the test depends on; with a part still shown, the load would take
    // the road that puts parts back.
    ASSERT_EQ(parts->BaseDisplay(), nullptr);
    ASSERT_EQ(parts->BaseWork(), nullptr);
    kivocat::testctl::scriptFileDialog({kivocat::fromUtf8(file)});
    const kivocat::testctl::callResultS loaded = driver::appCall(u"loadKV3");
    ASSERT_EQ(loaded.status, 0u) << (loaded.error ? kivocat::toUtf8(loaded.error->description)
                                                  : std::string());
    EXPECT_EQ(loaded.result.i4(), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(m_setup.path() / "p.prt"));
    ASSERT_NE(parts->BaseDisplay(), nullptr) << "the built part stays shown";
    // Only the file name is compared, not the folder. The assertion above keeps a null display
    // part from being dereferenced here.
    EXPECT_EQ(std::filesystem::path(parts->BaseDisplay()->FullPath().GetText()).filename(),
              "p.prt");
}

// A placement running in the place-manager dialog is ended (the dialog closed) before the file
// is loaded.
TEST_F(kv3LoadingTest, anOpenPlaceManagerIsEndedBeforeLoading) {
    const std::string file = writeSeededModel();
    // Opens the placement before the load, so that the load finds the place manager's dialog open
    // and has something to end.
    driver::openPlacement({});
    kivocat::testctl::scriptFileDialog({kivocat::fromUtf8(file)});
    const kivocat::testctl::callResultS loaded = driver::appCall(u"loadKV3");
    ASSERT_EQ(loaded.status, 0u) << (loaded.error ? kivocat::toUtf8(loaded.error->description)
                                                  : std::string());
    const std::vector<std::string> names = commandNames();
    const auto closed = std::find(names.begin(), names.end(), "ClosePlaceManagerDialog");
    ASSERT_NE(closed, names.end()) << "the placement was not ended";
    // Positions in the list follow the order of running, so comparing the two iterators compares
    // which command came first.
    const auto handler = std::find(names.begin(), names.end(), "GetExportHandler");
    EXPECT_LT(closed, handler) << "ended before the model is handed on";
    EXPECT_FALSE(kivocat::testctl::placeManagerState().open) << "the dialog is closed";
    // Exactly one close: ending the placement must not close the dialog a second time.
    EXPECT_EQ(kivocat::testctl::placeManagerState().closedCalls, 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(m_setup.path() / "p.prt"));
}

TEST_F(kv3LoadingTest, aFileThatCannotBeReadIsNotHandedOn) {
    // The text lacks its last closing parenthesis: two are opened and one is closed, so the PART
    // never ends.
    const std::string file = writeModel("broken.kv3", "PART(NAME(\"p\")");
    kivocat::testctl::scriptFileDialog({kivocat::fromUtf8(file)});
    EXPECT_EQ(loadKV3(), 0);
    EXPECT_EQ(commandNames().back(), "DisplayOpenFileDialog") << "no export handler asked";
    bool warned = false;
    for (const std::string& line : linesAt(5000)) {
        // The message has to name the file in single quotes, exactly as the dialog returned it.
        warned = warned || line.find("Failed to load '" + file + "'") != std::string::npos;
    }
    EXPECT_TRUE(warned);
}

// The last three commands run are the export mode 1, the stored selections and the mode 0.
void expectModeSwitchedAroundTheSelections() {
    const auto log = kivocat::testctl::commandLog();
    // An ASSERT leaves only this helper, not the calling test, but it keeps the step back by three
    // from the end valid.
    ASSERT_GE(log.size(), 3u);
    const std::vector<kivocat::testctl::commandLogEntryS> last(log.end() - 3, log.end());
    EXPECT_EQ(kivocat::toUtf8(last[0].name), "SetExportMode");
    EXPECT_EQ(last[0].parameters.at(0).second.i4(), 1);
    EXPECT_EQ(kivocat::toUtf8(last[1].name), "GetStoredSelections");
    EXPECT_EQ(kivocat::toUtf8(last[2].name), "SetExportMode");
    EXPECT_EQ(last[2].parameters.at(0).second.i4(), 0);
}

// The mode goes to 1 and back to 0 even with nothing stored, so the switch does not depend on the
// number of selections.
TEST_F(kv3LoadingTest, replacingWithoutSelectionsStillSwitchesTheExportMode) {
    EXPECT_EQ(driver::appCall(u"ReplaceAsmPart").result.i4(), 0);
    expectModeSwitchedAroundTheSelections();
    EXPECT_EQ(linesWith("Stored selections taken: 0"), 1u);
}

TEST_F(kv3LoadingTest, replacingTakesEveryStoredSelectionAndReleasesItAgain) {
    // Taken before the test makes its own objects, so the final count must come back to this
    // number.
    const int alive = kivocat::scriptObjectC::liveCount();
    {
        const kivocat::objectRefC first = kivocat::makeObject(u"storedSelection");
        const kivocat::objectRefC second = kivocat::makeObject(u"storedSelection");
        // Three entries are stored but only two are objects. The text in the middle has to be
        // passed over without ending the walk, as the second object comes after it.
        kivocat::testctl::storeSelections({kivocat::variantC(first),
                                           kivocat::variantC(std::u16string(u"no object")),
                                           kivocat::variantC(second)});
        EXPECT_EQ(driver::appCall(u"ReplaceAsmPart").result.i4(), 0);
        // Empties the store, and the end of the block drops the test's own references. Whatever is
        // still alive after that is held by the application object.
        kivocat::testctl::storeSelections({});
    }
    expectModeSwitchedAroundTheSelections();
    EXPECT_EQ(linesWith("Stored selections taken: 2"), 1u) << "the text is no selection";
    // A call on one of the objects would leave a journal line starting with its name and a dot.
    EXPECT_EQ(journalLinesWith("storedSelection.").size(), 0u) << "nothing asked of them";
    EXPECT_EQ(kivocat::scriptObjectC::liveCount(), alive) << "every selection released";
}

} // namespace
