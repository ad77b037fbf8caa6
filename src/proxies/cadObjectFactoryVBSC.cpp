// cadObjectFactoryVBSC: the factory's lookup and its forwards.

#include "proxies/cadObjectFactoryVBSC.h"

#include "proxies/proxyConversions.h"

namespace KivoCadProxies {

namespace {

// The object an answer holds as a script object; empty for any other answer (never an error).
mzIDispatchC objectOfAnswer(const mzIDispatchC& script, const char* name,
                            const mzComStringC& argument) {
    // The answer is read as a plain variant, so a number, a text or an empty value gets through
    // the call and turns into an empty object in the conversion. A call that fails still throws
    // from forwardCall.
    return variantToDispatch(forwardCall<mzComVariantC>(script, name, argument));
}

} // namespace

// The running object is looked up here and m_script is not assigned again in this class, so a
// factory made before the object runs stays empty for its whole life.
cadObjectFactoryVBSC::cadObjectFactoryVBSC()
    : m_script(getRunningScriptObject(mzComStringC(u"iface.cadobjectfactory"))) {}

int32_t cadObjectFactoryVBSC::RegisterBuilder(ProxyPtrT<cadScriptingRootC> root, mzComStringC name,
                                              ProxyPtrT<cadObjectBuilderC> builder) {
    // objectToVariant turns a null root or builder into the empty value, which keeps the argument
    // count at three. The script can thus tell this form from the two-argument one, where the name
    // comes first.
    return forwardCall<int32_t>(m_script, "RegisterBuilder", objectToVariant(root), name,
                                objectToVariant(builder));
}

int32_t cadObjectFactoryVBSC::RegisterBuilder(mzComStringC name,
                                              ProxyPtrT<cadObjectBuilderC> builder) {
    return forwardCall<int32_t>(m_script, "RegisterBuilder", name, objectToVariant(builder));
}

int32_t cadObjectFactoryVBSC::UnregisterBuilder(ProxyPtrT<cadScriptingRootC> root,
                                                mzComStringC name) {
    return forwardCall<int32_t>(m_script, "UnregisterBuilder", objectToVariant(root), name);
}

int32_t cadObjectFactoryVBSC::UnregisterBuilder(mzComStringC name) {
    return forwardCall<int32_t>(m_script, "UnregisterBuilder", name);
}

textListT cadObjectFactoryVBSC::GetBuilderNames(ProxyPtrT<cadScriptingRootC> root) {
    // The answer must be an array before arrayToTextList sees it, so an answer of another kind
    // throws and does not pass for an empty list.
    return arrayToTextList(
        forwardCall<mzComVariantArrayC>(m_script, "GetBuilderNames", objectToVariant(root)));
}

textListT cadObjectFactoryVBSC::GetBuilderNames() {
    return arrayToTextList(forwardCall<mzComVariantArrayC>(m_script, "GetBuilderNames"));
}

mzIDispatchC cadObjectFactoryVBSC::Build(mzComStringC builderName) {
    return objectOfAnswer(m_script, "Build", builderName);
}

mzIDispatchC cadObjectFactoryVBSC::CreateInProcessObject(mzComStringC name) {
    // The name is sent exactly as spelled here, and correcting it would ask the script for a
    // different member.
    return objectOfAnswer(m_script, "createInProcesObject", name);
}

mzIDispatchC cadObjectFactoryVBSC::GetInProcessObject(mzComStringC name) {
    return objectOfAnswer(m_script, "getInProcessObject", name);
}

mzIDispatchC buildWithObjectFactory(const mzComStringC& builderName) {
    // The lookup is repeated on each call, so an object that began to run after an earlier failure
    // is found. The local pointer also releases the service when Build throws.
    const ProxyPtrT<cadObjectFactoryVBSC> factory(new cadObjectFactoryVBSC);
    return factory->Build(builderName);
}

} // namespace KivoCadProxies
