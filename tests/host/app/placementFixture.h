// The fixture of the native and macro placement tests: the host started, NX in its assemblies
// application with an assembly as display and work part, a part file to place, NX's macro
// player under UGII_BASE_DIR, QUENTAR_USER naming a folder of its own; with helpers for macro
// templates, catalogue documents and the place manager's record.
#pragma once

#include "hostFixture.h"

#include "model/m3d/m3dDocumentC.h"
#include "model/meta/metaObjectC.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hostTest {

class placementFixtureC : public hostFixtureC {
protected:
    void SetUp() override;
    void TearDown() override;

    // A saved part file of that name in the setup folder (left loaded; made the display part
    // when asked); its full path.
    std::string makePartFile(const std::string& name, bool display = false);
    // A macro template of that text in the setup folder; its full path.
    std::string writeTemplate(const std::string& text);
    // A catalogue document of that neutral text (kept by the fixture).
    m3dDocumentC document(const std::string& text = "PART(NAME(\"p\"))");
    // The text of the macro played last; nothing when none was.
    static std::optional<std::string> lastPlayedMacro();
    // The place manager's NotifyPlacementFinished answers so far.
    static std::vector<int32_t> finished();

    testSupport::tempFolderC m_user;
    testSupport::scopedEnvironmentC m_userVariable{"QUENTAR_USER", m_user.path().string()};
    std::string m_assembly;

private:
    std::vector<std::unique_ptr<metaObjectC>> m_trees;
};

} // namespace hostTest
