// cadSelectionFilterVBST<I> and cadSelectionFilterCallbackVBST<I>: a filter and a filter
// callback that live in the catalogue's scripts.
#pragma once

#include "proxies/cadSelectionC.h"
#include "proxies/cadSelectionFilterC.h"
#include "proxies/cadSelectionQueryC.h"

namespace KivoCadProxies {

/// Forwards every operation to the script method of its name; "Accepts" sends the selection
/// and the query as their script objects (empty for null), then the value.
KV_SELECTION_WRAPPER(cadSelectionFilterVBST, KV_SELECTION_FORWARD(CAD_SELECTION_FILTER_ROWS))
/// Forwards "Accepts" as the filter does.
KV_SELECTION_WRAPPER(cadSelectionFilterCallbackVBST,
                     KV_SELECTION_FORWARD(CAD_SELECTION_ACCEPTS_ROWS))

} // namespace KivoCadProxies
