// cadDialogC: the method table and the dialog conversions.

#include "proxies/cadDialogC.h"

#include "proxies/cadDialogVBST.h"

namespace KivoCadProxies {

const proxyClassInfo* cadDialogC::staticClassInfo() {
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&cadDialogC::CanLockUI>      ("CanLockUI"),
        proxyMethod<&cadDialogC::LockUI>         ("LockUI"),
        proxyMethod<&cadDialogC::UnlockUI>       ("UnlockUI"),
        proxyMethod<&cadDialogC::CanShowModal>   ("CanShowModal"),
        proxyMethod<&cadDialogC::CanShowModeless>("CanShowModeless"),
        proxyMethod<&cadDialogC::IsConfiguring>  ("IsConfiguring"),
        proxyMethod<&cadDialogC::BeginConfigure> ("BeginConfigure"),
        proxyMethod<&cadDialogC::EndConfigure>   ("EndConfigure"),
        proxyMethod<&cadDialogC::GetProperty>    ("GetProperty"),
        proxyMethod<&cadDialogC::SetProperty>    ("SetProperty"),
        proxyMethod<&cadDialogC::Show>           ("Show"),
        proxyMethod<&cadDialogC::ShowModal>      ("ShowModal"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadDialogC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

ProxyPtrT<cadDialogC> dispatchToDialog(const mzIDispatchC& script) {
    if (!script.isValid()) {
        return ProxyPtrT<cadDialogC>();
    }
    return ProxyPtrT<cadDialogC>(new cadDialogVBST<cadDialogC>(script));
}

ProxyPtrT<cadDialogC> variantToDialog(const mzComVariantC& variant) {
    return dispatchToDialog(variantToDispatch(variant));
}

} // namespace KivoCadProxies
