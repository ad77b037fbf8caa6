// The placement manager's singleton and the catalogue commands it runs.

#include "placement/nxPlacementManager.h"

#include "proxy/OnlineScriptingRoot.h"

#include "proxies/cadCommandManagerVBST.h"

#include "runtime/com/proxyMethodStubT.h"

namespace {

mzComObjPtrT<nxPlacementManager>& managerCell() {
    static mzComObjPtrT<nxPlacementManager> manager;
    return manager;
}

// The catalogue command name for the active root, run; null when there is no such command or
// a call failed (the failure stays the thread's last error).
ProxyPtrT<KivoCadProxies::cadCommandC> runCommand(const char* name) {
    try {
        KivoCadProxies::cadCommandManagerVBST<KivoCadProxies::cadCommandManagerC> manager(
            mzIDispatchC::getObject("iface.cadcommandmanager", 0));
        ProxyPtrT<KivoCadProxies::cadScriptingRootC> root(OnlineScriptingRoot::Instance());
        ProxyPtrT<KivoCadProxies::cadCommandC> command =
            manager.GetCommand(root, mzComStringC(name));
        if (command && command->Execute() != 0) {
            return command;
        }
    } catch (...) {
        // Both callers answer "no" for a command that cannot be run.
    }
    return {};
}

} // namespace

namespace KivoCadXchg {

bool cadPlacementManager2C::IsOpen() {
    ProxyPtrT<KivoCadProxies::cadCommandC> command = runCommand("GetPlaceManagerState");
    if (!command) {
        return false;
    }
    try {
        const mzComVariantC open = command->GetResult(mzComStringC("IsOpen"));
        bool value = false;
        return KivoCadComm::readCallResult(open, &value) && value;
    } catch (...) {
        return false;
    }
}

uint32_t cadPlacementManager2C::EndPlace() {
    return runCommand("ClosePlaceManagerDialog") ? 0 : 1;
}

} // namespace KivoCadXchg

mzComObjPtrT<nxPlacementManager> nxPlacementManager::InitInstance() {
    if (!managerCell()) {
        managerCell() = new nxPlacementManager;
    }
    return managerCell();
}

mzComObjPtrT<nxPlacementManager> nxPlacementManager::Instance() {
    return managerCell();
}

void nxPlacementManager::Teardown() {
    mzComObjPtrT<nxPlacementManager> manager = std::move(managerCell());
    if (manager) {
        (void)manager->Deinitialize();
    }
}

uint32_t nxPlacementManager::Deinitialize() {
    return 0;
}

const proxyClassInfo* nxPlacementManager::staticClassInfo() {
    static const proxyMethodEntry kMethods[] = {
        proxyMethodEnd(),
    };
    static const proxyClassInfo record =
        proxyClassRecord("nxPlacementManager", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}
