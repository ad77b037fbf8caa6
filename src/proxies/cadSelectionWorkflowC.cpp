// The class record of cadSelectionWorkflowC and its wrap of script workflows.

#include "proxies/cadSelectionWorkflowC.h"

#include "proxies/cadSelectionWorkflowVBST.h"

namespace KivoCadProxies {

KV_SELECTION_RECORD(cadSelectionWorkflowC, proxyObjectC, CAD_SELECTION_WORKFLOW_ROWS)

template <>
ProxyPtrT<cadSelectionWorkflowC>
wrapScriptObject<cadSelectionWorkflowC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadSelectionWorkflowC, cadSelectionWorkflowVBST<cadSelectionWorkflowC>>(
        script);
}

ProxyPtrT<cadSelectionWorkflowC> variantToSelectionWorkflow(const mzComVariantC& variant) {
    return variantToProxy<cadSelectionWorkflowC>(variant);
}

} // namespace KivoCadProxies
