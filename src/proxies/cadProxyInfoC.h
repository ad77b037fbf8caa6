// cadProxyInfoC, one CAD proxy of the catalogue with its packages, formats and start
// configurations, as far as the CAD manager passes it on: its identity, its class record and its
// script object. Its own script methods are not built yet: its method table is empty, so
// scripts reach none on a native one.
#pragma once

#include "proxies/proxyInterfaceT.h"
#include "proxies/scriptWrap.h"

#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyObjectC.h"

namespace KivoCadProxies {

/// The interface. Abstract; reference counted like every script object.
class cadProxyInfoC : public proxyInterfaceT<cadProxyInfoC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    /// The script object behind the interface (the object itself for a native one).
    virtual mzIDispatchC getScriptObject() = 0;
};

/// Null for an empty script, the native cadProxyInfoC itself, else a new free-threaded
/// cadProxyInfoVBSC around it. Nothing is thrown.
template <> ProxyPtrT<cadProxyInfoC> wrapScriptObject<cadProxyInfoC>(const mzIDispatchC& script);
/// wrapScriptObject of variantToDispatch: null for an empty value or one without an object.
ProxyPtrT<cadProxyInfoC> variantToProxyInfo(const mzComVariantC& variant);

} // namespace KivoCadProxies
