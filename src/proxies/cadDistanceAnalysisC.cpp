// The class record of cadDistanceAnalysisC and its wrap of script analyses.

#include "proxies/cadDistanceAnalysisC.h"

#include "proxies/cadDistanceAnalysisVBST.h"

namespace KivoCadProxies {

KV_SELECTION_RECORD(cadDistanceAnalysisC, proxyObjectC, CAD_DISTANCE_ANALYSIS_ROWS)

template <>
ProxyPtrT<cadDistanceAnalysisC> wrapScriptObject<cadDistanceAnalysisC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadDistanceAnalysisC, cadDistanceAnalysisVBST<cadDistanceAnalysisC>>(
        script);
}

ProxyPtrT<cadDistanceAnalysisC> variantToDistanceAnalysis(const mzComVariantC& variant) {
    return variantToProxy<cadDistanceAnalysisC>(variant);
}

} // namespace KivoCadProxies
