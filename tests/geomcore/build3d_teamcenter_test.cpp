// Tests of the 3D build driver under Teamcenter: a part new to the vault is checked in with the
// work part, one the vault had already is not, and with TC_useItemAltRep the alternate
// representation of the part built last is written back into the creation options. The documents
// carry a keyword no command takes, so the driver runs alone.

#include "geomcore/build3d.h"

#include "buildercommon/readCreationOptions.h"

#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include "build3dFixture.h"
#include "metaTestSupport.h"

namespace {

using namespace build3dTest;
namespace nxTestctl = nxstandin::testctl;
namespace nxInspect = nxstandin::inspect;

using metaTestSupport::text;

class build3dTeamcenter : public build3dTestC {
protected:
    void SetUp() override {
        build3dTestC::SetUp();
        nxTestctl::setTeamcenterActive(true);
        // 0000101 holds part attributes (the vault has it), 0000102 none (new to the vault).
        nxTestctl::makePdmItem("0000101", "A", {{"TITLE", "Bracket"}}, {"simple"});
        nxTestctl::makePdmItem("0000102", "A", {});
    }
    void openAsWorkPart(const std::string& name) {
        NXOpen::PartLoadStatus* status = nullptr;
        NXOpen::BasePart* part =
            NXOpen::Session::GetSession()->Parts()->OpenBase(name.c_str(), &status);
        if (status != nullptr) {
            status->Dispose();
        }
        ASSERT_NE(part, nullptr);
        NXOpen::Session::GetSession()->Parts()->SetWork(part);
    }
    int32_t build(const std::string& settings) {
        m_tree = parsedTree(driverOnlyDocument(settings));
        localData3dC ctrl(m_options);
        return build3d(m_tree.getNodeHandle(), &ctrl);
    }
    mzComStringC option(const char* key) {
        return readCreationOptions(m_tree).getSettings().getSetting(text(key), 0).getValue();
    }

    nxCreation3dS m_options = nxCreation3dS::createForLocal();
    metaObjectC m_tree;
};

TEST_F(build3dTeamcenter, onlyAPartNewToTheVaultIsCheckedIn) {
    openAsWorkPart("@DB/0000102/A");
    ASSERT_EQ(build(setting("FileName", "@DB/0000102/A ")), 1);
    const std::vector<nxInspect::pdmCheckinInfoC> checkins = nxInspect::pdm().checkins;
    ASSERT_EQ(checkins.size(), 1U);
    EXPECT_EQ(checkins[0].parts.size(), 1U) << "the work part is the part found by name";
    EXPECT_EQ(checkins[0].flags, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(m_options.out.lastPartFileName.toUtf8(), "@DB/0000102/A") << "blanks cut";

    openAsWorkPart("@DB/0000101/A");
    m_options = nxCreation3dS::createForLocal();
    ASSERT_EQ(build(setting("FileName", "@DB/0000101/A")), 1);
    EXPECT_EQ(nxInspect::pdm().checkins.size(), 1U) << "the vault had it: no second check-in";
}

TEST_F(build3dTeamcenter, theAlternateRepresentationOfThePartBuiltLastIsRecorded) {
    struct caseS {
        const char* label;
        const char* lastPart;
        const char* altRepName;
        const char* fileName;
    };
    const caseS cases[] = {
        {"an alternate representation", "@DB/0000101/A/altrep/simple", "simple",
         "@DB/0000101/A/altrep/simple"},
        {"a master", "@DB/0000101/A", "", "@DB/0000102/A"},
    };
    for (const caseS& c : cases) {
        openAsWorkPart("@DB/0000101/A");
        m_options = nxCreation3dS::createForLocal();
        m_options.out.lastPartFileName = text(c.lastPart); // as the PART command leaves it
        ASSERT_EQ(build(setting("FileName", "@DB/0000102/A") + setting("TC_useItemAltRep", "1") +
                        setting("TC_ItemAltRepName", "stale")),
                  1)
            << c.label;
        EXPECT_EQ(option("TC_ItemAltRepName").toUtf8(), c.altRepName) << c.label;
        EXPECT_EQ(option("FileName").toUtf8(), c.fileName) << c.label;
        EXPECT_EQ(m_options.out.lastPartFileName.toUtf8(), c.fileName) << c.label;
    }
}

} // namespace
