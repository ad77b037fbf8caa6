// cadSelectionWorkflowC, the workflow callback of a selection context: given a finished query,
// a text and the task's user data, it answers the text of the next item. Its table of script
// methods and its wrap.
#pragma once

#include "proxies/selectionInterfaceT.h"

namespace KivoCadProxies {

class cadSelectionQueryC;

// clang-format off
/// The workflow's one row (see selectionInterfaceT.h).
#define CAD_SELECTION_WORKFLOW_ROWS(X, S, N)                                                      \
    X(mzComStringC, EvaluateNextWorkflowItem,                                                     \
      (ProxyPtrT<cadSelectionQueryC> query, mzComStringC text, mzComVariantC userData),           \
      (query, text, userData), kvTyped)
// clang-format on

/// The workflow interface. Abstract; no state; workflows live in the catalogue's scripts and
/// reach the plug-in as cadSelectionWorkflowVBST.
class cadSelectionWorkflowC : public proxyInterfaceT<cadSelectionWorkflowC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    /// The script object behind the interface (the object itself for a native one).
    virtual mzIDispatchC getScriptObject() = 0;
    KV_SELECTION_DECLARE(CAD_SELECTION_WORKFLOW_ROWS)
};

/// Null for an empty script; a native workflow itself; else a new cadSelectionWorkflowVBST
/// around it (no type question). Nothing is thrown.
template <>
ProxyPtrT<cadSelectionWorkflowC>
wrapScriptObject<cadSelectionWorkflowC>(const mzIDispatchC& script);
/// variantToDispatch, then the wrap above.
ProxyPtrT<cadSelectionWorkflowC> variantToSelectionWorkflow(const mzComVariantC& variant);

} // namespace KivoCadProxies
