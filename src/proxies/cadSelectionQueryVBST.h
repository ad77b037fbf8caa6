// cadSelectionQueryVBST<I>, cadSelectionQueryCallbackVBST<I> and
// cadSelectionQueryFinishedVBST<I>: a query and its two callbacks that live in the catalogue's
// scripts.
#pragma once

#include "proxies/cadSelectionC.h"
#include "proxies/cadSelectionContextC.h"
#include "proxies/cadSelectionFilterC.h"
#include "proxies/cadSelectionQueryC.h"

namespace KivoCadProxies {

/// Forwards every operation to the script method of its name; objects travel as their script
/// objects (empty for null), object answers that hold no object are null.
KV_SELECTION_WRAPPER(cadSelectionQueryVBST, KV_SELECTION_FORWARD(CAD_SELECTION_QUERY_ROWS))
KV_SELECTION_WRAPPER(cadSelectionQueryCallbackVBST,
                     KV_SELECTION_FORWARD(CAD_SELECTION_QUERY_CALLBACK_ROWS))
KV_SELECTION_WRAPPER(cadSelectionQueryFinishedVBST,
                     KV_SELECTION_FORWARD(CAD_SELECTION_QUERY_FINISHED_ROWS))

} // namespace KivoCadProxies
