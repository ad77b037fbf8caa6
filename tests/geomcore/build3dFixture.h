// The fixture of the 3D build driver's tests: the catalogue installed with the link's test
// application registered (as the link fixture leaves them), a fresh NX session whose parts live
// in a temporary folder, a catalogue connection that counts its pings, and neutral documents
// parsed from text.
#pragma once

#include "geomcore/nxCreation3dS.h"

#include "model/meta/metaObjectC.h"

#include "runtime/com/mzIDispatchC.h"

#include "uf_defs.h"

#include <memory>
#include <string>

#include "kivocat/ScriptObject.h"
#include "linkFixture.h"
#include "testSupport.h"

namespace build3dTest {

class build3dTestC : public linkTest::linkFixtureC {
public:
    // A new part of that file in the folder, saved, left loaded; NX makes it the display and
    // work part.
    tag_t newSavedPart(const std::string& name);

protected:
    void SetUp() override;
    void TearDown() override;

    // A part file name in the test's folder.
    std::string file(const std::string& name) const { return m_folder->file(name).string(); }
    const std::string& folder() const { return m_folderText; }
    // A catalogue connection answering "ping" with 1; pings() counts its calls.
    mzIDispatchC connection();
    int pings() const;

    std::unique_ptr<testSupport::tempFolderC> m_folder;
    std::string m_folderText;
    kivocat::objectRefC m_connection;
};

// An owning façade over the parsed neutral text's root.
metaObjectC parsedTree(const std::string& neutralText);
// A PART document with these creation settings ("KEY", "value" pairs as neutral text).
std::string partDocument(const std::string& settings);
// A document with these creation settings under a keyword no command of the 3D build takes
// ("DRIVERTEST"), so a build of it runs the driver alone.
std::string driverOnlyDocument(const std::string& settings);
// One CREAOPTSET of the neutral text.
std::string setting(const std::string& key, const std::string& value);

} // namespace build3dTest
