// The class record of cadStartInfoC (its method table is not built yet) and its wrap.

#include "proxies/cadStartInfoC.h"

#include "proxies/cadStartInfoVBSC.h"

namespace KivoCadProxies {

const proxyClassInfo* cadStartInfoC::staticClassInfo() {
    static const proxyMethodEntry kMethods[] = {
        proxyMethodEnd(),
    };
    static const proxyClassInfo record =
        proxyClassRecord("cadStartInfoC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

template <> ProxyPtrT<cadStartInfoC> wrapScriptObject<cadStartInfoC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadStartInfoC, cadStartInfoVBSC>(script);
}

ProxyPtrT<cadStartInfoC> variantToStartInfo(const mzComVariantC& variant) {
    return variantToProxy<cadStartInfoC>(variant);
}

} // namespace KivoCadProxies
