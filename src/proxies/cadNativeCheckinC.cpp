// The native check-in's construction over the object factory, its calls by name and its
// method table.

#include "proxies/cadNativeCheckinC.h"

#include "proxies/cadObjectFactoryVBSC.h"
#include "proxies/scriptWrap.h"

namespace KivoCadProxies {

namespace {
using N = cadNativeCheckinC;
} // namespace

// Only the operations with a row here can be called by name from a script. GetErrorTexts has none,
// so it stays a helper for native callers. A new operation needs its own row ahead of
// proxyMethodEnd(), which closes the table.
const proxyClassInfo* cadNativeCheckinC::staticClassInfo() {
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&N::BindToCad>                 ("BindToCad"),
        proxyMethod<&N::BindToScriptingRoot>       ("BindToScriptingRoot"),
        proxyMethod<&N::SetCadDocument>            ("SetCadDocument"),
        proxyMethod<&N::GetCadDocumentName>        ("GetCadDocumentName"),
        proxyMethod<&N::SetCadDocumentName>        ("SetCadDocumentName"),
        proxyMethod<&N::GetModelDefinitionName>    ("GetModelDefinitionName"),
        proxyMethod<&N::SetModelDefinitionName>    ("SetModelDefinitionName"),
        proxyMethod<&N::GetOutputFileName>         ("GetOutputFileName"),
        proxyMethod<&N::SetOutputFileName>         ("SetOutputFileName"),
        proxyMethod<&N::GetTemporaryFilesDirectory>("GetTemporaryFilesDirectory"),
        proxyMethod<&N::SetTemporaryFilesDirectory>("SetTemporaryFilesDirectory"),
        proxyMethod<&N::GetCustomParameters>       ("GetCustomParameters"),
        proxyMethod<&N::SetCustomParameters>       ("SetCustomParameters"),
        proxyMethod<&N::GetErrors>                 ("GetErrors"),
        proxyMethod<&N::Execute>                   ("Execute"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadNativeCheckinC", proxyParents<proxyObjectC>(), kMethods);
    // Table and record are function-local statics, built on the first call in that order because
    // the record is made from the table. Every call returns the same address, so callers must not
    // free it.
    return &record;
}

// The methods below only read m_script, so one check-in's settings, run and errors all go through
// the object built here. The class keeps no copy of the names or the document.
cadNativeCheckinC::cadNativeCheckinC()
    : m_script(buildWithObjectFactory(mzComStringC("iface.cadnativecheckin"))) {}

// The template argument is the type the answer is read as, and the text is the name sent to the
// script, so renaming the C++ method must leave that text alone. The script's integer is handed
// back unexamined; the caller has to look at it.
int32_t cadNativeCheckinC::BindToCad(mzComStringC name) {
    return forwardCall<int32_t>(m_script, "BindToCad", name);
}

// The script side takes a script object, not a proxy pointer, hence the conversion before the
// call.
int32_t cadNativeCheckinC::BindToScriptingRoot(ProxyPtrT<cadScriptingRootC> root) {
    return forwardCall<int32_t>(m_script, "BindToScriptingRoot", objectToVariant(root));
}

int32_t cadNativeCheckinC::SetCadDocument(ProxyPtrT<cadDocumentC> document) {
    return forwardCall<int32_t>(m_script, "SetCadDocument", objectToVariant(document));
}

// Asks the script on each call, since nothing is cached here.
mzComStringC cadNativeCheckinC::GetCadDocumentName() {
    return forwardCall<mzComStringC>(m_script, "GetCadDocumentName");
}

int32_t cadNativeCheckinC::SetCadDocumentName(mzComStringC name) {
    return forwardCall<int32_t>(m_script, "SetCadDocumentName", name);
}

mzComStringC cadNativeCheckinC::GetModelDefinitionName() {
    return forwardCall<mzComStringC>(m_script, "GetModelDefinitionName");
}

int32_t cadNativeCheckinC::SetModelDefinitionName(mzComStringC name) {
    return forwardCall<int32_t>(m_script, "SetModelDefinitionName", name);
}

mzComStringC cadNativeCheckinC::GetOutputFileName() {
    return forwardCall<mzComStringC>(m_script, "GetOutputFileName");
}

int32_t cadNativeCheckinC::SetOutputFileName(mzComStringC name) {
    return forwardCall<int32_t>(m_script, "SetOutputFileName", name);
}

mzComStringC cadNativeCheckinC::GetTemporaryFilesDirectory() {
    return forwardCall<mzComStringC>(m_script, "GetTemporaryFilesDirectory");
}

int32_t cadNativeCheckinC::SetTemporaryFilesDirectory(mzComStringC directory) {
    return forwardCall<int32_t>(m_script, "SetTemporaryFilesDirectory", directory);
}

mzIDispatchC cadNativeCheckinC::GetCustomParameters() {
    return forwardCall<mzIDispatchC>(m_script, "GetCustomParameters");
}

// The handle is already a script object, so it goes out as it is, without objectToVariant.
int32_t cadNativeCheckinC::SetCustomParameters(mzIDispatchC parameters) {
    return forwardCall<int32_t>(m_script, "SetCustomParameters", parameters);
}

mzComVariantArrayC cadNativeCheckinC::GetErrors() {
    return forwardCall<mzComVariantArrayC>(m_script, "GetErrors");
}

// Failure can show in two ways: an answer of 0 is returned as a value, while a call that itself
// fails throws. Callers need to handle both.
int32_t cadNativeCheckinC::Execute(bool flag) {
    return forwardCall<int32_t>(m_script, "Execute", flag);
}

// Makes a fresh GetErrors call each time, so it can throw as that call does.
textListT cadNativeCheckinC::GetErrorTexts() {
    return arrayToTextList(GetErrors());
}

} // namespace KivoCadProxies
