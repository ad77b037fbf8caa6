// The fixture of the NX root's tests: the catalogue installed and the engine started, a fresh NX
// session with a temporary folder for its part files, the window journal emptied, the program's
// trace lines captured, and the document seam filled with a small test document (or left empty)
// for the length of a test.
#pragma once

#include "proxy/OnlineScriptingRoot.h"
#include "proxy/nxDocumentSeam.h"

#include "proxies/cadDocumentC.h"

#include "uf_defs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kivoCoreTestAccess.h"
#include "testSupport.h"

namespace NXOpen {
class PartCollection;
}

namespace proxyTest {

using KivoCadProxies::cadDocumentC;
using KivoCadProxies::UGNX::OnlineScriptingRoot;

/// The test's NX document: made over a part tag, valid while that tag names an object and
/// m_valid is set; its name and file name are the part's leaf name and full path.
class seamDocumentC : public cadDocumentC {
public:
    explicit seamDocumentC(tag_t part) : m_part(part) {}

    mzIDispatchC getScriptObject() override { return mzIDispatchC(this); }
    ProxyPtrT<KivoCadProxies::cadScriptingRootC> GetScriptingRoot() override { return {}; }
    mzComStringC GetObjectType() override { return mzComStringC(u"cadDocumentC"); }
    bool IsValid() override;
    mzComStringC GetName() override;
    mzComVariantArrayC GetAttributes() override { return {}; }
    mzComVariantArrayC GetAttributesFilteredByFlags(int32_t, int32_t, int32_t) override {
        return {};
    }
    mzComVariantArrayC GetAttributesFilteredByName(mzComStringC) override { return {}; }
    ProxyPtrT<KivoCadProxies::cadAttributeC> AddAttribute(mzComStringC, int32_t, int32_t,
                                                          mzComVariantC, mzIDispatchC) override {
        return {};
    }
    ProxyPtrT<KivoCadProxies::cadAttributeC> AddAttribute(mzComStringC, int32_t, int32_t,
                                                          mzComVariantC) override {
        return {};
    }
    mzComStringC GetFileName() override;
    mzComVariantArrayC GetAuxiliaryFileNames() override { return {}; }
    ProxyPtrT<KivoCadProxies::cadModelDefinitionC> GetRootModelDefinition() override { return {}; }
    ProxyPtrT<KivoCadProxies::cadModelDefinitionC> GetModelDefinitionByName(mzComStringC) override {
        return {};
    }
    mzComVariantArrayC GetModelDefinitions() override { return {}; }
    bool IsModified() override { return false; }
    int32_t Save() override { return 0; }
    int32_t SaveAs(mzComStringC) override { return 0; }

    tag_t m_part;
    bool m_valid = true;
};

/// The seam of the test document.
KivoCadProxies::UGNX::documentSeamS testSeam();

/// The test's root: the registered online root (made by the fixture).
class rootFixtureC : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Empties the seam for the rest of the test.
    void emptySeam();
    /// A part file name in the test's folder.
    std::string file(const std::string& name) const { return m_folder->file(name).string(); }
    /// A new part of that name in the folder, saved and left loaded.
    tag_t savedPart(const std::string& name);
    /// Texts captured at exactly level.
    std::vector<std::string> linesAt(int32_t level) const;
    /// Whether a text captured at level contains the part.
    bool loggedAt(int32_t level, const std::string& part) const;

    kivoCoreTestAccess::logLevelGuardC m_level{"quentar.codetrack", 5000};
    kivoCoreTestAccess::logCaptureC m_log;
    std::unique_ptr<testSupport::tempFolderC> m_folder;
    ProxyPtrT<OnlineScriptingRoot> m_root;
    KivoCadProxies::UGNX::documentSeamS m_previousSeam;
    bool m_started = false;
};

/// "source|description|code" of what call threw, "script|description" for a script's error,
/// "nothing" when nothing was thrown, "other|what" for another error.
std::string thrownBy(const std::function<void()>& call);
/// The part tag of a document handed out by the root, through the seam in use (0 when it is no
/// document of that seam, or the seam is empty).
tag_t partOf(const ProxyPtrT<cadDocumentC>& document);
/// The NX session's part collection.
NXOpen::PartCollection* sessionParts();
/// The tags of NX's loaded parts, in collection order.
std::vector<tag_t> loadedParts();
std::string utf8(const mzComStringC& text);

} // namespace proxyTest
