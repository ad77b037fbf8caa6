// The class record of cadOptionManagerC (its method table is not built yet) and its wrap.

#include "proxies/cadOptionManagerC.h"

#include "proxies/cadOptionManagerVBST.h"

namespace KivoCadProxies {

const proxyClassInfo* cadOptionManagerC::staticClassInfo() {
    static const proxyMethodEntry kMethods[] = {
        proxyMethodEnd(),
    };
    static const proxyClassInfo record =
        proxyClassRecord("cadOptionManagerC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

template <>
ProxyPtrT<cadOptionManagerC> wrapScriptObject<cadOptionManagerC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadOptionManagerC, cadOptionManagerVBST<cadOptionManagerC>>(script);
}

ProxyPtrT<cadOptionManagerC> variantToOptionManager(const mzComVariantC& variant) {
    return variantToProxy<cadOptionManagerC>(variant);
}

} // namespace KivoCadProxies
