// The class record of cadScriptingRootC (its method table is not built yet) and its wrap.

#include "proxies/cadScriptingRootC.h"

#include "proxies/cadScriptingRootVBST.h"

namespace KivoCadProxies {

const proxyClassInfo* cadScriptingRootC::staticClassInfo() {
    static const proxyMethodEntry kMethods[] = {
        proxyMethodEnd(),
    };
    static const proxyClassInfo record =
        proxyClassRecord("cadScriptingRootC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

template <>
ProxyPtrT<cadScriptingRootC> wrapScriptObject<cadScriptingRootC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadScriptingRootC, cadScriptingRootVBST<cadScriptingRootC>>(script);
}

ProxyPtrT<cadScriptingRootC> variantToScriptingRoot(const mzComVariantC& variant) {
    return variantToProxy<cadScriptingRootC>(variant);
}

} // namespace KivoCadProxies
