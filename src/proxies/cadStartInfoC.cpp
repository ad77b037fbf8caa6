// cadStartInfoC: the method table, the wrapper's forwards and the wrap.

#include "proxies/cadStartInfoC.h"

#include "proxies/cadStartInfoVBSC.h"

namespace KivoCadProxies {

// Publishes the method table of the start configuration and turns script objects into
// cadStartInfoC pointers whose calls go back to the script. A value passes through
// variantToStartInfo to the wrap, and from then on each getter and setter makes one forwardCall on
// m_script and converts the answer to its declared type. No answer is kept here, so a read after a
// write asks the script again. The table rows follow the order of the interface's virtual methods
// and must end with proxyMethodEnd.
const proxyClassInfo* cadStartInfoC::staticClassInfo() {
    using S = cadStartInfoC;
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&S::GetProxyName>           ("GetProxyName"),
        proxyMethod<&S::SetProxyName>           ("SetProxyName"),
        proxyMethod<&S::GetConfigurationName>   ("GetConfigurationName"),
        proxyMethod<&S::SetConfigurationName>   ("SetConfigurationName"),
        proxyMethod<&S::GetRequestLevel>        ("GetRequestLevel"),
        proxyMethod<&S::SetRequestLevel>        ("SetRequestLevel"),
        proxyMethod<&S::GetCadStartupCommand>   ("GetCadStartupCommand"),
        proxyMethod<&S::SetCadStartupCommand>   ("SetCadStartupCommand"),
        proxyMethod<&S::GetCadStartupParameters>("GetCadStartupParameters"),
        proxyMethod<&S::SetCadStartupParameters>("SetCadStartupParameters"),
        proxyMethod<&S::GetCadWorkingDirectory> ("GetCadWorkingDirectory"),
        proxyMethod<&S::SetCadWorkingDirectory> ("SetCadWorkingDirectory"),
        proxyMethod<&S::GetCadTimeout>          ("GetCadTimeout"),
        proxyMethod<&S::SetCadTimeout>          ("SetCadTimeout"),
        proxyMethod<&S::GetEnhancedProperties>  ("GetEnhancedProperties"),
        proxyMethod<&S::SetEnhancedProperties>  ("SetEnhancedProperties"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadStartInfoC", proxyParents<proxyObjectC>(), kMethods);
    // The same address is answered on each call and stays valid after the return, because the
    // record and the kMethods table it was built from are both function statics.
    return &record;
}

// The script is not asked what it is, so an object without these methods is wrapped as well and
// fails only when one of them is first called.
template <> ProxyPtrT<cadStartInfoC> wrapScriptObject<cadStartInfoC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadStartInfoC, cadStartInfoVBSC>(script);
}

ProxyPtrT<cadStartInfoC> variantToStartInfo(const mzComVariantC& variant) {
    return variantToProxy<cadStartInfoC>(variant);
}

// ---- cadStartInfoVBSC ---------------------------------------------------------------------------

mzComStringC cadStartInfoVBSC::GetProxyName() {
    return forwardCall<mzComStringC>(m_script, "GetProxyName");
}
// The integer is the script method's own answer, passed on without being interpreted; the other
// setters do the same.
int32_t cadStartInfoVBSC::SetProxyName(mzComStringC name) {
    return forwardCall<int32_t>(m_script, "SetProxyName", name);
}
// Only the name sent to the script differs: the method table still publishes
// "GetConfigurationName", and the setter below sends a capital C.
mzComStringC cadStartInfoVBSC::GetConfigurationName() {
    // The catalogue's own spelling of this method, with a small c.
    return forwardCall<mzComStringC>(m_script, "GetconfigurationName");
}
int32_t cadStartInfoVBSC::SetConfigurationName(mzComStringC name) {
    return forwardCall<int32_t>(m_script, "SetConfigurationName", name);
}
int32_t cadStartInfoVBSC::GetRequestLevel() {
    return forwardCall<int32_t>(m_script, "GetRequestLevel");
}
// The level goes out without a range check, so zero and negative numbers reach the script as
// given.
int32_t cadStartInfoVBSC::SetRequestLevel(int32_t level) {
    return forwardCall<int32_t>(m_script, "SetRequestLevel", level);
}
mzComStringC cadStartInfoVBSC::GetCadStartupCommand() {
    return forwardCall<mzComStringC>(m_script, "GetCadStartupCommand");
}
int32_t cadStartInfoVBSC::SetCadStartupCommand(mzComStringC command) {
    return forwardCall<int32_t>(m_script, "SetCadStartupCommand", command);
}
mzComStringC cadStartInfoVBSC::GetCadStartupParameters() {
    return forwardCall<mzComStringC>(m_script, "GetCadStartupParameters");
}
int32_t cadStartInfoVBSC::SetCadStartupParameters(mzComStringC parameters) {
    return forwardCall<int32_t>(m_script, "SetCadStartupParameters", parameters);
}
mzComStringC cadStartInfoVBSC::GetCadWorkingDirectory() {
    return forwardCall<mzComStringC>(m_script, "GetCadWorkingDirectory");
}
int32_t cadStartInfoVBSC::SetCadWorkingDirectory(mzComStringC directory) {
    return forwardCall<int32_t>(m_script, "SetCadWorkingDirectory", directory);
}
int32_t cadStartInfoVBSC::GetCadTimeout() {
    return forwardCall<int32_t>(m_script, "GetCadTimeout");
}
// The number is passed on without conversion, so its unit is whatever the script takes it to be.
int32_t cadStartInfoVBSC::SetCadTimeout(int32_t timeout) {
    return forwardCall<int32_t>(m_script, "SetCadTimeout", timeout);
}
// Works in two steps: the answer is taken as a plain variant, then variantToDispatch looks for an
// object in it. A failing call still throws in the first step; only a successful answer without an
// object becomes the empty dispatch.
mzIDispatchC cadStartInfoVBSC::GetEnhancedProperties() {
    // An answer without an object is no error: there are no enhanced properties.
    return variantToDispatch(forwardCall<mzComVariantC>(m_script, "GetEnhancedProperties"));
}
// Takes the object in the same form in which the getter answers it, so a value that was read can
// be written back without a wrap.
int32_t cadStartInfoVBSC::SetEnhancedProperties(mzIDispatchC properties) {
    return forwardCall<int32_t>(m_script, "SetEnhancedProperties", properties);
}

} // namespace KivoCadProxies
