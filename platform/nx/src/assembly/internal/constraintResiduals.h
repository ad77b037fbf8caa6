// The residuals of one positioning constraint between the primitives of its moving and its
// fixed side; all of them vanish when the constraint holds.
#pragma once

#include "assembly/constraintSolver.h"

#include <vector>

namespace nxstandin {

// One constraint as the solver sees it.
struct constraintTermC {
    int type = 0;
    double sign = 1.0;  // +1 align, -1 anti
    double value = 0.0; // a distance in mm or an angle in degrees
    bool limited = false;
    bool hasLower = false;
    bool hasUpper = false;
    double lower = 0.0;
    double upper = 0.0;
};

/* +1 when the directions of the two primitives agree now, else -1 (the inferred alignment). */
double inferredSign(const primitiveC& moving, const primitiveC& fixed);

/* Appends the residuals of the term; axis (may be null) measures an angle with a sign about
   the axis's direction. Appends nothing for a pair of primitives the type cannot relate. */
void appendResiduals(const constraintTermC& term, const primitiveC& moving, const primitiveC& fixed,
                     const primitiveC* axis, std::vector<double>& out);

} // namespace nxstandin
