// cadProxyInfoC: the method table in its table order (not the slot order), the wrapper's
// forwards and the wrap.

#include "proxies/cadProxyInfoC.h"

#include "proxies/cadProxyInfoVBSC.h"

namespace KivoCadProxies {

using P = cadProxyInfoC;

// Describes a CAD proxy to scripts through a method table, and implements the same interface over
// a catalogue script object. A script object or variant enters through the wrap functions and
// becomes a cadProxyInfoVBSC, whose methods each make one call on m_script under their own name.
// Plain answers come back as texts or integers, lists pass through an array conversion, and start
// configurations are wrapped once more as cadStartInfoC objects. No answer is kept, so repeating a
// getter asks the script again.
const proxyClassInfo* cadProxyInfoC::staticClassInfo() {
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&P::GetProxyName>                ("GetProxyName"),
        proxyMethod<&P::GetCountProxyPackages>       ("GetCountProxyPackages"),
        proxyMethod<&P::GetProxyPackages>            ("GetProxyPackages"),
        proxyMethod<&P::GetProxyPackage>             ("GetProxyPackage"),
        proxyMethod<&P::LoadProxyPackages>           ("LoadProxyPackages"),
        proxyMethod<&P::GetCadName>                  ("GetCadName"),
        proxyMethod<&P::GetCountExtensions>          ("GetCountExtensions"),
        proxyMethod<&P::GetExtensions>               ("GetExtensions"),
        proxyMethod<&P::GetExtension>                ("GetExtension"),
        proxyMethod<&P::GetCountExportFormats>       ("GetCountExportFormats"),
        proxyMethod<&P::GetExportFormats>            ("GetExportFormats"),
        proxyMethod<&P::GetExportFormat>             ("GetExportFormat"),
        proxyMethod<&P::GetExportOptions>            ("GetExportOptions"),
        proxyMethod<&P::GetCountImportFormats>       ("GetCountImportFormats"),
        proxyMethod<&P::GetImportFormats>            ("GetImportFormats"),
        proxyMethod<&P::GetImportFormat>             ("GetImportFormat"),
        proxyMethod<&P::GetImportOptions>            ("GetImportOptions"),
        proxyMethod<&P::GetImportVisible>            ("GetImportVisible"),
        proxyMethod<&P::GetCountStartConfigurations> ("GetCountStartConfigurations"),
        proxyMethod<&P::GetStartConfigurations>      ("GetStartConfigurations"),
        proxyMethod<&P::GetStartConfiguration>       ("GetStartConfiguration"),
        proxyMethod<&P::GetDefaultStartConfiguration>("GetDefaultStartConfiguration"),
        proxyMethod<&P::HasStartConfiguration>       ("HasStartConfiguration"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadProxyInfoC", proxyParents<proxyObjectC>(), kMethods);
    // The table and the record are function statics, built on the first call and kept until the
    // process ends, so each call returns the same pointer and callers must not free it.
    return &record;
}

template <> ProxyPtrT<cadProxyInfoC> wrapScriptObject<cadProxyInfoC>(const mzIDispatchC& script) {
    // Unlike the options provider's wrapper, this one is a plain class with a fixed interface, so
    // it is named without a template argument.
    return wrapAsWrapper<cadProxyInfoC, cadProxyInfoVBSC>(script);
}

ProxyPtrT<cadProxyInfoC> variantToProxyInfo(const mzComVariantC& variant) {
    return variantToProxy<cadProxyInfoC>(variant);
}

// ---- cadProxyInfoVBSC ---------------------------------------------------------------------------

namespace {

// Shared path of the four text list getters: the script method is called without arguments, its
// answer must be an array, and the array then becomes a list of texts. A failed call throws before
// the conversion starts.
textListT textsOf(const mzIDispatchC& script, const char* name) {
    return arrayToTextList(forwardCall<mzComVariantArrayC>(script, name));
}

} // namespace

mzComStringC cadProxyInfoVBSC::GetProxyName() {
    return forwardCall<mzComStringC>(m_script, "GetProxyName");
}
mzComStringC cadProxyInfoVBSC::GetCadName() {
    return forwardCall<mzComStringC>(m_script, "GetCadName");
}
int32_t cadProxyInfoVBSC::GetCountProxyPackages() {
    return forwardCall<int32_t>(m_script, "GetCountProxyPackages");
}
textListT cadProxyInfoVBSC::GetProxyPackages() {
    return textsOf(m_script, "GetProxyPackages");
}
// The index goes to the script as it is. It is not compared with GetCountProxyPackages first, so
// the script decides which values are in range and where counting starts. The other getters by
// index work the same way.
mzComStringC cadProxyInfoVBSC::GetProxyPackage(int32_t index) {
    return forwardCall<mzComStringC>(m_script, "GetProxyPackage", index);
}
// The script's integer is handed back without being interpreted, so a caller that cares about the
// outcome has to look at it.
int32_t cadProxyInfoVBSC::LoadProxyPackages() {
    return forwardCall<int32_t>(m_script, "LoadProxyPackages");
}
int32_t cadProxyInfoVBSC::GetCountExtensions() {
    return forwardCall<int32_t>(m_script, "GetCountExtensions");
}
textListT cadProxyInfoVBSC::GetExtensions() {
    return textsOf(m_script, "GetExtensions");
}
mzComStringC cadProxyInfoVBSC::GetExtension(int32_t index) {
    return forwardCall<mzComStringC>(m_script, "GetExtension", index);
}
int32_t cadProxyInfoVBSC::GetCountExportFormats() {
    return forwardCall<int32_t>(m_script, "GetCountExportFormats");
}
textListT cadProxyInfoVBSC::GetExportFormats() {
    return textsOf(m_script, "GetExportFormats");
}
mzComStringC cadProxyInfoVBSC::GetExportFormat(int32_t index) {
    return forwardCall<mzComStringC>(m_script, "GetExportFormat", index);
}
mzComStringC cadProxyInfoVBSC::GetExportOptions(mzComStringC format) {
    return forwardCall<mzComStringC>(m_script, "GetExportOptions", format);
}
int32_t cadProxyInfoVBSC::GetCountImportFormats() {
    return forwardCall<int32_t>(m_script, "GetCountImportFormats");
}
textListT cadProxyInfoVBSC::GetImportFormats() {
    return textsOf(m_script, "GetImportFormats");
}
mzComStringC cadProxyInfoVBSC::GetImportFormat(int32_t index) {
    return forwardCall<mzComStringC>(m_script, "GetImportFormat", index);
}
mzComStringC cadProxyInfoVBSC::GetImportOptions(mzComStringC format) {
    return forwardCall<mzComStringC>(m_script, "GetImportOptions", format);
}
// The answer is read as an integer although the name sounds like a yes or no question. Changing
// the type to bool would change both the interface and the conversion applied to the script's
// answer.
int32_t cadProxyInfoVBSC::GetImportVisible(mzComStringC format) {
    return forwardCall<int32_t>(m_script, "GetImportVisible", format);
}
int32_t cadProxyInfoVBSC::GetCountStartConfigurations() {
    return forwardCall<int32_t>(m_script, "GetCountStartConfigurations");
}
P::startInfoListT cadProxyInfoVBSC::GetStartConfigurations() {
    // The script's array is converted first, then the lambda turns each element into a start
    // configuration. It takes the element's position because the list conversion passes one, but
    // the result does not depend on it.
    return arrayToProxyList<cadStartInfoC>(
        forwardCall<mzComVariantArrayC>(m_script, "GetStartConfigurations"),
        [](const mzComVariantC& element, int32_t) { return variantToStartInfo(element); });
}
P::startInfoT cadProxyInfoVBSC::GetDefaultStartConfiguration() {
    // The answer is taken as a variant and not directly as an object, so that an answer without an
    // object reaches variantToStartInfo and becomes null instead of a conversion error.
    // GetStartConfiguration relies on the same step for a name that yields no object.
    return variantToStartInfo(forwardCall<mzComVariantC>(m_script, "GetDefaultStartConfiguration"));
}
bool cadProxyInfoVBSC::HasStartConfiguration(mzComStringC name) {
    // The only operation here that goes through forwardFlagCall, since it is the only one that
    // answers with a boolean.
    return forwardFlagCall(m_script, "HasStartConfiguration", name);
}
P::startInfoT cadProxyInfoVBSC::GetStartConfiguration(mzComStringC name) {
    return variantToStartInfo(forwardCall<mzComVariantC>(m_script, "GetStartConfiguration", name));
}

} // namespace KivoCadProxies
