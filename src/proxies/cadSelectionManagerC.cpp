// The class record of cadSelectionManagerC and its wrap of script managers.

#include "proxies/cadSelectionManagerC.h"

#include "proxies/cadSelectionManagerVBST.h"

namespace KivoCadProxies {

KV_SELECTION_RECORD(cadSelectionManagerC, proxyObjectC, CAD_SELECTION_MANAGER_ROWS)

template <>
ProxyPtrT<cadSelectionManagerC> wrapScriptObject<cadSelectionManagerC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadSelectionManagerC, cadSelectionManagerVBST<cadSelectionManagerC>>(
        script);
}

ProxyPtrT<cadSelectionManagerC> variantToSelectionManager(const mzComVariantC& variant) {
    return variantToProxy<cadSelectionManagerC>(variant);
}

} // namespace KivoCadProxies
