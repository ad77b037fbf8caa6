// Where an occurrence shows its part's geometry in the tree it is seen in, in the length unit of
// the tree's part: the rigid placement (axes, and the origin in the tree's unit) and the factor
// from the shown part's unit to the tree's. A component whose part has another unit than its
// assembly is shown at its true size: every road that shows, measures, mates or exports the
// geometry of an occurrence goes through placementInAssemblyUnits.
#pragma once

#include "assembly/placementC.h"
#include "session/sessionC.h"

namespace nxstandin {

// A point p of the shown part is at placement.applyToPoint(unitFactor * p) in the tree's part.
struct scaledPlacementC {
    placementC placement;
    double unitFactor = 1.0; // the tree part's length units in one unit of the shown part

    vec3T applyToPoint(const vec3T& p) const {
        return placement.applyToPoint(scale(p, unitFactor));
    }
    /* Directions and normals turn with the placement; their length is kept. */
    vec3T applyToVector(const vec3T& v) const { return placement.applyToVector(v); }
    /* The point of the shown part at a point of the tree's part. */
    vec3T pointInShownPart(const vec3T& p) const {
        return scale(inverse(placement).applyToPoint(p), 1.0 / unitFactor);
    }
};

/* The 4x4 transform of the C interface: the axes, times the unit factor, as columns and the
   origin in column 4, so that it takes the shown part's coordinates into the tree's. */
void toColumnForm(const scaledPlacementC& placed, double transform[4][4]);

/* The placement and unit factor of a part occurrence, or of an object occurrence through its
   part occurrence; a root occurrence and an object of a part itself answer the identity and 1.
   Each level puts the part below into its parent: the instance's origin is in the parent's unit,
   the child's geometry in its own. */
scaledPlacementC placementInAssemblyUnits(const sessionC& session, tag_t occurrence);

/* The placement of a component's instance in its parent that puts the component at the
   absolute placement (axes, and the origin in the tree's unit). */
placementC instancePlacementFor(const sessionC& session, tag_t component,
                                const placementC& absolute);

} // namespace nxstandin
