// The class record of cadSelectionManagerC (its method table is not built yet) and its wrap.

#include "proxies/cadSelectionManagerC.h"

#include "proxies/cadSelectionManagerVBST.h"

namespace KivoCadProxies {

const proxyClassInfo* cadSelectionManagerC::staticClassInfo() {
    static const proxyMethodEntry kMethods[] = {
        proxyMethodEnd(),
    };
    static const proxyClassInfo record =
        proxyClassRecord("cadSelectionManagerC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

template <>
ProxyPtrT<cadSelectionManagerC> wrapScriptObject<cadSelectionManagerC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadSelectionManagerC, cadSelectionManagerVBST<cadSelectionManagerC>>(
        script);
}

ProxyPtrT<cadSelectionManagerC> variantToSelectionManager(const mzComVariantC& variant) {
    return variantToProxy<cadSelectionManagerC>(variant);
}

} // namespace KivoCadProxies
