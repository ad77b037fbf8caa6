// cadSelectionContextVBST<I> and cadSelectionContextFinishedVBST<I>: a context and a
// context-finished callback that live in the catalogue's scripts.
#pragma once

#include "proxies/cadSelectionC.h"
#include "proxies/cadSelectionContextC.h"
#include "proxies/cadSelectionQueryC.h"
#include "proxies/cadSelectionWorkflowC.h"

namespace KivoCadProxies {

/// Forwards every operation (its "OnQueryFinished" too) to the script method of its name, both
/// forms of GetCountSelectionsByQuery to "GetCountSelectionsByQuery"; objects travel as their
/// script objects (empty for null), object answers that hold no object are null.
KV_SELECTION_WRAPPER(cadSelectionContextVBST,
                     KV_SELECTION_FORWARD(CAD_SELECTION_QUERY_FINISHED_ROWS)
                         KV_SELECTION_FORWARD(CAD_SELECTION_CONTEXT_ROWS))
KV_SELECTION_WRAPPER(cadSelectionContextFinishedVBST,
                     KV_SELECTION_FORWARD(CAD_SELECTION_CONTEXT_FINISHED_ROWS))

} // namespace KivoCadProxies
