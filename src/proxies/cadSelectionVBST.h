// cadSelectionVBST<I>: a selection that lives in the catalogue's scripts.
#pragma once

#include "proxies/cadModelRepresentationC.h"
#include "proxies/cadSelectionC.h"

namespace KivoCadProxies {

/// Forwards every operation to the script method of its name; the highlight is sent as 1 or
/// 0, a context or point the script answers as something else is null or the origin, a matrix
/// the zero matrix.
KV_SELECTION_WRAPPER(cadSelectionVBST, KV_SELECTION_FORWARD(CAD_SELECTION_ROWS))

} // namespace KivoCadProxies
