// cadManagerC: the forward of LoadProxyPackages with a text, the adapter stubs of the rows
// that supply a missing integer or take script objects strictly, the method table and the
// manager wrap.

#include "proxies/cadManagerC.h"

#include "proxies/cadManagerVBSC.h"

namespace KivoCadProxies {

// Takes the text by non-const reference but only reads it, since LoadProxyPackagesEx receives its
// own string by value. That call is virtual, so in a cadManagerVBSC it ends as the script's
// "LoadProxyPackages" with one argument, while the overload without parameters sends none.
int32_t cadManagerC::LoadProxyPackages(mzComStringC& packages) {
    return LoadProxyPackagesEx(mzComStringC(packages));
}

namespace {

using managerT = cadManagerC;
using instanceT = managerT::instanceT;
using listT = managerT::listT;

// A script object taken strictly as a CAD instance or a start info: its object value through
// the interface's variant front end.
instanceT instanceOf(const mzIDispatchC& object) {
    // The object is first packed into a variant because variantToScriptingRoot reads variants. The
    // acquire, release and exclusive terminate stubs all convert through here, so a change in how
    // an instance is accepted reaches all of them.
    return variantToScriptingRoot(dispatchToVariant(object));
}

// Serves the script call that leaves out the mode and supplies 0 for it. "TerminateCadInstance"
// with just an instance thus becomes TerminateCadInstance(instance, 0), and a wrapped script
// manager receives two arguments, not one.
int32_t terminate(managerT& self, const instanceT& instance) {
    return self.TerminateCadInstance(instance, 0);
}

// The start info's counterpart of instanceOf, used where a row takes the raw script object instead
// of a typed start info.
managerT::startInfoT startInfoOf(const mzIDispatchC& object) {
    return variantToStartInfo(dispatchToVariant(object));
}

// Converts the start info before the manager is called, so a conversion that throws starts
// nothing. The owner passes through unchanged.
instanceT startExclusive(managerT& self, int32_t owner, const mzIDispatchC& startInfo) {
    return self.StartCadInstanceExclusive(owner, startInfoOf(startInfo));
}

// The form without a mode. Called with owner 7 and an instance, it runs
// TerminateCadInstanceExclusive(7, instance, 0), the same as the three-argument form given mode 0.
int32_t terminateExclusive2(managerT& self, int32_t owner, const mzIDispatchC& instance) {
    return self.TerminateCadInstanceExclusive(owner, instanceOf(instance), 0);
}

// The form with an explicit mode. It exists beside the member function because its instance
// arrives as a raw script object and has to pass through instanceOf.
int32_t terminateExclusive3(managerT& self, int32_t owner, const mzIDispatchC& instance,
                            int32_t mode) {
    return self.TerminateCadInstanceExclusive(owner, instanceOf(instance), mode);
}

// The returned integer is the manager's own answer, handed back uninterpreted; the same holds for
// release.
int32_t acquire(managerT& self, int32_t owner, const mzIDispatchC& instance) {
    return self.AcquireCadInstance(owner, instanceOf(instance));
}

// Takes the owner and instance in the same order as acquire, so a script can pass the same pair to
// both.
int32_t release(managerT& self, int32_t owner, const mzIDispatchC& instance) {
    return self.ReleaseCadInstance(owner, instanceOf(instance));
}

} // namespace

// Builds the table that ties script names to member functions or stubs. A name may stand in
// several rows that differ in their arguments: "LoadProxyPackages" has one without arguments,
// picked from the overloads by the loadAll cast, and one with a text, bound straight to
// LoadProxyPackagesEx. The proxyMethodEnd row must stay last, as it closes the table.
// GetCadInstance has no row here, being a member of cadManagerVBSC and not of the interface.
const proxyClassInfo* cadManagerC::staticClassInfo() {
    using loadAll = int32_t (managerT::*)();
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&managerT::GetCadInstances>                  ("GetCadInstances"),
        proxyMethod<&managerT::GetCadInstancesReqLevel>          ("GetCadInstancesReqLevel"),
        proxyMethod<&managerT::GetCadInstancesByCadName>         ("GetCadInstancesByCadName"),
        proxyMethod<&managerT::GetCadInstancesByCadNameReqLevel> ("GetCadInstancesByCadNameReqLevel"),
        proxyMethod<&managerT::GetCadInstanceByCadIdentifier>    ("GetCadInstanceByCadIdentifier"),
        proxyMethod<&managerT::GetProxyInfos>                    ("GetProxyInfos"),
        proxyMethod<&managerT::GetProxyInfo>                     ("GetProxyInfo"),
        proxyMethod<&managerT::GetExportFormats>                 ("GetExportFormats"),
        proxyMethod<&managerT::GetImportFormats>                 ("GetImportFormats"),
        proxyMethod<static_cast<loadAll>(&managerT::LoadProxyPackages)>("LoadProxyPackages"),
        proxyMethod<&managerT::LoadProxyPackagesEx>              ("LoadProxyPackages"),
        proxyMethod<&managerT::GetCadStartInfos>                 ("GetCadStartInfos"),
        proxyMethod<&managerT::GetCadStartInfosByCadName>        ("GetCadStartInfosByCadName"),
        proxyMethod<&managerT::GetSpecificCadStartInfo>          ("GetSpecificCadStartInfo"),
        proxyMethod<&managerT::GetDefaultCadStartInfo>           ("GetDefaultCadStartInfo"),
        proxyMethod<&managerT::StartCadInstance>                 ("StartCadInstance"),
        proxyMethod<&terminate>                           ("TerminateCadInstance"),
        proxyMethod<&managerT::TerminateCadInstance>             ("TerminateCadInstance"),
        proxyMethod<&startExclusive>                      ("StartCadInstanceExclusive"),
        proxyMethod<&terminateExclusive2>                 ("TerminateCadInstanceExclusive"),
        proxyMethod<&terminateExclusive3>                 ("TerminatecadInstanceExclusive"),
        proxyMethod<&acquire>                             ("AcquireCadInstance"),
        proxyMethod<&release>                             ("ReleaseCadInstance"),
        proxyMethod<&managerT::AcquireCadInstanceByCadIdentifier>("AcquireCadInstanceByCadIdentifier"),
        proxyMethod<&managerT::AcquireCadInstanceByCadName>      ("AcquireCadInstanceByCadName"),
        proxyMethod<&managerT::CreateCadStartInfo>               ("CreateCadStartInfo"),
        proxyMethod<&managerT::CreateCadStartInfoFromTemplate>   ("CreateCadStartInfoFromTemplate"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadManagerC", proxyParents<proxyObjectC>(), kMethods);
    // Table and record are function-local statics, built on the first call and kept until the
    // program ends, so the address stays valid and is the same on each call.
    return &record;
}

// Names the interface and the class to create around a script. Unlike the model definition's wrap,
// it does not depend on the type the script answers.
template <> ProxyPtrT<cadManagerC> wrapScriptObject<cadManagerC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadManagerC, cadManagerVBSC>(script);
}

// ---- cadManagerVBSC ---------------------------------------------------------------------------

listT cadManagerVBSC::GetCadInstances() {
    // The list comes back as a variant array whose elements are not wrapped here; a caller that
    // needs typed instances converts them itself. The other list forwards work alike.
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
    // The answer is fetched as a plain variant and wrapped in a second step, so that an answer
    // without an object can become a null instance.
    return variantToScriptingRoot(
        forwardCall<mzComVariantC>(m_script, "GetCadInstanceByCadIdentifier", identifier));
}
listT cadManagerVBSC::GetProxyInfos() {
    return forwardCall<listT>(m_script, "GetProxyInfos");
}
ProxyPtrT<cadProxyInfoC> cadManagerVBSC::GetProxyInfo(mzComStringC name) {
    return variantToProxyInfo(forwardCall<mzComVariantC>(m_script, "GetProxyInfo", name));
}
// Shares its script name with LoadProxyPackagesEx; the script tells the two apart by the missing
// argument.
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
managerT::startInfoT cadManagerVBSC::GetSpecificCadStartInfo(mzComStringC cadName,
                                                             mzComStringC name) {
    return variantToStartInfo(
        forwardCall<mzComVariantC>(m_script, "GetSpecificCadStartInfo", cadName, name));
}
managerT::startInfoT cadManagerVBSC::GetDefaultCadStartInfo(mzComStringC cadName) {
    return variantToStartInfo(
        forwardCall<mzComVariantC>(m_script, "GetDefaultCadStartInfo", cadName));
}
managerT::startInfoT cadManagerVBSC::CreateCadStartInfo() {
    return variantToStartInfo(forwardCall<mzComVariantC>(m_script, "CreateCadStartInfo"));
}
managerT::startInfoT cadManagerVBSC::CreateCadStartInfoFromTemplate(mzComStringC cadName,
                                                                    mzComStringC name) {
    return variantToStartInfo(
        forwardCall<mzComVariantC>(m_script, "CreateCadStartInfoFromTemplate", cadName, name));
}
// Converts in both directions: the start info leaves as a variant holding its script object, and
// the answer returns as a scripting root.
instanceT cadManagerVBSC::StartCadInstance(startInfoT startInfo) {
    return variantToScriptingRoot(
        forwardCall<mzComVariantC>(m_script, "StartCadInstance", objectToVariant(startInfo)));
}
// The mode is sent even when it is 0, so the script's method has to accept two arguments.
int32_t cadManagerVBSC::TerminateCadInstance(instanceT instance, int32_t mode) {
    return forwardCall<int32_t>(m_script, "TerminateCadInstance", objectToVariant(instance), mode);
}
instanceT cadManagerVBSC::StartCadInstanceExclusive(int32_t owner, startInfoT startInfo) {
    return variantToScriptingRoot(forwardCall<mzComVariantC>(m_script, "StartCadInstanceExclusive",
                                                             owner, objectToVariant(startInfo)));
}
// Arguments reach the script in the order owner, instance, mode. Both exclusive terminate stubs
// end here when the manager is a script wrapper.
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
// The script is asked for "LoadProxyPackages", not for this method's own name; renaming the string
// to match would call a different script method.
int32_t cadManagerVBSC::LoadProxyPackagesEx(mzComStringC packages) {
    return forwardCall<int32_t>(m_script, "LoadProxyPackages", packages);
}
// Reachable only through a cadManagerVBSC, since the interface does not declare it. It calls a
// script method distinct from "GetCadInstanceByCadIdentifier".
instanceT cadManagerVBSC::GetCadInstance(mzComStringC identifier) {
    return variantToScriptingRoot(
        forwardCall<mzComVariantC>(m_script, "GetCadInstance", identifier));
}

} // namespace KivoCadProxies
