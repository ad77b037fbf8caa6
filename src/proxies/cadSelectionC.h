// cadSelectionC, one selection of the interactive session (an object picked in a component
// path), as far as the model representation passes it on: its identity, its class record and its
// script object. Its own script methods are not built yet: its method table is empty, so
// scripts reach none on a native one.
#pragma once

#include "proxies/proxyInterfaceT.h"
#include "proxies/scriptWrap.h"

#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyObjectC.h"

namespace KivoCadProxies {

/// The selection interface (not a model object: its base is proxyObjectC). Abstract.
class cadSelectionC : public proxyInterfaceT<cadSelectionC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    /// The script object behind the interface (the object itself for a native one).
    virtual mzIDispatchC getScriptObject() = 0;
};

/// Null for an empty script; a native selection itself; else a new cadSelectionVBST around it
/// (no type question). Nothing is thrown.
template <> ProxyPtrT<cadSelectionC> wrapScriptObject<cadSelectionC>(const mzIDispatchC& script);
ProxyPtrT<cadSelectionC> variantToSelection(const mzComVariantC& variant);

} // namespace KivoCadProxies
