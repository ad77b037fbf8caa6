// The class record of cadProxyInfoC (its method table is not built yet) and its wrap.

#include "proxies/cadProxyInfoC.h"

#include "proxies/cadProxyInfoVBSC.h"

namespace KivoCadProxies {

const proxyClassInfo* cadProxyInfoC::staticClassInfo() {
    static const proxyMethodEntry kMethods[] = {
        proxyMethodEnd(),
    };
    static const proxyClassInfo record =
        proxyClassRecord("cadProxyInfoC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

template <> ProxyPtrT<cadProxyInfoC> wrapScriptObject<cadProxyInfoC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadProxyInfoC, cadProxyInfoVBSC>(script);
}

ProxyPtrT<cadProxyInfoC> variantToProxyInfo(const mzComVariantC& variant) {
    return variantToProxy<cadProxyInfoC>(variant);
}

} // namespace KivoCadProxies
