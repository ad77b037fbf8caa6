// cadDistanceAnalysisC, a distance measurement between two selections (the distance and the
// orthogonal distance); analyses live in the catalogue's scripts. Its table of script methods
// and its wrap.
#pragma once

#include "proxies/selectionInterfaceT.h"

namespace KivoCadProxies {

class cadSelectionC;

// clang-format off
/// The analysis' script methods, in table order (see selectionInterfaceT.h). A selection that
/// is empty or holds no object arrives as null.
#define CAD_DISTANCE_ANALYSIS_ROWS(X, S, N)                                                       \
    X(double, GetDistanceBetween,                                                                 \
      (ProxyPtrT<cadSelectionC> first, ProxyPtrT<cadSelectionC> second), (first, second),         \
      kvTyped)                                                                                    \
    X(double, GetOrthogonalDistanceBetween,                                                       \
      (ProxyPtrT<cadSelectionC> first, ProxyPtrT<cadSelectionC> second), (first, second),         \
      kvTyped)
// clang-format on

/// The distance analysis interface. Abstract; no state; no native implementation in the
/// plug-in (scripts reach wrapped ones through cadDistanceAnalysisVBST). Distances carry no
/// unit of their own.
class cadDistanceAnalysisC : public proxyInterfaceT<cadDistanceAnalysisC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    /// The script object behind the interface (the object itself for a native one).
    virtual mzIDispatchC getScriptObject() = 0;
    KV_SELECTION_DECLARE(CAD_DISTANCE_ANALYSIS_ROWS)
};

/// Null for an empty script; a native analysis itself; else a new cadDistanceAnalysisVBST
/// around it (no type question). Nothing is thrown.
template <>
ProxyPtrT<cadDistanceAnalysisC> wrapScriptObject<cadDistanceAnalysisC>(const mzIDispatchC& script);
/// variantToDispatch, then the wrap above.
ProxyPtrT<cadDistanceAnalysisC> variantToDistanceAnalysis(const mzComVariantC& variant);

} // namespace KivoCadProxies
