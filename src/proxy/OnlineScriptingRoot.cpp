// The online root's life: made once, registered as "iface.ugnx", torn down at shut-down; its
// command manager and the hooks that are not built yet.

#include "proxy/OnlineScriptingRoot.h"

#include "proxy/OnlineCommandManager.h"
#include "proxy/events/EventManager.h"

#include "runtime/com/mzComEngine.h"
#include "runtime/com/mzLogChannel.h"

namespace {

// The name under which the catalogue finds the session's root.
constexpr const char* kRootName = "iface.ugnx";

ProxyPtrT<OnlineScriptingRoot>& rootCell() {
    static ProxyPtrT<OnlineScriptingRoot> root;
    return root;
}

// The command manager, then the event manager; one that cannot be made is logged and the root
// goes on without it (GetCommandManager tries again).
void startManagers(const ProxyPtrT<OnlineScriptingRoot>& root) {
    try {
        (void)KivoCadProxies::UGNX::onlineCommandManagerInstance();
    } catch (...) {
        MZ_LOG_ERROR("The command manager of the scripting root could not be made");
    }
    try {
        (void)KivoCadProxies::UGNX::createEventManager(
            ProxyPtrT<KivoCadProxies::cadScriptingRootC>(root.get()));
    } catch (...) {
        MZ_LOG_ERROR("The event manager of the scripting root could not be made");
    }
}

} // namespace

OnlineScriptingRoot::OnlineScriptingRoot() = default;

ProxyPtrT<OnlineScriptingRoot> OnlineScriptingRoot::InitInstance() {
    if (rootCell()) {
        return rootCell();
    }
    ProxyPtrT<OnlineScriptingRoot> root(new OnlineScriptingRoot);
    const mzIDispatchC script = root->getScriptObject();
    root->m_registered = registerRunningObject(script.get(), kRootName, 0, &root->m_cookie) == 0;
    if (!root->m_registered) {
        MZ_LOG_ERROR("The scripting root could not be registered as iface.ugnx");
    }
    rootCell() = root;
    startManagers(root);
    return root;
}

ProxyPtrT<OnlineScriptingRoot> OnlineScriptingRoot::Instance() {
    return rootCell();
}

void OnlineScriptingRoot::Teardown() {
    ProxyPtrT<OnlineScriptingRoot> root = std::move(rootCell());
    if (!root) {
        return;
    }
    KivoCadProxies::UGNX::releaseEventManager();
    KivoCadProxies::UGNX::releaseOnlineCommandManager();
    if (root->m_registered) {
        (void)revokeRunningObject(root->m_cookie);
        root->m_registered = false;
    }
}

mzIDispatchC OnlineScriptingRoot::getScriptObject() {
    return mzIDispatchC(static_cast<proxyObjectC*>(this));
}

// A manager that could not be made at start-up is tried again here.
ProxyPtrT<KivoCadProxies::cadCommandManagerC> OnlineScriptingRoot::onGetCommandManager() {
    return KivoCadProxies::UGNX::onlineCommandManagerInstance();
}

ProxyPtrT<KivoCadProxies::cadSelectionManagerC> OnlineScriptingRoot::onGetSelectionManager() {
    KivoCadProxies::throwRootOperationNotBuilt("GetSelectionManager");
}

// Null when start-up could not make it.
ProxyPtrT<KivoCadProxies::cadEventManagerC> OnlineScriptingRoot::onGetEventManager() {
    return KivoCadProxies::UGNX::currentEventManager();
}

int32_t OnlineScriptingRoot::onGetCadState() {
    KivoCadProxies::throwRootOperationNotBuilt("GetCadState");
}

ProxyPtrT<KivoCadProxies::cadWindowC> OnlineScriptingRoot::onGetActiveWindow() {
    KivoCadProxies::throwRootOperationNotBuilt("GetActiveWindow");
}

mzComVariantArrayC OnlineScriptingRoot::onGetWindows() {
    KivoCadProxies::throwRootOperationNotBuilt("GetWindows");
}

ProxyPtrT<KivoCadProxies::cadDocumentC>
OnlineScriptingRoot::onGetDocumentByWindow(ProxyPtrT<KivoCadProxies::cadWindowC> /*window*/) {
    KivoCadProxies::throwRootOperationNotBuilt("GetDocumentByWindow");
}

ProxyPtrT<KivoCadProxies::cadWindowC>
OnlineScriptingRoot::onGetWindowByDocument(ProxyPtrT<KivoCadProxies::cadDocumentC> /*document*/) {
    KivoCadProxies::throwRootOperationNotBuilt("GetWindowByDocument");
}

mzComVariantArrayC OnlineScriptingRoot::onGetRunningProcesses() {
    KivoCadProxies::throwRootOperationNotBuilt("GetRunningProcesses");
}
