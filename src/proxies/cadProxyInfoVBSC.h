// cadProxyInfoVBSC: the cadProxyInfoC of a script object of the catalogue.
#pragma once

#include "proxies/cadProxyInfoC.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction; no other state. Forwards every
/// operation by its row's name (an index as an integer, a text as a text) and reads the answer
/// strictly: texts, integers, the boolean, the text lists as arrays of texts in order, start
/// configurations through variantToStartInfo (null for an answer without an object). Failures
/// throw by the failure rule of script calls. Free-threaded: calls from any thread run on that
/// thread, without a lock of its own.
class cadProxyInfoVBSC final : public cadProxyInfoC {
public:
    explicit cadProxyInfoVBSC(const mzIDispatchC& script) : m_script(script) { setFreeThreaded(); }

    mzIDispatchC getScriptObject() override { return m_script; }
    mzComStringC GetProxyName() override;
    mzComStringC GetCadName() override;
    int32_t GetCountProxyPackages() override;
    textListT GetProxyPackages() override;
    mzComStringC GetProxyPackage(int32_t index) override;
    int32_t LoadProxyPackages() override;
    int32_t GetCountExtensions() override;
    textListT GetExtensions() override;
    mzComStringC GetExtension(int32_t index) override;
    int32_t GetCountExportFormats() override;
    textListT GetExportFormats() override;
    mzComStringC GetExportFormat(int32_t index) override;
    mzComStringC GetExportOptions(mzComStringC format) override;
    int32_t GetCountImportFormats() override;
    textListT GetImportFormats() override;
    mzComStringC GetImportFormat(int32_t index) override;
    mzComStringC GetImportOptions(mzComStringC format) override;
    int32_t GetImportVisible(mzComStringC format) override;
    int32_t GetCountStartConfigurations() override;
    startInfoListT GetStartConfigurations() override;
    startInfoT GetDefaultStartConfiguration() override;
    bool HasStartConfiguration(mzComStringC name) override;
    startInfoT GetStartConfiguration(mzComStringC name) override;

private:
    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
