// cadObjectImplT<I>, the implementation template of the cadObjectC level that every native model
// object derives from: public thunks that call protected hooks "on" + method name through the
// shared invokers, the object itself as its script object, and the default hooks of the two
// attribute filters and of the two AddAttribute forms.
#pragma once

#include "proxies/cadAttributeC.h"
#include "proxies/cadObjectC.h"
#include "proxies/proxyInvokers.h"

#include <cstdint>

namespace KivoCadProxies {

/// Whether an attribute of class attributeClass passes a filter: it holds every bit of
/// requiredFlags, no bit of excludedFlags and, unless atLeastOneFlags is 0, a bit of
/// atLeastOneFlags. The one filter test of every attribute list.
bool matchesAttributeFlags(int32_t attributeClass, int32_t requiredFlags, int32_t excludedFlags,
                           int32_t atLeastOneFlags);
/// The attributes of attributes (a variant array of attribute objects, each taken by
/// variantToObject) whose attribute class matchesAttributeFlags; in their order.
/// Elements that are no attribute are left out; an object of an unknown type throws
/// cadExceptionC "Unknown Dispatch Type".
mzComVariantArrayC filterAttributesByFlags(const mzComVariantArrayC& attributes,
                                           int32_t requiredFlags, int32_t excludedFlags,
                                           int32_t atLeastOneFlags);
/// The attributes whose GetName equals name exactly, with case; in their order.
mzComVariantArrayC filterAttributesByName(const mzComVariantArrayC& attributes,
                                          const mzComStringC& name);

/// Derives from I (cadObjectC or an interface derived from it) and implements the operations of
/// cadObjectC; the template of the next level derives from it, the native class from the last
/// level and overrides the hooks. GetObjectType answers "cadObjectC" (each deeper level answers
/// its own name); ToString is cadObjectC's default. A hook's cadExceptionC reaches the caller as
/// proxyExecuteExceptionC with its code, source and description. No state; the threads of I.
template <class I> class cadObjectImplT : public I {
public:
    mzIDispatchC getScriptObject() override { return mzIDispatchC(this); }
    ProxyPtrT<cadScriptingRootC> GetScriptingRoot() override {
        return invokeHookReturningObject(*this, &cadObjectImplT::onGetScriptingRoot);
    }
    mzComStringC GetObjectType() override { return mzComStringC(u"cadObjectC"); }
    bool IsValid() override { return invokeHookPlain(*this, &cadObjectImplT::onIsValid); }
    mzComStringC GetName() override {
        return invokeHookReturningString(*this, &cadObjectImplT::onGetName);
    }
    mzComVariantArrayC GetAttributes() override {
        return invokeHookReturningVariantArray(*this, &cadObjectImplT::onGetAttributes);
    }
    mzComVariantArrayC GetAttributesFilteredByFlags(int32_t requiredFlags, int32_t excludedFlags,
                                                    int32_t atLeastOneFlags) override {
        return invokeGetAttributesFilteredByFlagsHook(
            *this, &cadObjectImplT::onGetAttributesFilteredByFlags, requiredFlags, excludedFlags,
            atLeastOneFlags);
    }
    mzComVariantArrayC GetAttributesFilteredByName(mzComStringC name) override {
        return invokeGetAttributesFilteredByNameHook(
            *this, &cadObjectImplT::onGetAttributesFilteredByName, name);
    }
    ProxyPtrT<cadAttributeC> AddAttribute(mzComStringC attributeName, int32_t attributeClass,
                                          int32_t attributeType, mzComVariantC attributeValue,
                                          mzIDispatchC scriptObject) override {
        using hookT = ProxyPtrT<cadAttributeC> (cadObjectImplT::*)(mzComStringC, int32_t, int32_t,
                                                                   mzComVariantC, mzIDispatchC);
        return invokeAddAttributeHook5(*this, static_cast<hookT>(&cadObjectImplT::onAddAttribute),
                                       attributeName, attributeClass, attributeType, attributeValue,
                                       scriptObject);
    }
    ProxyPtrT<cadAttributeC> AddAttribute(mzComStringC attributeName, int32_t attributeClass,
                                          int32_t attributeType,
                                          mzComVariantC attributeValue) override {
        using hookT = ProxyPtrT<cadAttributeC> (cadObjectImplT::*)(mzComStringC, int32_t, int32_t,
                                                                   mzComVariantC);
        return invokeAddAttributeHook4(*this, static_cast<hookT>(&cadObjectImplT::onAddAttribute),
                                       attributeName, attributeClass, attributeType,
                                       attributeValue);
    }

protected:
    virtual ProxyPtrT<cadScriptingRootC> onGetScriptingRoot() = 0;
    virtual bool onIsValid() = 0;
    virtual mzComStringC onGetName() = 0;
    virtual mzComVariantArrayC onGetAttributes() = 0;
    /// filterAttributesByFlags over GetAttributes.
    virtual mzComVariantArrayC onGetAttributesFilteredByFlags(int32_t requiredFlags,
                                                              int32_t excludedFlags,
                                                              int32_t atLeastOneFlags) {
        return filterAttributesByFlags(this->GetAttributes(), requiredFlags, excludedFlags,
                                       atLeastOneFlags);
    }
    /// filterAttributesByName over GetAttributes.
    virtual mzComVariantArrayC onGetAttributesFilteredByName(mzComStringC name) {
        return filterAttributesByName(this->GetAttributes(), name);
    }
    /// Throws cadExceptionC {-1, "Proxies", "Invalid Operation"}.
    virtual ProxyPtrT<cadAttributeC> onAddAttribute(mzComStringC, int32_t, int32_t, mzComVariantC,
                                                    mzIDispatchC) {
        throw cadExceptionC(-1, mzComStringC(u"Proxies"), mzComStringC(u"Invalid Operation"));
    }
    /// Throws cadExceptionC {-1, "Proxies", "Not Implemented!"}.
    virtual ProxyPtrT<cadAttributeC> onAddAttribute(mzComStringC, int32_t, int32_t, mzComVariantC) {
        throw cadExceptionC(-1, mzComStringC(u"Proxies"), mzComStringC(u"Not Implemented!"));
    }
};

} // namespace KivoCadProxies
