// The selection contexts: cadSelectionContextC, one interactive selection task (its name, its
// queries and the first of them, its workflow and finished callbacks, the selections its
// queries collected), itself told when one of its queries has finished, and
// cadSelectionContextFinishedC, told when a context has finished. Their tables of script
// methods and their wraps.
#pragma once

#include "proxies/cadSelectionQueryC.h"
#include "proxies/selectionInterfaceT.h"

#include <cstdint>

namespace KivoCadProxies {

class cadSelectionC;
class cadSelectionContextC;
class cadSelectionContextFinishedC;
class cadSelectionWorkflowC;

/// "GetContextFinishedCallback": the callback's script object; a variant holding a null object
/// (not the empty value of the other object getters) when the context has none.
mzComVariantC contextFinishedCallbackStub(cadSelectionContextC& self);

// clang-format off
/// The context's own script methods, in table order (see selectionInterfaceT.h); its
/// "OnQueryFinished" is the row of its parent record. Both forms of GetCountSelectionsByQuery
/// reach a script context as "GetCountSelectionsByQuery"; the name form is published as
/// "GetCountSelectionsByQueryName".
#define CAD_SELECTION_CONTEXT_ROWS(X, S, N)                                                       \
    X(mzComStringC, GetName,           (), (), kvTyped)                                           \
    X(int32_t,      SetName,           (mzComStringC name), (name), kvTyped)                      \
    X(mzComStringC, GetFirstQueryName, (), (), kvTyped)                                           \
    X(int32_t,      SetFirstQueryName, (mzComStringC queryName), (queryName), kvTyped)            \
    X(ProxyPtrT<cadSelectionWorkflowC>, GetWorkflowCallback, (), (), kvTyped)                     \
    X(int32_t,      SetWorkflowCallback,                                                          \
      (ProxyPtrT<cadSelectionWorkflowC> workflow), (workflow), kvTyped)                           \
    S(ProxyPtrT<cadSelectionContextFinishedC>, GetContextFinishedCallback, (), (), kvTyped,       \
      contextFinishedCallbackStub)                                                                \
    X(int32_t,      SetContextFinishedCallback,                                                   \
      (ProxyPtrT<cadSelectionContextFinishedC> callback), (callback), kvTyped)                    \
    X(int32_t,      GetCountSelectionQueries, (), (), kvTyped)                                    \
    X(ProxyPtrT<cadSelectionQueryC>, GetSelectionQueryByName,                                     \
      (mzComStringC queryName), (queryName), kvTyped)                                             \
    X(ProxyPtrT<cadSelectionQueryC>, GetSelectionQueryByIndex, (int32_t index), (index), kvTyped) \
    X(int32_t,      AddSelectionQuery,    (ProxyPtrT<cadSelectionQueryC> query), (query), kvTyped)\
    X(int32_t,      RemoveSelectionQuery, (ProxyPtrT<cadSelectionQueryC> query), (query), kvTyped)\
    X(int32_t,      ClearSelectionQueries, (), (), kvTyped)                                       \
    X(int32_t,      ClearSelections,       (), (), kvTyped)                                       \
    N(int32_t,      GetCountSelectionsByQuery, (ProxyPtrT<cadSelectionQueryC> query), (query),    \
      kvTyped, "GetCountSelectionsByQuery", "GetCountSelectionsByQuery")                          \
    N(int32_t,      GetCountSelectionsByQuery, (mzComStringC queryName), (queryName),             \
      kvTyped, "GetCountSelectionsByQueryName", "GetCountSelectionsByQuery")                      \
    X(mzComVariantArrayC, GetSelectionsByQuery,                                                   \
      (ProxyPtrT<cadSelectionQueryC> query), (query), kvTyped)                                    \
    X(mzComVariantArrayC, GetSelectionsByQueryName, (mzComStringC queryName), (queryName),        \
      kvTyped)                                                                                    \
    X(ProxyPtrT<cadSelectionC>, GetSelectionByQueryAndIndex,                                      \
      (ProxyPtrT<cadSelectionQueryC> query, int32_t index), (query, index), kvTyped)              \
    X(ProxyPtrT<cadSelectionC>, GetSelectionByQueryNameAndIndex,                                  \
      (mzComStringC queryName, int32_t index), (queryName, index), kvTyped)                       \
    X(int32_t,      Execute,               (mzComVariantC userData), (userData), kvTyped)

/// The context-finished callback's one row.
#define CAD_SELECTION_CONTEXT_FINISHED_ROWS(X, S, N)                                              \
    X(int32_t, OnContextFinished,                                                                 \
      (ProxyPtrT<cadSelectionContextC> context, mzComStringC text, mzComVariantC userData),       \
      (context, text, userData), kvTyped)
// clang-format on

/// The context interface, a query-finished callback (a context can be told of its own queries'
/// ends). Abstract; no state. Contexts live in the catalogue's scripts and reach the plug-in as
/// cadSelectionContextVBST.
class cadSelectionContextC
    : public proxyInterfaceT<cadSelectionContextC, cadSelectionQueryFinishedC> {
public:
    static const proxyClassInfo* staticClassInfo();

    KV_SELECTION_DECLARE(CAD_SELECTION_CONTEXT_ROWS)
};

/// The context-finished callback interface. Abstract; no state; lives in scripts.
class cadSelectionContextFinishedC
    : public proxyInterfaceT<cadSelectionContextFinishedC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    /// The script object behind the interface (the object itself for a native one).
    virtual mzIDispatchC getScriptObject() = 0;
    KV_SELECTION_DECLARE(CAD_SELECTION_CONTEXT_FINISHED_ROWS)
};

/// Null for an empty script; the native object of the interface itself; else a new wrapper of
/// the interface around it (no type question: the same script object wrapped twice gives two
/// wrappers). Nothing is thrown.
template <>
ProxyPtrT<cadSelectionContextC> wrapScriptObject<cadSelectionContextC>(const mzIDispatchC& script);
template <>
ProxyPtrT<cadSelectionContextFinishedC>
wrapScriptObject<cadSelectionContextFinishedC>(const mzIDispatchC& script);
/// variantToDispatch, then the wrap above.
ProxyPtrT<cadSelectionContextC> variantToSelectionContext(const mzComVariantC& variant);
ProxyPtrT<cadSelectionContextFinishedC>
variantToSelectionContextFinished(const mzComVariantC& variant);

} // namespace KivoCadProxies
