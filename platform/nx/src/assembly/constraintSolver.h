// The positioning solver: reads each constrained geometry as a primitive (plane, line, point,
// cylinder, cone, sphere) in the assembly's coordinates and moves the free components of a
// positioner's network all at once, by Levenberg-Marquardt over a small rotation and a
// translation per component, so that every constraint's residuals vanish.
#pragma once

#include "assembly/occurrencePlacement.h"
#include "assembly/placementC.h"
#include "session/sessionC.h"

#include <vector>

namespace nxstandin {

// A constrained geometry. point: the point, a point of the line, axis or plane, the centre of a
// sphere, the apex of a cone; direction (unit): of a line or axis, a plane's normal.
struct primitiveC {
    enum class kindE { None, Point, Line, Plane, Cylinder, Cone, Sphere };
    kindE kind = kindE::None;
    vec3T point{};
    vec3T direction{};
    double radius = 0.0;
};

/* The primitive of an object in its own part's coordinates (datum axis or plane, line, arc,
   point, face, edge) as a constraint of the type uses it; usesAxis takes a cylinder or cone as
   its axis line, and a circle too except in a distance, which reads a circle as its plane.
   Objects without one answer kind None. */
primitiveC primitiveOf(const sessionC& session, tag_t prototype, bool usesAxis, int constraintType);
primitiveC movedPrimitive(const primitiveC& primitive, const placementC& placement);
/* The primitive of a part's object where an occurrence shows it, at its size in the tree's
   unit. */
primitiveC placedPrimitive(const primitiveC& primitive, const scaledPlacementC& placed);

struct solveReportC {
    bool converged = true;
    int iterations = 0;
    double residual = 0.0;    // norm of the residuals when it stopped
    std::vector<tag_t> moved; // components whose placement changed
};

/* Solves the unsuppressed, complete constraints of the part's positioner. Who moves: never the
   root, a component with an unsuppressed fix constraint or a suppressed one; of the two
   references the first unless it cannot move or has the fix hint, else the second. The solve
   starts where the components are, and when that does not converge, with each mover turned
   half a turn about an axis of the assembly. The movers that constraints tie together are
   solved as one group: a group that does not converge moves nothing and its constraints get
   the status NotConsistentDims, the others are placed and theirs get Solved; converged is
   false when any group did not. */
solveReportC solveConstraints(sessionC& session, tag_t part);
/* Solves the part's constraints when it has any, as an update does; false when they did not
   converge. */
bool updateConstraints(sessionC& session, tag_t part);

} // namespace nxstandin
