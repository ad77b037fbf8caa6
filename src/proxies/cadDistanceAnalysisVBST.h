// cadDistanceAnalysisVBST<I>: a distance analysis that lives in the catalogue's scripts.
#pragma once

#include "proxies/cadDistanceAnalysisC.h"
#include "proxies/cadSelectionC.h"

namespace KivoCadProxies {

/// Sends both selections as their script objects (empty for null) and reads the distance by
/// the converting read; an answer that converts to no number is the conversion error naming
/// the method.
KV_SELECTION_WRAPPER(cadDistanceAnalysisVBST, KV_SELECTION_FORWARD(CAD_DISTANCE_ANALYSIS_ROWS))

} // namespace KivoCadProxies
