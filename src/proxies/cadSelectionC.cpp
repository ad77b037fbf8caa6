// The class record of cadSelectionC and its wrap of script selections.

#include "proxies/cadSelectionC.h"

#include "proxies/cadModelRepresentationC.h"
#include "proxies/cadSelectionVBST.h"

namespace KivoCadProxies {

KV_SELECTION_RECORD(cadSelectionC, proxyObjectC, CAD_SELECTION_ROWS)

template <> ProxyPtrT<cadSelectionC> wrapScriptObject<cadSelectionC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadSelectionC, cadSelectionVBST<cadSelectionC>>(script);
}

ProxyPtrT<cadSelectionC> variantToSelection(const mzComVariantC& variant) {
    return variantToProxy<cadSelectionC>(variant);
}

} // namespace KivoCadProxies
