// Tests of the application object's KV3 loading and component replacement: a cancelled dialog,
// a drawing built in the drafting application, a 3D model loaded by the plug-in's command the
// catalogue's export handler names, with NX's parts put back, a file that cannot be read, and the
// export mode switched around the stored selections.

#include "hostFixture.h"

#include "kivocat/Driver.h"
#include "nxstandin/Script.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace hostTest;
namespace driver = kivocat::driver;

class kv3LoadingTest : public hostFixtureC {
protected:
    void SetUp() override {
        hostFixtureC::SetUp();
        start();
    }
    std::string writeModel(const std::string& name, const std::string& text) {
        const std::filesystem::path path = m_setup.path() / name;
        EXPECT_TRUE(testSupport::writeFileBytes(path, text));
        return path.string();
    }
    static int32_t loadKV3() { return driver::appCall(u"loadKV3").result.i4(); }
    size_t linesWith(const std::string& part) const {
        size_t count = 0;
        for (const std::string& line : linesAt(5000)) {
            count += line.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    static std::vector<std::string> commandNames() {
        std::vector<std::string> names;
        for (const auto& entry : kivocat::testctl::commandLog()) {
            names.push_back(kivocat::toUtf8(entry.name));
        }
        return names;
    }
};

TEST_F(kv3LoadingTest, aCancelledDialogLoadsNothing) {
    EXPECT_EQ(loadKV3(), 0);
    EXPECT_EQ(commandNames().back(), "DisplayOpenFileDialog");
}

TEST_F(kv3LoadingTest, aDrawingIsBuiltInTheDraftingApplication) {
    (void)NXOpen::Session::GetSession()->Parts()->NewBaseDisplay(
        (m_setup.path() / "sheet.prt").string(), NXOpen::BasePart::UnitsMillimeters);
    const std::string file = writeModel(
        "plan.kv3", "DRAWING(NAME(\"P\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") "
                    "VAL(\"plan.drw\")))) DRAWINGITEMS(FIGURE(NAME(\"F\") "
                    "FIGURITEMS(LINE(POINT(0 0) POINT(1 0))))))");
    kivocat::testctl::scriptFileDialog({kivocat::fromUtf8(file)});
    nxstandin::script::screenPosition(1, {0, 0, 0});
    EXPECT_EQ(loadKV3(), 1) << "the 2D build's result";
    EXPECT_EQ(std::string(NXOpen::Session::GetSession()->ApplicationName().GetText()),
              "UG_APP_DRAFTING");
    const tag_t work = NXOpen::Session::GetSession()->Parts()->BaseWork()->Tag();
    EXPECT_EQ(nxstandin::inspect::drafting(work).sheets.size(), 1u);
}

TEST_F(kv3LoadingTest, aModelIsLoadedByThePluginsCommandsAndTheShownPartsStay) {
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    const std::string seed = (m_setup.path() / "seed.prt").string();
    NXOpen::BasePart* seedPart = parts->NewBase(seed, NXOpen::BasePart::UnitsMillimeters);
    NXOpen::PartSaveStatus* saved = seedPart->Save(false, false);
    if (saved != nullptr) {
        saved->Dispose();
    }
    parts->CloseAll(true);
    NXOpen::BasePart* shown = parts->NewBaseDisplay((m_setup.path() / "shown.prt").string(),
                                                    NXOpen::BasePart::UnitsMillimeters);
    const std::string pool = m_setup.path().string();
    const std::string file = writeModel(
        "part.kv3", "PART(NAME(\"p\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"POOLPATH\") VAL(\"" +
                        pool +
                        "\")) CREAOPTSET(KEY(\"FILENAME\") VAL(\"p.prt\")) "
                        "CREAOPTSET(KEY(\"TEMPLATENAME\") VAL(\"" +
                        seed + "\")))))");
    kivocat::testctl::scriptFileDialog({kivocat::fromUtf8(file)});
    const kivocat::testctl::callResultS loaded = driver::appCall(u"loadKV3");
    // The environment comes from "GetCadEnvironment", the command from the export handler
    // ("LoadKV3"), which builds the part and records it in the export history.
    ASSERT_EQ(loaded.status, 0u) << (loaded.error ? kivocat::toUtf8(loaded.error->description)
                                                  : std::string());
    EXPECT_EQ(loaded.result.i4(), 0);
    const std::vector<std::string> names = commandNames();
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(
        std::vector<std::string>(names.end() - 5, names.end()),
        (std::vector<std::string>{"DisplayOpenFileDialog", "GetPlaceManagerState", "GetExportMode",
                                  "GetExportHandler", "AddExportHistoryEntry"}));
    EXPECT_TRUE(std::filesystem::is_regular_file(m_setup.path() / "p.prt"));
    EXPECT_EQ(parts->BaseDisplay(), shown);
    EXPECT_EQ(parts->BaseWork(), shown);
}

TEST_F(kv3LoadingTest, aFileThatCannotBeReadIsNotHandedOn) {
    const std::string file = writeModel("broken.kv3", "PART(NAME(\"p\")");
    kivocat::testctl::scriptFileDialog({kivocat::fromUtf8(file)});
    EXPECT_EQ(loadKV3(), 0);
    EXPECT_EQ(commandNames().back(), "DisplayOpenFileDialog") << "no export handler asked";
    bool warned = false;
    for (const std::string& line : linesAt(5000)) {
        warned = warned || line.find("Failed to load '" + file + "'") != std::string::npos;
    }
    EXPECT_TRUE(warned);
}

// The last three commands run are the export mode 1, the stored selections and the mode 0.
void expectModeSwitchedAroundTheSelections() {
    const auto log = kivocat::testctl::commandLog();
    ASSERT_GE(log.size(), 3u);
    const std::vector<kivocat::testctl::commandLogEntryS> last(log.end() - 3, log.end());
    EXPECT_EQ(kivocat::toUtf8(last[0].name), "SetExportMode");
    EXPECT_EQ(last[0].parameters.at(0).second.i4(), 1);
    EXPECT_EQ(kivocat::toUtf8(last[1].name), "GetStoredSelections");
    EXPECT_EQ(kivocat::toUtf8(last[2].name), "SetExportMode");
    EXPECT_EQ(last[2].parameters.at(0).second.i4(), 0);
}

TEST_F(kv3LoadingTest, replacingWithoutSelectionsStillSwitchesTheExportMode) {
    EXPECT_EQ(driver::appCall(u"ReplaceAsmPart").result.i4(), 0);
    expectModeSwitchedAroundTheSelections();
    EXPECT_EQ(linesWith("Stored selections taken: 0"), 1u);
}

TEST_F(kv3LoadingTest, replacingTakesEveryStoredSelectionAndReleasesItAgain) {
    const int alive = kivocat::scriptObjectC::liveCount();
    {
        const kivocat::objectRefC first = kivocat::makeObject(u"storedSelection");
        const kivocat::objectRefC second = kivocat::makeObject(u"storedSelection");
        kivocat::testctl::storeSelections({kivocat::variantC(first),
                                           kivocat::variantC(std::u16string(u"no object")),
                                           kivocat::variantC(second)});
        EXPECT_EQ(driver::appCall(u"ReplaceAsmPart").result.i4(), 0);
        kivocat::testctl::storeSelections({});
    }
    expectModeSwitchedAroundTheSelections();
    EXPECT_EQ(linesWith("Stored selections taken: 2"), 1u) << "the text is no selection";
    EXPECT_EQ(journalLinesWith("storedSelection.").size(), 0u) << "nothing asked of them";
    EXPECT_EQ(kivocat::scriptObjectC::liveCount(), alive) << "every selection released";
}

} // namespace
