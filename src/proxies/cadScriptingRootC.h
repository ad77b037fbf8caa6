// cadScriptingRootC, the root of a CAD instance's scripting model (a CAD instance is represented by
// its root), as far as the interfaces of commands and events pass it on: its identity, its class
// record and its script object. Its own script methods are not built yet: its method table is
// empty, so scripts reach none on a native one.
#pragma once

#include "proxies/proxyInterfaceT.h"
#include "proxies/scriptWrap.h"

#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyObjectC.h"

namespace KivoCadProxies {

/// The scripting root interface. Abstract; reference counted like every script object.
class cadScriptingRootC : public proxyInterfaceT<cadScriptingRootC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    /// The script object behind the interface (the object itself for a native one).
    virtual mzIDispatchC getScriptObject() = 0;
};

/// The scripting root of a variant: null for an empty value or one without an object, the native
/// cadScriptingRootC itself, else a new cadScriptingRootVBST<cadScriptingRootC>. Nothing is thrown.
template <>
ProxyPtrT<cadScriptingRootC> wrapScriptObject<cadScriptingRootC>(const mzIDispatchC& script);
ProxyPtrT<cadScriptingRootC> variantToScriptingRoot(const mzComVariantC& variant);

} // namespace KivoCadProxies
