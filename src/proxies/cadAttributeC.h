// cadAttributeC, one attribute of a model object (class and type as the catalogue's constants,
// a read-only flag and a value), with its class record and its typed wrap.
#pragma once

#include "proxies/cadObjectC.h"

#include <cstdint>

namespace KivoCadProxies {

/// The attribute interface, a model-object interface (scripts reach the cadObjectC rows on it
/// through the parent record). Abstract; no state.
class cadAttributeC : public proxyInterfaceT<cadAttributeC, cadObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    virtual int32_t GetAttributeClass() = 0;
    virtual int32_t GetAttributeType() = 0;
    virtual bool IsReadOnly() = 0;
    virtual mzComVariantC GetValue() = 0;
    virtual int32_t SetValue(mzComVariantC value) = 0;
};

/// Null for an empty script; a native attribute itself; else a new cadAttributeVBST when the
/// script's "GetObjectType" answers exactly "cadAttributeC", otherwise cadExceptionC "Unknown
/// Dispatch Type".
template <> ProxyPtrT<cadAttributeC> wrapScriptObject<cadAttributeC>(const mzIDispatchC& script);

} // namespace KivoCadProxies
