// The class records of the selection query and its two callbacks, and their wraps.

#include "proxies/cadSelectionQueryC.h"

#include "proxies/cadSelectionQueryVBST.h"

namespace KivoCadProxies {

// Publishes the script methods of a query, of the callback that runs it and of the one told of its
// end, and turns script objects or variants into proxies of these three. The variant functions end
// in the wraps, so both ways in give the same kind of proxy.
KV_SELECTION_RECORD(cadSelectionQueryC, proxyObjectC, CAD_SELECTION_QUERY_ROWS)
KV_SELECTION_RECORD(cadSelectionQueryCallbackC, proxyObjectC, CAD_SELECTION_QUERY_CALLBACK_ROWS)
KV_SELECTION_RECORD(cadSelectionQueryFinishedC, proxyObjectC, CAD_SELECTION_QUERY_FINISHED_ROWS)

template <>
ProxyPtrT<cadSelectionQueryC> wrapScriptObject<cadSelectionQueryC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadSelectionQueryC, cadSelectionQueryVBST<cadSelectionQueryC>>(script);
}

template <>
ProxyPtrT<cadSelectionQueryCallbackC>
wrapScriptObject<cadSelectionQueryCallbackC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadSelectionQueryCallbackC,
                         cadSelectionQueryCallbackVBST<cadSelectionQueryCallbackC>>(script);
}

template <>
ProxyPtrT<cadSelectionQueryFinishedC>
wrapScriptObject<cadSelectionQueryFinishedC>(const mzIDispatchC& script) {
    // A script context wrapped here offers only OnQueryFinished, although contexts derive from
    // this interface; its other methods need the wrap for cadSelectionContextC.
    return wrapAsWrapper<cadSelectionQueryFinishedC,
                         cadSelectionQueryFinishedVBST<cadSelectionQueryFinishedC>>(script);
}

ProxyPtrT<cadSelectionQueryC> variantToSelectionQuery(const mzComVariantC& variant) {
    return variantToProxy<cadSelectionQueryC>(variant);
}

ProxyPtrT<cadSelectionQueryCallbackC>
variantToSelectionQueryCallback(const mzComVariantC& variant) {
    return variantToProxy<cadSelectionQueryCallbackC>(variant);
}

ProxyPtrT<cadSelectionQueryFinishedC>
variantToSelectionQueryFinished(const mzComVariantC& variant) {
    // Null when the variant holds no object, so test before calling OnQueryFinished.
    return variantToProxy<cadSelectionQueryFinishedC>(variant);
}

} // namespace KivoCadProxies
