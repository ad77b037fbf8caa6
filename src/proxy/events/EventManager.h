// UGNX::EventManager, the NX session's event manager: a wrapper around a new catalogue event
// manager ("iface.cadeventmanagerbase") with the "ModelSaved" event and the root's option
// manager registered, and the one process-wide instance that start-up creates, the root hands
// out and teardown releases.
#pragma once

#include "proxies/cadEventManagerC.h"
#include "proxies/cadEventManagerVBST.h"
#include "proxies/cadScriptingRootC.h"

namespace KivoCadProxies::UGNX {

/// Construction sends RegisterEvent("ModelSaved", a new disabled ModelSavedEventC; from then on
/// the catalogue holds the event) and RegisterCadOptions(the root's option manager, the empty
/// value when it has none); what these throw leaves the constructor. Destruction sends
/// UnregisterCadOptions and UnregisterEvent("ModelSaved"), each failure logged at 40000 and
/// never let out. Scripts see the catalogue's manager. Calls run on the calling thread.
class EventManager : public cadEventManagerVBST<cadEventManagerC> {
public:
    explicit EventManager(const ProxyPtrT<cadScriptingRootC>& root);
    ~EventManager() override;
};

/// Creates the process-wide event manager for root when there is none, then answers a new
/// reference to it; what the construction throws reaches the caller and nothing is stored.
ProxyPtrT<EventManager> createEventManager(const ProxyPtrT<cadScriptingRootC>& root);
/// A new reference to the process-wide event manager, or null; never creates one.
ProxyPtrT<EventManager> currentEventManager();
/// Empties the process-wide pointer and releases the manager it held (nothing when empty).
void releaseEventManager();

} // namespace KivoCadProxies::UGNX
