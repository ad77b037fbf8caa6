// The NX event manager's construction and destruction, and the process-wide instance.

#include "proxy/events/EventManager.h"

#include "proxy/events/ModelSavedEventC.h"
#include "proxy/processInstanceT.h"

#include "proxies/cadOptionManagerC.h"

#include "runtime/com/mzLogChannel.h"

namespace KivoCadProxies::UGNX {

namespace {

constexpr const char16_t* kModelSavedEvent = u"ModelSaved";

processInstanceT<EventManager>& processEventManager() {
    static processInstanceT<EventManager> cell;
    return cell;
}

} // namespace

EventManager::EventManager(const ProxyPtrT<cadScriptingRootC>& root) {
    (void)RegisterEvent(mzComStringC(kModelSavedEvent), ProxyPtrT<cadEventC>(new ModelSavedEventC));
    (void)RegisterCadOptions(root ? root->GetOptionManager() : ProxyPtrT<cadOptionManagerC>());
}

EventManager::~EventManager() {
    try {
        (void)UnregisterCadOptions();
    } catch (...) {
        MZ_LOG_ERROR("The event manager could not unregister the option manager");
    }
    try {
        (void)UnregisterEvent(mzComStringC(kModelSavedEvent));
    } catch (...) {
        MZ_LOG_ERROR("The event manager could not unregister the ModelSaved event");
    }
}

ProxyPtrT<EventManager> createEventManager(const ProxyPtrT<cadScriptingRootC>& root) {
    return processEventManager().getOrMake(
        [&root] { return ProxyPtrT<EventManager>(new EventManager(root)); });
}

ProxyPtrT<EventManager> currentEventManager() {
    return processEventManager().current();
}

void releaseEventManager() {
    // The last release calls the catalogue; it happens here, outside the guard.
    (void)processEventManager().take();
}

} // namespace KivoCadProxies::UGNX
