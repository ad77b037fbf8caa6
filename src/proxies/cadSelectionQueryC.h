// The selection queries: cadSelectionQueryC, one step of an interactive selection task (its
// texts, base type, limits, filter, context, callbacks and the selections it collected),
// cadSelectionQueryCallbackC, which performs the interaction for a query, and
// cadSelectionQueryFinishedC, which is told when a query has finished. Their tables of script
// methods and their wraps.
#pragma once

#include "proxies/selectionInterfaceT.h"

#include <cstdint>

namespace KivoCadProxies {

class cadSelectionC;
class cadSelectionContextC;
class cadSelectionFilterC;
class cadSelectionQueryC;
class cadSelectionQueryCallbackC;
class cadSelectionQueryFinishedC;

// clang-format off
/// The query's script methods, in table order (see selectionInterfaceT.h). The user data is
/// passed on unchanged.
#define CAD_SELECTION_QUERY_ROWS(X, S, N)                                                         \
    X(mzComStringC, GetName,                      (), (), kvTyped)                                \
    X(int32_t,      SetName,                      (mzComStringC name), (name), kvTyped)           \
    X(mzComStringC, GetPromptText,                (), (), kvTyped)                                \
    X(int32_t,      SetPromptText,                (mzComStringC text), (text), kvTyped)           \
    X(mzComStringC, GetHelpText,                  (), (), kvTyped)                                \
    X(int32_t,      SetHelpText,                  (mzComStringC text), (text), kvTyped)           \
    X(mzComStringC, GetBaseType,                  (), (), kvTyped)                                \
    X(int32_t,      SetBaseType,                  (mzComStringC baseType), (baseType), kvTyped)   \
    X(int32_t,      GetMinimumSelectionsRequired, (), (), kvTyped)                                \
    X(int32_t,      SetMinimumSelectionsRequired, (int32_t count), (count), kvTyped)              \
    X(int32_t,      GetMaximumSelectionsRequired, (), (), kvTyped)                                \
    X(int32_t,      SetMaximumSelectionsRequired, (int32_t count), (count), kvTyped)              \
    X(ProxyPtrT<cadSelectionFilterC>,  GetSelectionFilter,  (), (), kvTyped)                      \
    X(int32_t,      SetSelectionFilter,                                                           \
      (ProxyPtrT<cadSelectionFilterC> filter), (filter), kvTyped)                                 \
    X(ProxyPtrT<cadSelectionContextC>, GetSelectionContext, (), (), kvTyped)                      \
    X(ProxyPtrT<cadSelectionQueryCallbackC>, GetSelectionQueryCallback, (), (), kvTyped)          \
    X(int32_t,      SetSelectionQueryCallback,                                                    \
      (ProxyPtrT<cadSelectionQueryCallbackC> callback), (callback), kvTyped)                      \
    X(ProxyPtrT<cadSelectionQueryFinishedC>, GetSelectionQueryFinishedCallback, (), (), kvTyped)  \
    X(int32_t,      SetSelectionQueryFinishedCallback,                                            \
      (ProxyPtrT<cadSelectionQueryFinishedC> callback), (callback), kvTyped)                      \
    X(int32_t,      GetCountSelections,           (), (), kvTyped)                                \
    X(ProxyPtrT<cadSelectionC>, GetSelectionByIndex, (int32_t index), (index), kvTyped)           \
    X(mzComVariantArrayC, GetSelections,          (), (), kvTyped)                                \
    X(int32_t,      ClearSelections,              (), (), kvTyped)                                \
    X(int32_t,      AddSelection,                                                                 \
      (ProxyPtrT<cadSelectionC> selection), (selection), kvTyped)                                 \
    X(int32_t,      Execute,                      (mzComVariantC userData), (userData), kvTyped)  \
    X(int32_t,      OnQueryCallbackFinished,                                                      \
      (mzComStringC resultText, mzComVariantC userData), (resultText, userData), kvTyped)

/// The query callback's one row: runs the interaction for the query and answers the result
/// text ("end" or "abort" from the NX callback).
#define CAD_SELECTION_QUERY_CALLBACK_ROWS(X, S, N)                                                \
    X(mzComStringC, Execute,                                                                      \
      (ProxyPtrT<cadSelectionQueryC> query, mzComVariantC userData), (query, userData), kvTyped)

/// The query-finished callback's one row.
#define CAD_SELECTION_QUERY_FINISHED_ROWS(X, S, N)                                                \
    X(int32_t, OnQueryFinished,                                                                   \
      (ProxyPtrT<cadSelectionQueryC> query, mzComStringC resultText, mzComVariantC userData),     \
      (query, resultText, userData), kvTyped)
// clang-format on

/// The query interface. Abstract; no state (the values live in the implementing object).
/// Queries live in the catalogue's scripts and reach the plug-in as cadSelectionQueryVBST.
class cadSelectionQueryC : public proxyInterfaceT<cadSelectionQueryC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    /// The script object behind the interface (the object itself for a native one).
    virtual mzIDispatchC getScriptObject() = 0;
    KV_SELECTION_DECLARE(CAD_SELECTION_QUERY_ROWS)
};

/// The query callback interface. Abstract; no state. Implemented natively by the NX selection
/// callback and, in script, reached through cadSelectionQueryCallbackVBST.
class cadSelectionQueryCallbackC
    : public proxyInterfaceT<cadSelectionQueryCallbackC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    virtual mzIDispatchC getScriptObject() = 0;
    KV_SELECTION_DECLARE(CAD_SELECTION_QUERY_CALLBACK_ROWS)
};

/// The query-finished callback interface, the base of the selection context. Abstract; no
/// state.
class cadSelectionQueryFinishedC
    : public proxyInterfaceT<cadSelectionQueryFinishedC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    virtual mzIDispatchC getScriptObject() = 0;
    KV_SELECTION_DECLARE(CAD_SELECTION_QUERY_FINISHED_ROWS)
};

/// Null for an empty script; the native object of the interface itself; else a new wrapper of
/// the interface around it (no type question, so any other object is wrapped as well and shows
/// only when a call on it fails). Nothing is thrown.
template <>
ProxyPtrT<cadSelectionQueryC> wrapScriptObject<cadSelectionQueryC>(const mzIDispatchC& script);
template <>
ProxyPtrT<cadSelectionQueryCallbackC>
wrapScriptObject<cadSelectionQueryCallbackC>(const mzIDispatchC& script);
template <>
ProxyPtrT<cadSelectionQueryFinishedC>
wrapScriptObject<cadSelectionQueryFinishedC>(const mzIDispatchC& script);
/// variantToDispatch, then the wrap above.
ProxyPtrT<cadSelectionQueryC> variantToSelectionQuery(const mzComVariantC& variant);
ProxyPtrT<cadSelectionQueryCallbackC> variantToSelectionQueryCallback(const mzComVariantC& variant);
ProxyPtrT<cadSelectionQueryFinishedC> variantToSelectionQueryFinished(const mzComVariantC& variant);

} // namespace KivoCadProxies
