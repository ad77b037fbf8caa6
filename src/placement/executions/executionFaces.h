// The faces a pick stands for, shared by the executions that work on a picked edge or on a
// picked surface point: the planar face next to an edge, and the face under a picked face or
// NX point.
#pragma once

#include "placement/selection/placementSelection.h"

#include "uf_defs.h"

namespace PlacementStrategies {

/// The last planar face of the edge's faces in NX's order (checked calls), 0 when none.
tag_t planarFaceOfEdge(tag_t edge);

/// The face a pick of a face or an NX point stands for: a picked face itself, or, when it is an
/// occurrence and NX's work part is not its display part, the prototype's face holding the
/// picked point; for a picked NX point the first face found in the work part from the point,
/// narrowed to the face holding it. 0 for anything else or when no face is found.
tag_t pickedSurface(const PointObjS& pick);

} // namespace PlacementStrategies
