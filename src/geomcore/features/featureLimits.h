// What a feature pattern or a sketch may ask of NX before anything is built: a pattern at most
// kMaxPatternInstances instances, every instance point inside NX's modelling range, a sketch at
// most kMaxSketchCurves curves. Beyond that the node is refused with an error naming it and its
// line, so that no single build runs without end.
#pragma once

#include "model/features/m3dFeatPatternC.h"
#include "model/m3d/matrixC4x4.h"
#include "model/meta/metaTreeApi.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The most instance points one pattern may have: far above what catalogue parts use (bolt
/// circles and perforations of a few hundred holes), low enough that a build ends.
inline constexpr int32_t kMaxPatternInstances = 10000;
/// The most curves the loops of one sketch may hold: far above catalogue parts' profiles.
inline constexpr int32_t kMaxSketchCurves = 20000;
/// Half the side of NX's modelling cube (1,000 m centred on the origin), in millimetres.
inline constexpr double kModelRangeMillimetres = 500000.0;

/// Throws errorC "feature pattern '<name>' (line <n>) has <count> instance points; a pattern
/// has at most 10000" or "feature pattern '<name>' (line <n>): instance point <k> at (<x>, <y>,
/// <z>) lies outside NX's modelling range of +-500000 mm" (the range in the part's unit, the
/// name quoted to 200 characters). millimetresPerUnit is the part's unit.
void refuseUnbuildablePattern(m3dFeatPatternC& pattern, const mzComStringC& name,
                              const mat4x4d& placement, double millimetresPerUnit);

/// Throws errorC "sketch '<name>' (line <n>) has <count> curves; a sketch has at most 20000".
void refuseOversizedSketch(metaTreePtrT sketch, const mzComStringC& name);
