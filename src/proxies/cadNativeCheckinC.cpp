// The native check-in's calls by name.

#include "proxies/cadNativeCheckinC.h"

#include "proxies/cadObjectFactoryVBSC.h"

namespace KivoCadProxies {

cadNativeCheckinC::cadNativeCheckinC()
    : m_script(buildWithObjectFactory(mzComStringC("iface.cadnativecheckin"))) {}

void cadNativeCheckinC::BindToScriptingRoot(const ProxyPtrT<cadScriptingRootC>& root) {
    (void)forwardCall<mzComVariantC>(m_script, "BindToScriptingRoot", objectToVariant(root));
}

void cadNativeCheckinC::BindToCad(const mzComStringC& name) {
    (void)forwardCall<mzComVariantC>(m_script, "BindToCad", name);
}

void cadNativeCheckinC::SetCadDocumentName(const mzComStringC& name) {
    (void)forwardCall<mzComVariantC>(m_script, "SetCadDocumentName", name);
}

void cadNativeCheckinC::SetOutputFileName(const mzComStringC& name) {
    (void)forwardCall<mzComVariantC>(m_script, "SetOutputFileName", name);
}

void cadNativeCheckinC::SetCustomParameters(const mzIDispatchC& parameters) {
    (void)forwardCall<mzComVariantC>(m_script, "SetCustomParameters", parameters);
}

bool cadNativeCheckinC::Execute(bool interactive) {
    // The catalogue answers an integer; a boolean answer is taken as well.
    const mzComVariantC answer = forwardCall<mzComVariantC>(m_script, "Execute", interactive);
    bool flag = false;
    if (KivoCadComm::readCallResult(answer, &flag)) {
        return flag;
    }
    int32_t value = 0;
    if (KivoCadComm::readCallResult(answer, &value)) {
        return value != 0;
    }
    (void)mzIDispatchC::setConversionError(m_script, mzComStringC("Execute"), kDispatchMethod,
                                           mzComVariantArrayC());
    throwScriptCallFailure();
}

textListT cadNativeCheckinC::GetErrors() {
    return arrayToTextList(forwardCall<mzComVariantArrayC>(m_script, "GetErrors"));
}

} // namespace KivoCadProxies
