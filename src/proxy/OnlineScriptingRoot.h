// The NX scripting root of a running session: the NX root (ScriptingRoot.h) made once and
// registered with the engine as the active object "iface.ugnx", with the process-wide command
// manager (the NX commands in the catalogue's "iface.cadcommandmanager") and event manager
// ("ModelSaved"). Not built yet: its window, selection-manager, CAD-state and running-process
// hooks, each of which fails "Not built: " + its operation.
#pragma once

#include "proxy/ScriptingRoot.h"

#include "proxies/cadCommandManagerC.h"

#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

/// The online root. Made and released only through the three static operations; calls come on
/// NX's user-interface thread.
class OnlineScriptingRoot : public KivoCadProxies::UGNX::ScriptingRoot {
public:
    /// Makes the root once (later calls give the same one), registers it as "iface.ugnx" and
    /// makes the command manager and the event manager (one that fails is logged and left
    /// out). Answers the root (null only when it cannot be made).
    static ProxyPtrT<OnlineScriptingRoot> InitInstance();
    /// The root; null before InitInstance and after Teardown.
    static ProxyPtrT<OnlineScriptingRoot> Instance();
    /// Releases the event manager and the command manager (which unregisters its commands),
    /// revokes "iface.ugnx" and releases the root; nothing when there is none.
    static void Teardown();

    mzIDispatchC getScriptObject() override;

protected:
    /// The process-wide command manager, made now when start-up could not make it.
    ProxyPtrT<KivoCadProxies::cadCommandManagerC> onGetCommandManager() override;
    ProxyPtrT<KivoCadProxies::cadSelectionManagerC> onGetSelectionManager() override;
    ProxyPtrT<KivoCadProxies::cadEventManagerC> onGetEventManager() override;
    int32_t onGetCadState() override;
    ProxyPtrT<KivoCadProxies::cadWindowC> onGetActiveWindow() override;
    mzComVariantArrayC onGetWindows() override;
    ProxyPtrT<KivoCadProxies::cadDocumentC>
    onGetDocumentByWindow(ProxyPtrT<KivoCadProxies::cadWindowC> window) override;
    ProxyPtrT<KivoCadProxies::cadWindowC>
    onGetWindowByDocument(ProxyPtrT<KivoCadProxies::cadDocumentC> document) override;
    mzComVariantArrayC onGetRunningProcesses() override;

private:
    OnlineScriptingRoot();

    int32_t m_cookie = 0;
    bool m_registered = false;
};
