// cadObjectVBST<I>: the script-backed implementation of the cadObjectC operations, the base of
// every wrapper of a model-object interface and itself the wrapper of a plain object.
#pragma once

#include "proxies/cadObjectC.h"

namespace KivoCadProxies {

/// Derives from I (cadObjectC or an interface derived from it) and holds the script object
/// from construction to destruction. Every operation forwards by name; failures throw by the
/// failure rule of script calls. Runs on the calling thread.
template <class I> class cadObjectVBST : public I {
public:
    explicit cadObjectVBST(const mzIDispatchC& script) : m_script(script) {}

    mzIDispatchC getScriptObject() override { return m_script; }
    ProxyPtrT<cadScriptingRootC> GetScriptingRoot() override {
        return variantToScriptingRoot(forwardCall<mzComVariantC>(m_script, "GetScriptingRoot"));
    }
    /// No call: a plain object is of type "cadObjectC"; wrappers of derived interfaces ask.
    mzComStringC GetObjectType() override { return mzComStringC(u"cadObjectC"); }
    bool IsValid() override { return forwardCall<bool>(m_script, "IsValid"); }
    mzComStringC GetName() override { return forwardCall<mzComStringC>(m_script, "GetName"); }
    mzComVariantArrayC GetAttributes() override {
        return forwardCall<mzComVariantArrayC>(m_script, "GetAttributes");
    }
    mzComVariantArrayC GetAttributesFilteredByFlags(int32_t requiredFlags, int32_t excludedFlags,
                                                    int32_t atLeastOneFlags) override {
        return forwardCall<mzComVariantArrayC>(m_script, "GetAttributesFilteredByFlags",
                                               requiredFlags, excludedFlags, atLeastOneFlags);
    }
    mzComVariantArrayC GetAttributesFilteredByName(mzComStringC name) override {
        return forwardCall<mzComVariantArrayC>(m_script, "GetAttributesFilteredByName", name);
    }
    ProxyPtrT<cadAttributeC> AddAttribute(mzComStringC attributeName, int32_t attributeClass,
                                          int32_t attributeType, mzComVariantC attributeValue,
                                          mzIDispatchC scriptObject) override {
        return attributeFromAnswer(
            forwardCall<mzComVariantC>(m_script, "AddAttribute", attributeName, attributeClass,
                                       attributeType, attributeValue, scriptObject));
    }
    ProxyPtrT<cadAttributeC> AddAttribute(mzComStringC attributeName, int32_t attributeClass,
                                          int32_t attributeType,
                                          mzComVariantC attributeValue) override {
        return attributeFromAnswer(forwardCall<mzComVariantC>(m_script, "AddAttribute",
                                                              attributeName, attributeClass,
                                                              attributeType, attributeValue));
    }

protected:
    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
