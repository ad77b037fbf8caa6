// The scripting root of the running session as the builders and the NX objects reach it: the
// object registered with the engine as the active object "iface.ugnx" (the host registers its
// root there), and the hook body that the NX objects share for their GetScriptingRoot.
#pragma once

#include "proxies/cadScriptingRootC.h"

/// The root registered as "iface.ugnx", through wrapScriptingRoot: this module's native root
/// itself, else a new script wrapper of the registered object; null when none is registered.
/// Looked up anew on every call. Any thread; the engine's running-object table answers.
ProxyPtrT<KivoCadProxies::cadScriptingRootC> getActiveScriptingRoot();

/// The shared onGetScriptingRoot hook of the NX objects: Base's hook answers
/// getActiveScriptingRoot(), with no trace frame of its own.
template <class Base> class activeRootHookT : public Base {
protected:
    ProxyPtrT<KivoCadProxies::cadScriptingRootC> onGetScriptingRoot() override {
        return getActiveScriptingRoot();
    }
};
