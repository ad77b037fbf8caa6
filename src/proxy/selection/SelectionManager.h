// The NX selection manager's process-wide instance as the session's root creates, hands out and
// releases it. Stands in for the selection manager's own header: only the three members the
// root calls; the manager itself is not built yet.
#pragma once

#include "proxies/cadSelectionManagerC.h"

namespace KivoCadProxies::UGNX {

/// The NX selection manager. Not built yet: InitInstance fails "Not built:
/// GetSelectionManager", Instance answers null, Teardown does nothing.
class SelectionManager {
public:
    /// Creates the process-wide manager once (what the construction throws reaches the caller
    /// and nothing is stored); a new reference to it.
    static ProxyPtrT<KivoCadProxies::cadSelectionManagerC> InitInstance();
    /// A new reference to the process-wide manager, or null; never creates one.
    static ProxyPtrT<KivoCadProxies::cadSelectionManagerC> Instance();
    /// Empties the store and releases the manager (nothing when empty).
    static void Teardown();
};

} // namespace KivoCadProxies::UGNX
