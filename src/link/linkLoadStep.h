// What the catalogue link makes while the module loads, in its order.
#pragma once

namespace KivoCadComm {

/// Makes the link's load-time objects, each once, in this order: the holder of the application
/// object (linkApplicationObject), the application's name, the link's observer
/// (KivoCadCommCleanupC, priority 0), the registrar of cadApplicationProxyC (priority 80) and
/// the menu object's cache (menuObjectCache). They live until the module is unloaded, where
/// they go in the reverse order. Called by the module's load-time initialisation; calling it
/// again makes nothing new.
void makeLinkLoadObjects();
/// The registrars of the exchange unit's link classes (a connection's owner, the measuring
/// object), made after the per-thread COM slot.
void makeExchangeLinkLoadObjects();

} // namespace KivoCadComm
