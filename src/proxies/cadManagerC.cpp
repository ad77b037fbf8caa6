// cadManagerC: the forward of LoadProxyPackages with a text, the adapter stubs of the rows
// that supply a missing integer or take script objects strictly, the method table and the
// manager wrap.

#include "proxies/cadManagerC.h"

#include "proxies/cadManagerVBSC.h"

namespace KivoCadProxies {

int32_t cadManagerC::LoadProxyPackages(mzComStringC& packages) {
    return LoadProxyPackagesEx(mzComStringC(packages));
}

namespace {

using M = cadManagerC;
using instanceT = M::instanceT;
using listT = M::listT;

// A script object taken strictly as a CAD instance or a start info: its object value through
// the interface's variant front end.
instanceT instanceOf(const mzIDispatchC& object) {
    return variantToScriptingRoot(dispatchToVariant(object));
}

int32_t terminate(M& self, const instanceT& instance) {
    return self.TerminateCadInstance(instance, 0);
}

M::startInfoT startInfoOf(const mzIDispatchC& object) {
    return variantToStartInfo(dispatchToVariant(object));
}

instanceT startExclusive(M& self, int32_t owner, const mzIDispatchC& startInfo) {
    return self.StartCadInstanceExclusive(owner, startInfoOf(startInfo));
}

int32_t terminateExclusive2(M& self, int32_t owner, const mzIDispatchC& instance) {
    return self.TerminateCadInstanceExclusive(owner, instanceOf(instance), 0);
}

int32_t terminateExclusive3(M& self, int32_t owner, const mzIDispatchC& instance, int32_t mode) {
    return self.TerminateCadInstanceExclusive(owner, instanceOf(instance), mode);
}

int32_t acquire(M& self, int32_t owner, const mzIDispatchC& instance) {
    return self.AcquireCadInstance(owner, instanceOf(instance));
}

int32_t release(M& self, int32_t owner, const mzIDispatchC& instance) {
    return self.ReleaseCadInstance(owner, instanceOf(instance));
}

} // namespace

const proxyClassInfo* cadManagerC::staticClassInfo() {
    using loadAll = int32_t (M::*)();
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&M::GetCadInstances>                  ("GetCadInstances"),
        proxyMethod<&M::GetCadInstancesReqLevel>          ("GetCadInstancesReqLevel"),
        proxyMethod<&M::GetCadInstancesByCadName>         ("GetCadInstancesByCadName"),
        proxyMethod<&M::GetCadInstancesByCadNameReqLevel> ("GetCadInstancesByCadNameReqLevel"),
        proxyMethod<&M::GetCadInstanceByCadIdentifier>    ("GetCadInstanceByCadIdentifier"),
        proxyMethod<&M::GetProxyInfos>                    ("GetProxyInfos"),
        proxyMethod<&M::GetProxyInfo>                     ("GetProxyInfo"),
        proxyMethod<&M::GetExportFormats>                 ("GetExportFormats"),
        proxyMethod<&M::GetImportFormats>                 ("GetImportFormats"),
        proxyMethod<static_cast<loadAll>(&M::LoadProxyPackages)>("LoadProxyPackages"),
        proxyMethod<&M::LoadProxyPackagesEx>              ("LoadProxyPackages"),
        proxyMethod<&M::GetCadStartInfos>                 ("GetCadStartInfos"),
        proxyMethod<&M::GetCadStartInfosByCadName>        ("GetCadStartInfosByCadName"),
        proxyMethod<&M::GetSpecificCadStartInfo>          ("GetSpecificCadStartInfo"),
        proxyMethod<&M::GetDefaultCadStartInfo>           ("GetDefaultCadStartInfo"),
        proxyMethod<&M::StartCadInstance>                 ("StartCadInstance"),
        proxyMethod<&terminate>                           ("TerminateCadInstance"),
        proxyMethod<&M::TerminateCadInstance>             ("TerminateCadInstance"),
        proxyMethod<&startExclusive>                      ("StartCadInstanceExclusive"),
        proxyMethod<&terminateExclusive2>                 ("TerminateCadInstanceExclusive"),
        proxyMethod<&terminateExclusive3>                 ("TerminatecadInstanceExclusive"),
        proxyMethod<&acquire>                             ("AcquireCadInstance"),
        proxyMethod<&release>                             ("ReleaseCadInstance"),
        proxyMethod<&M::AcquireCadInstanceByCadIdentifier>("AcquireCadInstanceByCadIdentifier"),
        proxyMethod<&M::AcquireCadInstanceByCadName>      ("AcquireCadInstanceByCadName"),
        proxyMethod<&M::CreateCadStartInfo>               ("CreateCadStartInfo"),
        proxyMethod<&M::CreateCadStartInfoFromTemplate>   ("CreateCadStartInfoFromTemplate"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadManagerC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

template <> ProxyPtrT<cadManagerC> wrapScriptObject<cadManagerC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadManagerC, cadManagerVBSC>(script);
}

// ---- cadManagerVBSC ---------------------------------------------------------------------------

listT cadManagerVBSC::GetCadInstances() {
    return forwardCall<listT>(m_script, "GetCadInstances");
}
listT cadManagerVBSC::GetCadInstancesReqLevel(int32_t level) {
    return forwardCall<listT>(m_script, "GetCadInstancesReqLevel", level);
}
listT cadManagerVBSC::GetCadInstancesByCadName(mzComStringC cadName) {
    return forwardCall<listT>(m_script, "GetCadInstancesByCadName", cadName);
}
listT cadManagerVBSC::GetCadInstancesByCadNameReqLevel(mzComStringC cadName, int32_t level) {
    return forwardCall<listT>(m_script, "GetCadInstancesByCadNameReqLevel", cadName, level);
}
instanceT cadManagerVBSC::GetCadInstanceByCadIdentifier(mzComStringC identifier) {
    return variantToScriptingRoot(
        forwardCall<mzComVariantC>(m_script, "GetCadInstanceByCadIdentifier", identifier));
}
listT cadManagerVBSC::GetProxyInfos() {
    return forwardCall<listT>(m_script, "GetProxyInfos");
}
ProxyPtrT<cadProxyInfoC> cadManagerVBSC::GetProxyInfo(mzComStringC name) {
    return variantToProxyInfo(forwardCall<mzComVariantC>(m_script, "GetProxyInfo", name));
}
int32_t cadManagerVBSC::LoadProxyPackages() {
    return forwardCall<int32_t>(m_script, "LoadProxyPackages");
}
listT cadManagerVBSC::GetExportFormats() {
    return forwardCall<listT>(m_script, "GetExportFormats");
}
listT cadManagerVBSC::GetImportFormats() {
    return forwardCall<listT>(m_script, "GetImportFormats");
}
listT cadManagerVBSC::GetCadStartInfos() {
    return forwardCall<listT>(m_script, "GetCadStartInfos");
}
listT cadManagerVBSC::GetCadStartInfosByCadName(mzComStringC cadName) {
    return forwardCall<listT>(m_script, "GetCadStartInfosByCadName", cadName);
}
M::startInfoT cadManagerVBSC::GetSpecificCadStartInfo(mzComStringC cadName, mzComStringC name) {
    return variantToStartInfo(
        forwardCall<mzComVariantC>(m_script, "GetSpecificCadStartInfo", cadName, name));
}
M::startInfoT cadManagerVBSC::GetDefaultCadStartInfo(mzComStringC cadName) {
    return variantToStartInfo(
        forwardCall<mzComVariantC>(m_script, "GetDefaultCadStartInfo", cadName));
}
M::startInfoT cadManagerVBSC::CreateCadStartInfo() {
    return variantToStartInfo(forwardCall<mzComVariantC>(m_script, "CreateCadStartInfo"));
}
M::startInfoT cadManagerVBSC::CreateCadStartInfoFromTemplate(mzComStringC cadName,
                                                             mzComStringC name) {
    return variantToStartInfo(
        forwardCall<mzComVariantC>(m_script, "CreateCadStartInfoFromTemplate", cadName, name));
}
instanceT cadManagerVBSC::StartCadInstance(startInfoT startInfo) {
    return variantToScriptingRoot(
        forwardCall<mzComVariantC>(m_script, "StartCadInstance", objectToVariant(startInfo)));
}
int32_t cadManagerVBSC::TerminateCadInstance(instanceT instance, int32_t mode) {
    return forwardCall<int32_t>(m_script, "TerminateCadInstance", objectToVariant(instance), mode);
}
instanceT cadManagerVBSC::StartCadInstanceExclusive(int32_t owner, startInfoT startInfo) {
    return variantToScriptingRoot(forwardCall<mzComVariantC>(m_script, "StartCadInstanceExclusive",
                                                             owner, objectToVariant(startInfo)));
}
int32_t cadManagerVBSC::TerminateCadInstanceExclusive(int32_t owner, instanceT instance,
                                                      int32_t mode) {
    return forwardCall<int32_t>(m_script, "TerminateCadInstanceExclusive", owner,
                                objectToVariant(instance), mode);
}
int32_t cadManagerVBSC::AcquireCadInstance(int32_t owner, instanceT instance) {
    return forwardCall<int32_t>(m_script, "AcquireCadInstance", owner, objectToVariant(instance));
}
int32_t cadManagerVBSC::ReleaseCadInstance(int32_t owner, instanceT instance) {
    return forwardCall<int32_t>(m_script, "ReleaseCadInstance", owner, objectToVariant(instance));
}
instanceT cadManagerVBSC::AcquireCadInstanceByCadIdentifier(int32_t owner,
                                                            mzComStringC identifier) {
    return variantToScriptingRoot(forwardCall<mzComVariantC>(
        m_script, "AcquireCadInstanceByCadIdentifier", owner, identifier));
}
instanceT cadManagerVBSC::AcquireCadInstanceByCadName(int32_t owner, mzComStringC cadName,
                                                      int32_t level) {
    return variantToScriptingRoot(
        forwardCall<mzComVariantC>(m_script, "AcquireCadInstanceByCadName", owner, cadName, level));
}
int32_t cadManagerVBSC::LoadProxyPackagesEx(mzComStringC packages) {
    return forwardCall<int32_t>(m_script, "LoadProxyPackages", packages);
}
instanceT cadManagerVBSC::GetCadInstance(mzComStringC identifier) {
    return variantToScriptingRoot(
        forwardCall<mzComVariantC>(m_script, "GetCadInstance", identifier));
}

} // namespace KivoCadProxies
