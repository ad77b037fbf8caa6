// The root adapter's identity, its singleton and its hand-over to the catalogue's instance
// reference.

#include "proxy/MTScriptingRootAdapterC.h"

#include "link/typedCalls.h"

#include "runtime/base/moduleCleanup.h"
#include "runtime/com/mzIIDS.h"

namespace {

// With the module's other holders of script objects, before the slot manager.
constexpr int32_t kCleanupPriority = 10;

ProxyPtrT<MTScriptingRootAdapterC>& adapterCell() {
    static ProxyPtrT<MTScriptingRootAdapterC> adapter;
    return adapter;
}

// The catalogue's instance reference of the last hand-over.
mzIDispatchC& instanceRefCell() {
    static mzIDispatchC reference;
    return reference;
}

void releaseAdapter() {
    instanceRefCell().reset();
    adapterCell().release();
}

const mzIIDS& adapterIdentity() {
    static const mzIIDS identity("MTScriptingRootAdapterC");
    return identity;
}

// Calls name (method flags) with the arguments; the answer and status are not looked at.
template <class... A>
void callDropped(const mzIDispatchC& target, const char* name, const A&... args) {
    mzComVariantC ignored;
    (void)KivoCadComm::invoke(target, mzComStringC(name), kDispatchMethod, &ignored, args...);
}

} // namespace

MTScriptingRootAdapterC::MTScriptingRootAdapterC() {
    setAnyThread();
}

uint32_t MTScriptingRootAdapterC::QueryInterface(const mzIIDS& iid, mzComCellS& out) {
    if (iid == adapterIdentity()) {
        mzComCellAssign(out, static_cast<mzIDispatch*>(this));
        return 0;
    }
    return cadScriptingRootC::QueryInterface(iid, out);
}

mzIDispatchC MTScriptingRootAdapterC::getScriptObject() {
    return mzIDispatchC(static_cast<proxyObjectC*>(this));
}

ProxyPtrT<MTScriptingRootAdapterC> getRootAdapter() {
    if (!adapterCell()) {
        adapterCell() = new MTScriptingRootAdapterC;
        registerModuleCleanup(&releaseAdapter, kCleanupPriority);
    }
    return adapterCell();
}

ProxyPtrT<MTScriptingRootAdapterC> currentRootAdapter() {
    return adapterCell();
}

void registerRootAdapter(const ProxyPtrT<MTScriptingRootAdapterC>& adapter) {
    instanceRefCell() = mzIDispatchC::createObject("iface.cadinstanceref");
    callDropped(instanceRefCell(), "SetRef", KivoCadProxies::objectToVariant(adapter));
    callDropped(instanceRefCell(), "Enable");
}

void unregisterRootAdapter() {
    if (!instanceRefCell().isValid()) {
        return;
    }
    callDropped(instanceRefCell(), "Disable");
    callDropped(instanceRefCell(), "SetRef", mzComVariantC());
    instanceRefCell().reset();
}
