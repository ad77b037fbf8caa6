// The selection manager's process-wide members while the manager is not built: making one
// fails, there never is one, and releasing does nothing.

#include "proxy/selection/SelectionManager.h"

#include "proxies/cadScriptingRootImplT.h"

namespace KivoCadProxies::UGNX {

ProxyPtrT<cadSelectionManagerC> SelectionManager::InitInstance() {
    throwRootOperationNotBuilt("GetSelectionManager");
}

ProxyPtrT<cadSelectionManagerC> SelectionManager::Instance() {
    return {};
}

void SelectionManager::Teardown() {}

} // namespace KivoCadProxies::UGNX
