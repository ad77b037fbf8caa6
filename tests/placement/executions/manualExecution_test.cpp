// The manual strategy's execution as the place-manager dialog runs it: which part file it hands
// to NX's own placement for each combination of Teamcenter, document file and representation
// name, and a whole manual placement through NX's placement dialog.

#include "placement/nxPlacementManager.h"

#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "nxstandin/Script.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_defs.h"

#include <string>
#include <vector>

#include "kivocat/Driver.h"
#include "kivocat/StoreControl.h"
#include "kivocat/TestControl.h"
#include "placementFixture.h"
#include "testSupport.h"

namespace placementTest {
namespace {

namespace testctl = kivocat::testctl;
namespace driver = kivocat::driver;

class manualExecutionTest : public placementFixtureC {
protected:
    void SetUp() override {
        placementFixtureC::SetUp();
        ASSERT_TRUE(nxPlacementManager::InitInstance());
        nxstandin::testctl::setApplicationModule(UF_APP_ASSEMBLIES);
        m_assembly = NXOpen::Session::GetSession()->Parts()->NewBaseDisplay(
            m_folder.file("asm.prt").string(), NXOpen::BasePart::UnitsMillimeters);
        m_tree = testctl::treeFromText(u"PART(NAME(\"bolt\"))");
        ASSERT_NE(m_tree, 0U);
    }
    void TearDown() override {
        testctl::releaseTree(m_tree);
        placementFixtureC::TearDown();
    }
    // Execute of the manual strategy on the placed document: its errors text.
    std::string execute(const std::string& documentFile, const std::string& representation) {
        driver::openPlacement(
            {{u"MetaDocument", driver::metaDocument(m_tree)},
             {u"CadDocumentFileName", kivocat::variantC(kivocat::fromUtf8(documentFile))},
             {u"CadModelRepresentationName",
              kivocat::variantC(kivocat::fromUtf8(representation))}});
        const kivocat::objectRefC placement = driver::makePlacement(u"p", u"Manual", {});
        const testctl::callResultS result =
            testctl::call(driver::strategies()[0].strategy, u"Execute", {placement});
        EXPECT_EQ(result.status, 0U);
        std::u16string errors;
        (void)result.result.toText(&errors);
        return kivocat::toUtf8(errors);
    }
    static std::string placedPartFileName() {
        return utf8(nxPlacementManager::Instance()->m_placedPartFileName);
    }

    testSupport::tempFolderC m_folder;
    NXOpen::BasePart* m_assembly = nullptr;
    uint64_t m_tree = 0;
};

TEST_F(manualExecutionTest, thePartFileHandedToNXsPlacement) {
    const std::string folder = m_folder.path().string();
    const std::string bolt = folder + "/bolt.prt";
    struct caseS {
        const char* what;
        bool teamcenter;
        std::string documentFile;
        std::string representation;
        std::string expected;
    };
    const caseS cases[] = {
        {"Teamcenter: the database form as it is", true, "@DB/0000101/A", "light", "@DB/0000101/A"},
        {"another representation: its part file beside", false, bolt, "light",
         folder + "/light.prt"},
        {"the representation is the file", false, bolt, bolt, bolt},
        {"no representation", false, bolt, "", bolt},
    };
    for (const caseS& c : cases) {
        nxstandin::testctl::setTeamcenterActive(c.teamcenter);
        const size_t before = testctl::placeManagerState().finished.size();
        EXPECT_EQ(execute(c.documentFile, c.representation),
                  "'" + c.expected + "': [Msg_placement_025]")
            << c.what << ": the name NX's placement could not open";
        EXPECT_EQ(placedPartFileName(), c.expected) << c.what;
        const std::vector<int32_t> finished = testctl::placeManagerState().finished;
        ASSERT_EQ(finished.size(), before + 1) << c.what;
        EXPECT_EQ(finished.back(), 0) << c.what;
    }
}

TEST_F(manualExecutionTest, aManualPlacementThroughNXsPlacementDialog) {
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    NXOpen::BasePart* bolt =
        parts->NewBase(m_folder.file("bolt.prt").string(), NXOpen::BasePart::UnitsMillimeters);
    delete bolt->Save(false, false);
    testctl::setOption(u"vormnx", u"Placement", u"PL_UseSimplePlacementDialog",
                       kivocat::variantC(std::u16string(u"1")));
    testctl::setOption(u"vormnx", u"Interface", u"placementdialog",
                       kivocat::variantC(kivocat::fromUtf8(std::string(VORMNX_PLACE_DIALOG_DIR) +
                                                           "/placementdialog.dlx")));
    using manualStep = nxstandin::script::blockStylerStepC;
    nxstandin::script::blockStyler(
        {manualStep::moveManipulator("manip0", {5, 0, 0}, {1, 0, 0}, {0, 1, 0}),
         manualStep::apply(), manualStep::respond(3)});
    EXPECT_EQ(execute(bolt->FullPath().str(), "bolt"), "");
    EXPECT_EQ(testctl::placeManagerState().finished, std::vector<int32_t>{1});
    EXPECT_EQ(testctl::placeManagerState().lockDepth, 0);
    const std::vector<nxstandin::inspect::componentInfoC> components =
        nxstandin::inspect::components(m_assembly->Tag());
    ASSERT_EQ(components.size(), 1u);
    EXPECT_EQ(components[0].file, bolt->FullPath().str());
}

} // namespace
} // namespace placementTest
