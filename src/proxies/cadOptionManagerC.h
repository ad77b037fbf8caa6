// cadOptionManagerC, the option manager of a CAD instance, as far as the interfaces of commands and
// events pass it on: its identity, its class record and its script object. Its own script methods
// are not built yet: its method table is empty, so scripts reach none on a native one.
#pragma once

#include "proxies/proxyInterfaceT.h"
#include "proxies/scriptWrap.h"

#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyObjectC.h"

namespace KivoCadProxies {

/// The option manager interface. Abstract; reference counted like every script object.
class cadOptionManagerC : public proxyInterfaceT<cadOptionManagerC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    /// The script object behind the interface (the object itself for a native one).
    virtual mzIDispatchC getScriptObject() = 0;
};

/// The option manager of a variant: null for an empty value or one without an object, the native
/// cadOptionManagerC itself, else a new cadOptionManagerVBST<cadOptionManagerC>. Nothing is thrown.
template <>
ProxyPtrT<cadOptionManagerC> wrapScriptObject<cadOptionManagerC>(const mzIDispatchC& script);
ProxyPtrT<cadOptionManagerC> variantToOptionManager(const mzComVariantC& variant);

} // namespace KivoCadProxies
