// cadSelectionManagerVBST<I>: the selection manager that stands for a script object of the
// catalogue.
#pragma once

#include "proxies/cadSelectionC.h"
#include "proxies/cadSelectionContextC.h"
#include "proxies/cadSelectionFilterC.h"
#include "proxies/cadSelectionManagerC.h"
#include "proxies/cadSelectionQueryC.h"

namespace KivoCadProxies {

/// Forwards every operation to the script method of its name (the result texts to
/// "resultSucceeded", "resultAborted" and "resultFailed"); objects travel as their script
/// objects, object answers that hold no object are null.
KV_SELECTION_WRAPPER(cadSelectionManagerVBST, KV_SELECTION_FORWARD(CAD_SELECTION_MANAGER_ROWS))

} // namespace KivoCadProxies
