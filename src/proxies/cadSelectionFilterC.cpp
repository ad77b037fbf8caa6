// The class records of the selection filter and its callback, and their wraps.

#include "proxies/cadSelectionFilterC.h"

#include "proxies/cadSelectionFilterVBST.h"

namespace KivoCadProxies {

// Publishes the script methods of a filter and of its callback, and makes proxies for those that
// arrive from scripts, bare or inside a variant. Both tables contain the same Accepts row, so a
// change to its arguments alters both interfaces and both wrappers.
KV_SELECTION_RECORD(cadSelectionFilterC, proxyObjectC, CAD_SELECTION_FILTER_ROWS)
KV_SELECTION_RECORD(cadSelectionFilterCallbackC, proxyObjectC, CAD_SELECTION_ACCEPTS_ROWS)

template <>
ProxyPtrT<cadSelectionFilterC> wrapScriptObject<cadSelectionFilterC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadSelectionFilterC, cadSelectionFilterVBST<cadSelectionFilterC>>(script);
}

template <>
ProxyPtrT<cadSelectionFilterCallbackC>
wrapScriptObject<cadSelectionFilterCallbackC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadSelectionFilterCallbackC,
                         cadSelectionFilterCallbackVBST<cadSelectionFilterCallbackC>>(script);
}

ProxyPtrT<cadSelectionFilterC> variantToSelectionFilter(const mzComVariantC& variant) {
    return variantToProxy<cadSelectionFilterC>(variant);
}

ProxyPtrT<cadSelectionFilterCallbackC>
variantToSelectionFilterCallback(const mzComVariantC& variant) {
    // An empty variant gives null, so test the result before calling Accepts.
    return variantToProxy<cadSelectionFilterCallbackC>(variant);
}

} // namespace KivoCadProxies
