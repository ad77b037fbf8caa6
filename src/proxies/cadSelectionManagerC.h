// cadSelectionManagerC, the selection manager of a CAD instance, as far as the scripting root
// passes it on: its identity, its class record and its script object. Its own script methods
// are not built yet: its method table is empty, so scripts reach none on a native one.
#pragma once

#include "proxies/proxyInterfaceT.h"
#include "proxies/scriptWrap.h"

#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyObjectC.h"

namespace KivoCadProxies {

/// The selection manager interface. Abstract; reference counted like every script object.
class cadSelectionManagerC : public proxyInterfaceT<cadSelectionManagerC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    /// The script object behind the interface (the object itself for a native one).
    virtual mzIDispatchC getScriptObject() = 0;
};

/// The selection manager of a variant: null for an empty value or one without an object, the native
/// cadSelectionManagerC itself, else a new cadSelectionManagerVBST<cadSelectionManagerC>. Nothing
/// is thrown.
template <>
ProxyPtrT<cadSelectionManagerC> wrapScriptObject<cadSelectionManagerC>(const mzIDispatchC& script);
ProxyPtrT<cadSelectionManagerC> variantToSelectionManager(const mzComVariantC& variant);

} // namespace KivoCadProxies
