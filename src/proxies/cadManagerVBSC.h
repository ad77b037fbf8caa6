// cadManagerVBSC: the CAD manager of a script object of the catalogue.
#pragma once

#include "proxies/cadManagerC.h"

namespace KivoCadProxies {

/// Holds the script object it is given from construction to destruction and forwards every
/// operation by the operation's name (LoadProxyPackagesEx as "LoadProxyPackages" with its
/// text). Instances and start infos travel as their script objects, a null one as the empty
/// value; integers and lists are read strictly (failures throw by the failure rule of script
/// calls); instances, proxy infos and start infos answered are null without an object, the
/// native object itself, or a new wrapper. Runs on the calling thread.
class cadManagerVBSC : public cadManagerC {
public:
    explicit cadManagerVBSC(const mzIDispatchC& script) : m_script(script) {}

    using cadManagerC::LoadProxyPackages;

    mzIDispatchC getScriptObject() override { return m_script; }
    listT GetCadInstances() override;
    listT GetCadInstancesReqLevel(int32_t level) override;
    listT GetCadInstancesByCadName(mzComStringC cadName) override;
    listT GetCadInstancesByCadNameReqLevel(mzComStringC cadName, int32_t level) override;
    instanceT GetCadInstanceByCadIdentifier(mzComStringC identifier) override;
    listT GetProxyInfos() override;
    ProxyPtrT<cadProxyInfoC> GetProxyInfo(mzComStringC name) override;
    int32_t LoadProxyPackages() override;
    listT GetExportFormats() override;
    listT GetImportFormats() override;
    listT GetCadStartInfos() override;
    listT GetCadStartInfosByCadName(mzComStringC cadName) override;
    startInfoT GetSpecificCadStartInfo(mzComStringC cadName, mzComStringC name) override;
    startInfoT GetDefaultCadStartInfo(mzComStringC cadName) override;
    startInfoT CreateCadStartInfo() override;
    startInfoT CreateCadStartInfoFromTemplate(mzComStringC cadName, mzComStringC name) override;
    instanceT StartCadInstance(startInfoT startInfo) override;
    int32_t TerminateCadInstance(instanceT instance, int32_t mode) override;
    instanceT StartCadInstanceExclusive(int32_t owner, startInfoT startInfo) override;
    int32_t TerminateCadInstanceExclusive(int32_t owner, instanceT instance, int32_t mode) override;
    int32_t AcquireCadInstance(int32_t owner, instanceT instance) override;
    int32_t ReleaseCadInstance(int32_t owner, instanceT instance) override;
    instanceT AcquireCadInstanceByCadIdentifier(int32_t owner, mzComStringC identifier) override;
    instanceT AcquireCadInstanceByCadName(int32_t owner, mzComStringC cadName,
                                          int32_t level) override;
    int32_t LoadProxyPackagesEx(mzComStringC packages) override;
    /// The instance the script names identifier.
    virtual instanceT GetCadInstance(mzComStringC identifier);

private:
    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
