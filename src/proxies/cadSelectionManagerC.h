// cadSelectionManagerC, the registry of interactive selection of a CAD instance: it creates
// selections, contexts, queries and filters, registers and finds them by name, edits the
// preselections, gives the query callback of a base type and the three result texts; its table
// of script methods and its wrap.
#pragma once

#include "proxies/selectionInterfaceT.h"

#include <cstdint>

namespace KivoCadProxies {

class cadSelectionC;
class cadSelectionContextC;
class cadSelectionFilterC;
class cadSelectionQueryC;
class cadSelectionQueryCallbackC;

// clang-format off
/// The manager's script methods, in table order (see selectionInterfaceT.h). The three result
/// texts are asked of a script manager in lower case ("resultSucceeded", ...).
#define CAD_SELECTION_MANAGER_ROWS(X, S, N)                                                       \
    X(int32_t,                         Reset,                      (), (), kvTyped)               \
    X(ProxyPtrT<cadSelectionC>,        CreateSelection,            (), (), kvTyped)               \
    X(ProxyPtrT<cadSelectionContextC>, CreateSelectionContext,     (), (), kvTyped)               \
    X(int32_t,                         RegisterSelectionContext,                                  \
      (ProxyPtrT<cadSelectionContextC> context), (context), kvTyped)                              \
    X(int32_t,                         UnregisterSelectionContext,                                \
      (ProxyPtrT<cadSelectionContextC> context), (context), kvTyped)                              \
    X(bool,                            HasSelectionContext,        (mzComStringC name), (name),   \
      kvTyped)                                                                                    \
    X(ProxyPtrT<cadSelectionContextC>, GetSelectionContext,        (mzComStringC name), (name),   \
      kvTyped)                                                                                    \
    X(ProxyPtrT<cadSelectionQueryC>,   CreateSelectionQuery,       (), (), kvTyped)               \
    X(int32_t,                         RegisterSelectionQuery,                                    \
      (ProxyPtrT<cadSelectionQueryC> query), (query), kvTyped)                                    \
    X(int32_t,                         UnregisterSelectionQuery,                                  \
      (ProxyPtrT<cadSelectionQueryC> query), (query), kvTyped)                                    \
    X(bool,                            HasSelectionQuery,          (mzComStringC name), (name),   \
      kvTyped)                                                                                    \
    X(ProxyPtrT<cadSelectionQueryC>,   GetSelectionQuery,          (mzComStringC name), (name),   \
      kvTyped)                                                                                    \
    X(ProxyPtrT<cadSelectionFilterC>,  CreateSelectionFilter,      (), (), kvTyped)               \
    X(int32_t,                         RegisterSelectionFilter,                                   \
      (ProxyPtrT<cadSelectionFilterC> filter), (filter), kvTyped)                                 \
    X(int32_t,                         UnregisterSelectionFilter,                                 \
      (ProxyPtrT<cadSelectionFilterC> filter), (filter), kvTyped)                                 \
    X(bool,                            HasSelectionFilter,         (mzComStringC name), (name),   \
      kvTyped)                                                                                    \
    X(ProxyPtrT<cadSelectionFilterC>,  GetSelectionFilter,         (mzComStringC name), (name),   \
      kvTyped)                                                                                    \
    X(ProxyPtrT<cadSelectionQueryCallbackC>, GetSelectionQueryCallback,                           \
      (mzComStringC baseType), (baseType), kvTyped)                                               \
    X(mzComVariantArrayC,              GetPreselections,           (), (), kvTyped)               \
    X(int32_t,                         ClearPreselections,         (), (), kvTyped)               \
    X(int32_t,                         AddPreselection,                                           \
      (ProxyPtrT<cadSelectionC> selection), (selection), kvTyped)                                 \
    X(int32_t,                         RemovePreselection,                                        \
      (ProxyPtrT<cadSelectionC> selection), (selection), kvTyped)                                 \
    N(mzComStringC, ResultSucceeded, (), (), kvTyped, "ResultSucceeded", "resultSucceeded")       \
    N(mzComStringC, ResultAborted,   (), (), kvTyped, "ResultAborted",   "resultAborted")         \
    N(mzComStringC, ResultFailed,    (), (), kvTyped, "ResultFailed",    "resultFailed")
// clang-format on

/// The selection manager interface. Abstract; no state (the registry lives in the implementing
/// object). Implemented natively by the NX selection manager and, for managers in script, by
/// cadSelectionManagerVBST. Object arguments that are empty or hold no object arrive as null.
class cadSelectionManagerC : public proxyInterfaceT<cadSelectionManagerC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    /// The script object behind the interface (the object itself for a native one).
    virtual mzIDispatchC getScriptObject() = 0;
    KV_SELECTION_DECLARE(CAD_SELECTION_MANAGER_ROWS)
};

/// The selection manager of a variant: null for an empty value or one without an object, the native
/// cadSelectionManagerC itself, else a new cadSelectionManagerVBST<cadSelectionManagerC>. Nothing
/// is thrown.
template <>
ProxyPtrT<cadSelectionManagerC> wrapScriptObject<cadSelectionManagerC>(const mzIDispatchC& script);
ProxyPtrT<cadSelectionManagerC> variantToSelectionManager(const mzComVariantC& variant);

} // namespace KivoCadProxies
