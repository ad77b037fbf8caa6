// FOEFEAT: a part file carried in the model (a 10 x 10 x 10 block with a through hole of
// diameter 4) written into a folder of the run under the temporary folder, opened and its body
// copied into the part being built (a body seen through a component where the component places
// it); under Teamcenter a STEP file of it imported and the imported
// part's body copied the same way; file names that would leave the folder, the STEP translator
// check, and the clean-up of folder and source part when the load fails.
#include "featureCommandsFixture.h"

#include "buildercommon/errorC.h"

#include "link/resourceText.h"

#include "model/features/m3dFeatForeignC.h"
#include "model/meta/metaObjectC.h"

#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/DexManager.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "uf_part.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "metaTestSupport.h"

using namespace featureTest;

namespace {

namespace fs = std::filesystem;

const double kHoledCube = 1000.0 - 40.0 * kPi;

std::string foreign(const std::string& fileName, const std::string& format) {
    return "FOEFEAT(FEATINFO(FILENAME(\"" + fileName + "\") FMTNAME(\"" + format +
           "\")) FEATDATA())";
}

class foreignFeatureTest : public featureCommandsTestC {
protected:
    void SetUp() override {
        featureCommandsTestC::SetUp();
        m_temp = fs::path(file("temp"));
        fs::create_directories(m_temp);
        const char* old = std::getenv("TEMP");
        m_oldTemp = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("TEMP", m_temp.string().c_str(), 1);
        m_source = makeSourcePart();
    }
    void TearDown() override {
        if (m_oldTemp.has_value()) {
            ::setenv("TEMP", m_oldTemp->c_str(), 1);
        } else {
            ::unsetenv("TEMP");
        }
        featureCommandsTestC::TearDown();
    }

    // The holed cube built in a part of its own, saved and closed; answers its file.
    std::string makeSourcePart() {
        freshPart("source.prt");
        build(
            "PART(NAME(\"S\") ITEMS(SKETCH(NAME(\"sb\") " + placementAt(0, 0, 0) + " " +
            rectangleLoop(0, 0, 10, 10) +
            ") BASE(NAME(\"cube\") TYP(EXTRUDE) USED(\"sb\") PARAM(10 0 0)) SKETCH(NAME(\"sh\") " +
            placementAt(0, 0, 10) + " " + circleLoop(5, 5, 2) +
            ") CUT(NAME(\"hole\") TYP(EXTRUDE) USED(\"sh\") PARAM(10 1 0))))");
        EXPECT_NEAR(totalVolume(), kHoledCube, 1e-6);
        auto* source = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(current()));
        const std::string path = file("source.prt");
        source->Save(false, false)->Dispose();
        source->Close(true, true);
        freshPart("target.prt");
        return path;
    }

    // A STEP file of the source part, written by NX's STEP export.
    std::string sourceAsStep() {
        NXOpen::PartLoadStatus* status = nullptr;
        NXOpen::BasePart* source =
            NXOpen::Session::GetSession()->Parts()->OpenBase(m_source.c_str(), &status);
        if (status != nullptr) {
            status->Dispose();
        }
        const std::string step = file("source.stp");
        NXOpen::StepCreator* creator =
            NXOpen::Session::GetSession()->DexManager()->CreateStepCreator();
        creator->SetExportFrom(NXOpen::StepCreator::ExportFromOptionExistingPart);
        creator->SetInputFile(source->FullPath());
        creator->SetOutputFile(step);
        creator->ObjectTypes()->SetSolids(true);
        creator->Commit();
        creator->Destroy();
        source->Close(true, true);
        return step;
    }

    // A part holding the source part as a component at (50, 0, 0), saved and closed; answers its
    // file. The part file names its component relative to its own folder, which lies as deep
    // below the test's folder as the command's folder will, so the copy there finds it too.
    std::string sourceAsComponent() {
        fs::create_directories(file("made/here"));
        freshPart("made/here/holder.prt");
        auto* holder = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(current()));
        NXOpen::PartLoadStatus* status = nullptr;
        EXPECT_NE(holder->ComponentAssembly()->AddComponent(m_source, "", "CUBE", {50, 0, 0},
                                                            NXOpen::Matrix3x3{}, -1, &status),
                  nullptr);
        delete status;
        holder->Save(false, false)->Dispose();
        holder->Close(true, true);
        freshPart("target2.prt");
        return file("made/here/holder.prt");
    }

    // Teamcenter on, with a STEP translator folder for the import.
    void underTeamcenter() {
        nxstandin::testctl::setTeamcenterActive(true);
        fs::create_directories(file("step214"));
        nxstandin::testctl::setVariable("STEP214UG_DIR", file("step214"));
    }

    // The FOEFEAT part with the source file (or another payload) as its payload.
    void prepareForeign(const std::string& fileName, const std::string& format = "PRT",
                        const std::string& payload = "") {
        // The name is set after parsing, so that any text (backslashes too) reaches the node.
        preparePart(partNamed("T", foreign("placeholder", format)));
        const metaObjectC items(itemsNode(), 0);
        m3dFeatForeignC node(items.childAtPosition(0), 0);
        ASSERT_TRUE(
            node.setForeignFile(metaTestSupport::text(format), metaTestSupport::text(""),
                                metaTestSupport::text(payload.empty() ? m_source : payload)));
        m3dFeatForeignInfoC info = node.getForeignInfo();
        info.setFileName(metaTestSupport::text(fileName));
    }

    // What the temporary folder holds now.
    std::vector<fs::path> tempContents() const {
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_temp)) {
            found.push_back(entry.path());
        }
        return found;
    }

    static bool isLoaded(const std::string& leaf) {
        for (NXOpen::BasePart* part : *NXOpen::Session::GetSession()->Parts()) {
            if (fs::path(part->FullPath().GetText()).filename() == leaf) {
                return true;
            }
        }
        return false;
    }

    fs::path m_temp;
    std::optional<std::string> m_oldTemp;
    std::string m_source;
};

TEST_F(foreignFeatureTest, thePayloadsBodyIsCopiedAndNothingIsLeftBehind) {
    prepareForeign("cube.prt");
    runItems();
    ASSERT_EQ(bodies().size(), 1U);
    EXPECT_NEAR(totalVolume(), kHoledCube, 1e-6) << "the hole comes with the cube";
    EXPECT_FALSE(isLoaded("cube.prt")) << "the source part is closed";
    EXPECT_EQ(UF_PART_ask_display_part(), current()) << "the display part is as before";
    EXPECT_TRUE(tempContents().empty()) << "no folder of the run remains";
}

TEST_F(foreignFeatureTest, aBodyInAComponentLandsWhereTheComponentPlacesIt) {
    const std::string holder = sourceAsComponent();
    // NX cycles the body occurrences of a loaded assembly with its own bodies.
    nxstandin::testctl::cycleSolidOccurrences(true);
    prepareForeign("holder.prt", "PRT", holder);
    runItems();
    const std::vector<nxstandin::inspect::bodyInfoC> found = bodies();
    ASSERT_EQ(found.size(), 1U);
    EXPECT_NEAR(found[0].volume, kHoledCube, 1e-6);
    const std::array<double, 6> expected = {50, 0, 0, 60, 10, 10};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(found[0].box[i], expected[i], 1e-6) << "box value " << i;
    }
    EXPECT_FALSE(isLoaded("holder.prt"));
    EXPECT_FALSE(isLoaded("source.prt")) << "the component's part goes with it";
    EXPECT_TRUE(tempContents().empty());
}

TEST_F(foreignFeatureTest, underTeamcenterTheImportedPartsBodyIsCopied) {
    const std::string step = sourceAsStep();
    underTeamcenter();
    prepareForeign("cube.stp", "stp", step);
    runItems();
    ASSERT_EQ(bodies().size(), 1U) << "the geometry is not lost under Teamcenter";
    EXPECT_NEAR(totalVolume(), kHoledCube, 1e-6 * kHoledCube);
    EXPECT_FALSE(isLoaded("cube.stp.prt")) << "the imported part is closed";
    EXPECT_EQ(UF_PART_ask_display_part(), current()) << "the display part is as before";
    EXPECT_TRUE(tempContents().empty()) << "the import's part goes with the run's folder";
}

TEST_F(foreignFeatureTest, underTeamcenterAFileNxDoesNotImportEndsTheBuild) {
    underTeamcenter();
    prepareForeign("cube.prt");
    try {
        runItems();
        FAIL() << "no error";
    } catch (const errorC& error) {
        EXPECT_NE(error.message().toUtf8().find("cube.prt' could not be imported"),
                  std::string::npos)
            << error.message().toUtf8();
    }
    EXPECT_TRUE(bodies().empty());
    EXPECT_TRUE(tempContents().empty());
}

TEST_F(foreignFeatureTest, fileNamesThatAreNoPlainNamesAreRefused) {
    for (const char* name : {"../evil.prt", "a/b.prt", "..\\evil.prt", "c:evil.prt", ".."}) {
        SCOPED_TRACE(name);
        prepareForeign(name);
        try {
            runItems();
            FAIL() << "no error";
        } catch (const errorC& error) {
            EXPECT_NE(error.message().toUtf8().find(std::string("'") + name + "'"),
                      std::string::npos)
                << error.message().toUtf8();
        }
        EXPECT_TRUE(tempContents().empty());
        EXPECT_FALSE(fs::exists(m_temp.parent_path() / "evil.prt"));
        EXPECT_TRUE(bodies().empty());
    }
}

TEST_F(foreignFeatureTest, anEmptyFileNameGivesTheCataloguesMessage) {
    prepareForeign("");
    try {
        runItems();
        FAIL() << "no error";
    } catch (const errorC& error) {
        EXPECT_EQ(
            error.message().toUtf8(),
            KivoCadComm::translateResourceText(metaTestSupport::text("Msg_offline_005")).toUtf8());
    }
    EXPECT_TRUE(tempContents().empty());
}

TEST_F(foreignFeatureTest, aStepFileNeedsTheStepTranslatorFolder) {
    nxstandin::testctl::setVariable("STEP214UG_DIR", file("nowhere"));
    prepareForeign("cube.stp", "stp");
    try {
        runItems();
        FAIL() << "no error";
    } catch (const errorC& error) {
        EXPECT_NE(error.message().toUtf8().find(
                      "The STEP214 directory " + file("nowhere") +
                      " does not exist. Please install the optional TRANSLATOR feature."),
                  std::string::npos)
            << error.message().toUtf8();
    }
    EXPECT_TRUE(tempContents().empty());
}

TEST_F(foreignFeatureTest, aFailedLoadLeavesNothingBehindAndTheNextRunSucceeds) {
    prepareForeign("cube.prt");
    nxstandin::testctl::failNext("PartCollection::OpenBase", 1020006);
    try {
        runItems();
        FAIL() << "no error";
    } catch (const errorC& error) {
        EXPECT_NE(error.message().toUtf8().find("cube.prt"), std::string::npos)
            << error.message().toUtf8();
    }
    EXPECT_TRUE(tempContents().empty()) << "the folder goes also when the command throws";
    EXPECT_FALSE(isLoaded("cube.prt"));
    EXPECT_TRUE(bodies().empty());

    prepareForeign("cube.prt");
    runItems();
    EXPECT_NEAR(totalVolume(), kHoledCube, 1e-6) << "a second FOEFEAT of the session runs";
    EXPECT_TRUE(tempContents().empty());
}

} // namespace
