// The check of fitted lines and arcs against the true curve they stand for: every piece is held
// against a sampling of the curve fine enough to stand for it between its samples, and a piece
// farther from the curve than the tolerance is split until each part keeps to it.
#pragma once

#include "model/m2d/mValueHelpers.h"

#include "model/meta/metaObjectC.h"

#include <cstdint>

namespace trueCurveCheck {

/// Whether the polyline through the samples stays within the bound of the smooth curve they
/// were taken from: every sample within four times the bound of the chord of its neighbours
/// (the sagitta of one chord is about a quarter of that).
bool isFineEnough(const mPointList2dT& samples, double bound);

/// Writes the pieces ("LINE", "ARC", "CIRCLE" children of fitted, in order, as the fit of the
/// curve's samples made them) into the target after its children: each piece whose distance to
/// the samples of the curve between its ends (dense, a sampling that isFineEnough for an eighth
/// of the tolerance) exceeds the tolerance less that eighth is replaced by lines and arcs through
/// dense samples that keep to it. Answers the number of shapes written.
int32_t writeWithinTolerance(const metaObjectC& fitted, const mPointList2dT& dense,
                             double tolerance, metaObjectC& target);

} // namespace trueCurveCheck
