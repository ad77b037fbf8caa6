// The root adapter: the scripting root the plug-in hands to the catalogue's instance reference
// "iface.cadinstanceref", so that the catalogue reaches the session through whichever root is
// active. Only its identity and hand-over are built; the methods it forwards to the active
// root are not built yet (scripts reach none of them on it).
#pragma once

#include "proxies/cadScriptingRootImplT.h"

#include "runtime/com/mzIDispatchC.h"

/// Not bound to a thread; reference counted; one per process (getRootAdapter).
class MTScriptingRootAdapterC
    : public KivoCadProxies::cadScriptingRootImplT<KivoCadProxies::cadScriptingRootC> {
public:
    MTScriptingRootAdapterC();

    /// "MTScriptingRootAdapterC" gives the adapter itself; other identities go to the root's.
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;
    mzIDispatchC getScriptObject() override;
};

/// The adapter singleton, made when missing.
ProxyPtrT<MTScriptingRootAdapterC> getRootAdapter();
/// The adapter singleton when it was made, else null.
ProxyPtrT<MTScriptingRootAdapterC> currentRootAdapter();

/// Makes the catalogue object "iface.cadinstanceref" and calls its "SetRef" with the adapter,
/// then "Enable". Failures of the calls are not examined (they stay the thread's last error).
void registerRootAdapter(const ProxyPtrT<MTScriptingRootAdapterC>& adapter);
/// "Disable", then "SetRef" with an empty value, on the instance reference of the hand-over,
/// which is then let go. Nothing without an earlier hand-over.
void unregisterRootAdapter();
