// KivoCadProxies::UGNX::OnlineScriptingRoot, the scripting root of the interactive NX session:
// the NX root (ScriptingRoot.h) made once and registered with the engine as the active object
// "iface.ugnx", with the process-wide command, option, selection and event managers, and the
// hooks that need the running session: windows, the managers, the CAD state and the running
// processes.
#pragma once

#include "proxy/ScriptingRoot.h"

#include "proxies/cadCommandManagerC.h"
#include "proxies/cadSelectionManagerC.h"

#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

namespace KivoCadProxies::UGNX {

/// How the root makes, finds and releases the process-wide selection manager: the members of
/// SelectionManager unless a test installed others.
struct selectionManagerHooksS {
    ProxyPtrT<cadSelectionManagerC> (*m_initInstance)() = nullptr;
    ProxyPtrT<cadSelectionManagerC> (*m_instance)() = nullptr;
    void (*m_teardown)() = nullptr;
};

/// The online root. Made and released only through the three static operations, which the
/// host calls on NX's user-interface thread; the root is bound to that thread.
class OnlineScriptingRoot : public ScriptingRoot {
public:
    /// Makes the root once, registers it as "iface.ugnx" and makes the command, option,
    /// selection and event managers in this order; answers the root. A later call answers the
    /// same root and makes every manager that is missing, in the same order (a registration that
    /// failed is tried again; the root is never registered twice). What a manager's construction
    /// throws leaves after the root was stored and registered, the managers after it not made;
    /// the next call makes them. What the root's own construction throws (the catalogue's
    /// constants) leaves before anything is stored.
    static ProxyPtrT<OnlineScriptingRoot> InitInstance();
    /// The root; null before InitInstance and after Teardown.
    static ProxyPtrT<OnlineScriptingRoot> Instance();
    /// Releases the event, selection, option and command managers in this order, revokes
    /// "iface.ugnx" and releases the root; only empties the (empty) store when there is none.
    static void Teardown();

    /// For tests: the selection manager's hooks from now on (an empty set gives back
    /// SelectionManager's); answers the hooks in use before.
    static selectionManagerHooksS installSelectionManagerHooks(const selectionManagerHooksS& hooks);

    mzIDispatchC getScriptObject() override;

protected:
    /// The process-wide selection manager, or null.
    ProxyPtrT<cadSelectionManagerC> onGetSelectionManager() override;
    /// The process-wide command manager, made now when it is missing (no trace frame).
    ProxyPtrT<cadCommandManagerC> onGetCommandManager() override;
    /// The process-wide event manager, or null.
    ProxyPtrT<cadEventManagerC> onGetEventManager() override;
    /// 2, whatever the session holds.
    int32_t onGetCadState() override;
    /// A new window on the session's tag.
    ProxyPtrT<cadWindowC> onGetActiveWindow() override;
    /// One new window on the session's tag.
    mzComVariantArrayC onGetWindows() override;
    /// Always "Not supported in NX.".
    ProxyPtrT<cadDocumentC> onGetDocumentByWindow(ProxyPtrT<cadWindowC> window) override;
    /// A new window on the part of an NX document of this root; null when its tag names no part.
    /// A null document or another kind of document fails.
    ProxyPtrT<cadWindowC> onGetWindowByDocument(ProxyPtrT<cadDocumentC> document) override;
    /// runningCadProcesses(kRootGeneratorRelease): the generator as "vormoffnxgen_v192.exe".
    mzComVariantArrayC onGetRunningProcesses() override;

private:
    OnlineScriptingRoot();

    /// Registers the root as "iface.ugnx" unless it is registered.
    void registerOnce();
    /// Revokes the registration, when there is one.
    void revoke();

    int32_t m_cookie = 0;
    bool m_registered = false;
};

} // namespace KivoCadProxies::UGNX
