// cadDialogCallbackC: the method table and the callback wrap.

#include "proxies/cadDialogCallbackC.h"

#include "proxies/cadDialogCallbackVBST.h"

namespace KivoCadProxies {

const proxyClassInfo* cadDialogCallbackC::staticClassInfo() {
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&cadDialogCallbackC::OnNotify>("OnNotify"),
        proxyMethodEnd(),
    };
    static const proxyClassInfo record =
        proxyClassRecord("cadDialogCallbackC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

template <>
ProxyPtrT<cadDialogCallbackC> wrapScriptObject<cadDialogCallbackC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadDialogCallbackC, cadDialogCallbackVBST<cadDialogCallbackC>>(script);
}

} // namespace KivoCadProxies
