// A pattern of a subtracting feature (a CUT, a DRILLING) subtracts each copy of its tool from the
// base feature's one target body, as the base feature does. The copies' tools are made for a
// moment at their places and asked, as the base feature's tool is, which other solids of the
// part they pass through and leave whole (see cutToolReach.h).
#pragma once

#include "model/features/m3dFeatPatternC.h"
#include "model/meta/geometryValues.h"

#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"

#include <vector>

class metaReaderC;
class ugPartC;

/// How NX moves the copies of a pattern from the base feature's reference point to their points:
/// within the pattern sketch's plane (a linear grid: the move's part along the plane's normal is
/// dropped), straight from point to point (a general pattern) or turned about an axis (a circle:
/// the turn that takes the one point onto the other). Points and directions in the part.
struct patternMotionS {
    enum class kindE { alongPlane, pointToPoint, turn };
    kindE kind = kindE::pointToPoint;
    vec3d centre;    // turn: a point of the axis
    vec3d direction; // turn: the axis; alongPlane: the plane's normal
};

/// After NX made the pattern of a subtracting base feature (with the solids beside the target
/// asked before it): under an undo mark, the base feature's tool made once more for each
/// instance point of the pattern sketch (placement maps it into the part) and moved there from
/// the base feature's reference point as motion says, NX's interference check of each solid
/// against the copies, and the mark undone. One level-25 creation warning per solid a copy
/// passes through (and so leaves whole), with place on the next line. A point at the base
/// feature's own place is the base feature itself, which told its own; nothing is asked
/// without solids or for a base feature that does not subtract.
void warnSolidsThePatternCopiesMeet(metaReaderC& reader, ugPartC& part, m3dFeatPatternC& pattern,
                                    const mat4x4d& placement, const patternMotionS& motion,
                                    const std::vector<tag_t>& solids, const mzComStringC& place);
