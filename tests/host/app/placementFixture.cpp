// The placement tests' fixture.

#include "placementFixture.h"

#include "placement/native/nativePlacement.h"

#include "nxstandin/Script.h"
#include "nxstandin/TestControl.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "uf_defs.h"

namespace hostTest {

// Brings the host and NX into the state the placement tests start from and makes the files they
// place. The base fixture is set up first, then the host is started, and last NX gets its macro
// folder, its assemblies application and assembly.prt as display part. Trees loaded by document()
// stay in m_trees until TearDown releases them, ahead of the base fixture's own TearDown.
void placementFixtureC::SetUp() {
    hostFixtureC::SetUp();
    start();
    nxstandin::testctl::setVariable("UGII_BASE_DIR", std::string(VORMNX_UGII_BASE_DIR));
    nxstandin::testctl::setApplicationModule(UF_APP_ASSEMBLIES);
    m_assembly = makePartFile("assembly.prt", true);
}

void placementFixtureC::TearDown() {
    setPlaceDialogShow(nullptr);
    m_trees.clear();
    hostFixtureC::TearDown();
}

std::string placementFixtureC::makePartFile(const std::string& name, bool display) {
    const std::string path = (m_setup.path() / name).string();
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    NXOpen::BasePart* part = display
                                 ? parts->NewBaseDisplay(path, NXOpen::BasePart::UnitsMillimeters)
                                 : parts->NewBase(path, NXOpen::BasePart::UnitsMillimeters);
    // Save returns a status object that the caller owns, hence the delete; the second false keeps
    // the part open after saving.
    delete part->Save(false, false);
    return path;
}

std::string placementFixtureC::writeTemplate(const std::string& text) {
    const std::filesystem::path path = m_setup.path() / "place.macro";
    EXPECT_TRUE(testSupport::writeFileBytes(path, text));
    return path.string();
}

m3dDocumentC placementFixtureC::document(const std::string& text) {
    // Each call overwrites the same placed.kv3, while the trees of earlier calls stay in m_trees.
    const std::filesystem::path path = m_setup.path() / "placed.kv3";
    EXPECT_TRUE(testSupport::writeFileBytes(path, text));
    // Made in place: the tree's owner is never copied.
    m_trees.emplace_back(new metaObjectC(
        metaObjectC::loadFromFile(mzComStringC::fromUtf8(path.string().c_str()), 1, 1)));
    EXPECT_NE(m_trees.back()->hasNode(), 0) << text;
    // The document is built on a node handle of the stored tree, so use it only until TearDown
    // clears m_trees.
    return m3dDocumentC(m_trees.back()->getNodeHandle(), 0);
}

std::optional<std::string> placementFixtureC::lastPlayedMacro() {
    const std::vector<nxstandin::inspect::playedMacroC> played = nxstandin::inspect::playedMacros();
    if (played.empty()) {
        return std::nullopt;
    }
    return played.back().text;
}

std::vector<int32_t> placementFixtureC::finished() {
    return kivocat::testctl::placeManagerState().finished;
}

} // namespace hostTest
