// The selection filters: cadSelectionFilterC, a named filter a script attaches to a selection
// query, and cadSelectionFilterCallbackC, the callback a filter may carry; both answer whether
// they accept a selection for a query. Their tables of script methods and their wraps.
#pragma once

#include "proxies/selectionInterfaceT.h"

namespace KivoCadProxies {

class cadSelectionC;
class cadSelectionFilterCallbackC;
class cadSelectionQueryC;

// clang-format off
/// "Accepts", the one row of the callback and the last of the filter: a selection and a query
/// that are empty or hold no object arrive as null, the value unchanged.
#define CAD_SELECTION_ACCEPTS_ROWS(X, S, N)                                                       \
    X(bool, Accepts,                                                                              \
      (ProxyPtrT<cadSelectionC> selection, ProxyPtrT<cadSelectionQueryC> query,                   \
       mzComVariantC value),                                                                      \
      (selection, query, value), kvTyped)

/// The filter's script methods, in table order (see selectionInterfaceT.h).
#define CAD_SELECTION_FILTER_ROWS(X, S, N)                                                        \
    X(mzComStringC, GetName, (), (), kvTyped)                                                     \
    X(int32_t,      SetName, (mzComStringC name), (name), kvTyped)                                \
    X(ProxyPtrT<cadSelectionFilterCallbackC>, GetFilterCallback, (), (), kvTyped)                 \
    X(int32_t,      SetFilterCallback,                                                            \
      (ProxyPtrT<cadSelectionFilterCallbackC> callback), (callback), kvTyped)                     \
    CAD_SELECTION_ACCEPTS_ROWS(X, S, N)
// clang-format on

/// The filter interface. Abstract; no state. Filters live in the catalogue's scripts and reach
/// the plug-in as cadSelectionFilterVBST; a cadExceptionC of a native one reaches the calling
/// script with its code, source and description.
class cadSelectionFilterC : public proxyInterfaceT<cadSelectionFilterC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    /// The script object behind the interface (the object itself for a native one).
    virtual mzIDispatchC getScriptObject() = 0;
    KV_SELECTION_DECLARE(CAD_SELECTION_FILTER_ROWS)
};

/// The filter callback interface. Abstract; no state; as the filter.
class cadSelectionFilterCallbackC
    : public proxyInterfaceT<cadSelectionFilterCallbackC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    virtual mzIDispatchC getScriptObject() = 0;
    KV_SELECTION_DECLARE(CAD_SELECTION_ACCEPTS_ROWS)
};

/// Null for an empty script; the native object of the interface itself; else a new wrapper of
/// the interface around it (no type question). Nothing is thrown.
template <>
ProxyPtrT<cadSelectionFilterC> wrapScriptObject<cadSelectionFilterC>(const mzIDispatchC& script);
template <>
ProxyPtrT<cadSelectionFilterCallbackC>
wrapScriptObject<cadSelectionFilterCallbackC>(const mzIDispatchC& script);
/// variantToDispatch, then the wrap above.
ProxyPtrT<cadSelectionFilterC> variantToSelectionFilter(const mzComVariantC& variant);
ProxyPtrT<cadSelectionFilterCallbackC>
variantToSelectionFilterCallback(const mzComVariantC& variant);

} // namespace KivoCadProxies
