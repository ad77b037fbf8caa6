// The NX option manager's construction, identities and class record, and the process-wide
// instance.

#include "proxy/OptionManager.h"

#include "proxy/OptionCallback.h"
#include "proxy/processInstanceT.h"

#include "proxies/cadObjectFactoryVBSC.h"

#include "runtime/com/proxyAutoRegisterT.h"
#include "runtime/com/proxyMethodStubT.h"

namespace KivoCadProxies::UGNX {

namespace {

// The key under which the catalogue keeps the options of this CAD interface.
constexpr const char16_t* kConfigKey = u"vormnx";

processInstanceT<OptionManager>& processManager() {
    static processInstanceT<OptionManager> cell;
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
    return processManager().getOrMake([] { return ProxyPtrT<OptionManager>(new OptionManager); });
}

ProxyPtrT<OptionManager> currentOptionManager() {
    return processManager().current();
}

void releaseOptionManager() {
    // The last release calls the catalogue; it happens here, outside the guard.
    (void)processManager().take();
}

void makeOptionManagerLoadObjects() {
    static const proxyAutoRegisterT<OptionManager> registrar;
    (void)registrar;
}

} // namespace KivoCadProxies::UGNX
