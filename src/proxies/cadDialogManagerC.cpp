// cadDialogManagerC: the method table and the manager conversion.

#include "proxies/cadDialogManagerC.h"

#include "proxies/cadDialogManagerVBST.h"

namespace KivoCadProxies {

const proxyClassInfo* cadDialogManagerC::staticClassInfo() {
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&cadDialogManagerC::GetCountDialogs> ("GetCountDialogs"),
        proxyMethod<&cadDialogManagerC::HasDialog>       ("HasDialog"),
        proxyMethod<&cadDialogManagerC::CreateDialog>    ("CreateDialog"),
        proxyMethod<&cadDialogManagerC::CreateToolDialog>("CreateToolDialog"),
        proxyMethod<&cadDialogManagerC::GetDialogNames>  ("GetDialogNames"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadDialogManagerC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

ProxyPtrT<cadDialogManagerC> dispatchToDialogManager(const mzIDispatchC& script) {
    if (!script.isValid()) {
        return ProxyPtrT<cadDialogManagerC>();
    }
    return ProxyPtrT<cadDialogManagerC>(new cadDialogManagerVBST<cadDialogManagerC>(script));
}

} // namespace KivoCadProxies
