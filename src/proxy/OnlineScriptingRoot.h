// The NX scripting root of a running session, as far as start-up and shut-down need it: made
// once and registered with the engine as the active object "iface.ugnx", with its command
// manager bound to the catalogue's "iface.cadcommandmanager". The root's own script methods
// (documents, windows, selection, options, events, the CAD state) are not built yet: of them
// scripts reach only "GetCommandManager".
#pragma once

#include "proxies/cadCommandManagerC.h"
#include "proxies/cadScriptingRootImplT.h"

#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

/// The online root. Made and released only through the three static operations; calls come on
/// NX's user-interface thread.
class OnlineScriptingRoot
    : public KivoCadProxies::cadScriptingRootImplT<KivoCadProxies::cadScriptingRootC> {
public:
    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }

    /// Makes the root once (later calls give the same one), registers it as "iface.ugnx" and
    /// makes its command manager. Answers the root (null only when it cannot be made).
    static ProxyPtrT<OnlineScriptingRoot> InitInstance();
    /// The root; null before InitInstance and after Teardown.
    static ProxyPtrT<OnlineScriptingRoot> Instance();
    /// Revokes "iface.ugnx" and releases the root; nothing when there is none.
    static void Teardown();

    mzIDispatchC getScriptObject() override;
    /// The root's command manager (the catalogue's registry of commands).
    ProxyPtrT<KivoCadProxies::cadCommandManagerC> GetCommandManager() override;

private:
    OnlineScriptingRoot();

    ProxyPtrT<KivoCadProxies::cadCommandManagerC> m_commandManager;
    int32_t m_cookie = 0;
    bool m_registered = false;
};
