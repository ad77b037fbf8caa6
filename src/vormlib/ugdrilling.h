// Drillings of the neutral model as NX hole features: one hole of the hole package (simple,
// counterbored, countersunk, tapered, or a screw clearance hole with neck and end chamfers) cut
// out of a target body, or the answer that the drilling is to be built as a simple feature.
#pragma once

#include "vormlib/ugPartC.h"

#include "model/m3d/m3dFeatDrillingC.h"

#include <cstdint>

namespace NXOpen {
class Body;
namespace Features {
class Feature;
}
} // namespace NXOpen

/// NX's code for a hole position off the target body: such a drilling becomes the simple
/// feature without an NX error report.
inline constexpr int32_t kHolePositionOffBody = 670028;

/// Builds the drilling as one hole of the work part, cut from targetBody (null: the body every
/// cut of ugInsPart cuts, featureTargetBody's), and answers the feature named after the drilling's
/// NAME. A drilling shaped only at its exit is inverted in the model first. retVal (0 on entry)
/// becomes 2 when the drilling is to be built as its simple alternate history instead: it is no
/// true drilling, its hole depth (DEPTH less the drill point) is not positive, NX refused the hole
/// (a creation warning of level 0 for NX's exception, then level 75) or reports it broken (level
/// 75); the hole is then undone and null comes back. A commit without a feature answers null with
/// retVal 0. The hole builder is destroyed on every path. A threaded drilling's hole is
/// recorded under the drilling and gets its native thread on the thread layer. Traced as
/// "createDrilling(ugInsPart, drilling, targetBody, retVal)".
NXOpen::Features::Feature* createDrilling(ugPartC& ugInsPart, m3dFeatDrillingC drilling,
                                          NXOpen::Body* targetBody, int32_t& retVal);
