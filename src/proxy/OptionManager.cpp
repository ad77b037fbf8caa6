// The NX option manager's construction, identities and class record, and the process-wide
// instance.

#include "proxy/OptionManager.h"

#include "proxy/OptionCallback.h"

#include "proxies/cadObjectFactoryVBSC.h"

#include "runtime/com/proxyAutoRegisterT.h"
#include "runtime/com/proxyMethodStubT.h"

#include <mutex>
#include <utility>

namespace KivoCadProxies::UGNX {

namespace {

// The key under which the catalogue keeps the options of this CAD interface.
constexpr const char16_t* kConfigKey = u"vormnx";

struct processManagerS {
    std::mutex m_lock; // guards m_manager
    ProxyPtrT<OptionManager> m_manager;
};

processManagerS& processManager() {
    static processManagerS cell;
    return cell;
}

} // namespace

OptionManager::OptionManager() : cadOptionManagerVBST(mzIDispatchC()) {
    m_script = buildWithObjectFactory(mzComStringC(u"iface.cadoptionmanagerbase"));
    (void)SetConfigKey(mzComStringC(kConfigKey)); // the answer is not examined
    (void)SetCadCallback(ProxyPtrT<cadOptionCallbackC>(new OptionCallback));
}

const proxyClassInfo* OptionManager::staticClassInfo() {
    static const proxyMethodEntry kMethods[] = {
        proxyMethodEnd(),
    };
    static const proxyClassInfo record =
        proxyClassRecord("OptionManager", proxyParents<cadOptionManagerC>(), kMethods);
    return &record;
}

uint32_t OptionManager::QueryInterface(const mzIIDS& iid, mzComCellS& out) {
    if (iid == proxyClassIdentity<OptionManager>()) {
        mzComCellAssign(out, static_cast<mzIDispatch*>(this));
        return 0;
    }
    return cadOptionManagerVBST::QueryInterface(iid, out);
}

ProxyPtrT<OptionManager> createOptionManager() {
    processManagerS& cell = processManager();
    {
        const std::lock_guard guard(cell.m_lock);
        if (cell.m_manager) {
            return cell.m_manager;
        }
    }
    // Made outside the lock: the construction calls the catalogue.
    ProxyPtrT<OptionManager> made(new OptionManager);
    const std::lock_guard guard(cell.m_lock);
    if (!cell.m_manager) {
        cell.m_manager = std::move(made);
    }
    return cell.m_manager;
}

ProxyPtrT<OptionManager> currentOptionManager() {
    processManagerS& cell = processManager();
    const std::lock_guard guard(cell.m_lock);
    return cell.m_manager;
}

void releaseOptionManager() {
    processManagerS& cell = processManager();
    ProxyPtrT<OptionManager> released;
    {
        const std::lock_guard guard(cell.m_lock);
        released = std::move(cell.m_manager);
    }
    // released goes here, outside the lock: the last release calls the catalogue.
}

void makeOptionManagerLoadObjects() {
    static const proxyAutoRegisterT<OptionManager> registrar;
    (void)registrar;
}

} // namespace KivoCadProxies::UGNX
