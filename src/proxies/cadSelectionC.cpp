// The class record of cadSelectionC (its method table is not built yet) and its wrap.

#include "proxies/cadSelectionC.h"

#include "proxies/cadSelectionVBST.h"

namespace KivoCadProxies {

const proxyClassInfo* cadSelectionC::staticClassInfo() {
    static const proxyMethodEntry kMethods[] = {
        proxyMethodEnd(),
    };
    static const proxyClassInfo record =
        proxyClassRecord("cadSelectionC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

template <> ProxyPtrT<cadSelectionC> wrapScriptObject<cadSelectionC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadSelectionC, cadSelectionVBST<cadSelectionC>>(script);
}

ProxyPtrT<cadSelectionC> variantToSelection(const mzComVariantC& variant) {
    return variantToProxy<cadSelectionC>(variant);
}

} // namespace KivoCadProxies
