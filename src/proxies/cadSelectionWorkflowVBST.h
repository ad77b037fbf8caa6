// cadSelectionWorkflowVBST<I>: a workflow callback that lives in the catalogue's scripts.
#pragma once

#include "proxies/cadSelectionQueryC.h"
#include "proxies/cadSelectionWorkflowC.h"

namespace KivoCadProxies {

/// Sends the query as its script object (empty for null), the text and the user data; reads
/// the answer as a text.
KV_SELECTION_WRAPPER(cadSelectionWorkflowVBST, KV_SELECTION_FORWARD(CAD_SELECTION_WORKFLOW_ROWS))

} // namespace KivoCadProxies
