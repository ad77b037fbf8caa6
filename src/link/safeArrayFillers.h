// The exchange layer's safe-array fillers: a 4x4 matrix, a 2D and a 3D vector of doubles into a
// one-dimensional safe array, through the component runtime's one filling of safe arrays.
#pragma once

#include "os/osSafeArray.h"

namespace KivoCadXchg {

/// Destroys *target (when there is one) and makes it a locked array of the values in index
/// order, from lower bound 0: 16 of a matrix stored row by row, 2 or 3 of a vector. Throws
/// osAtlException as fillSafeArrayDoubles does.
void fillMatrixSafeArray(const double (&matrix)[16], osSafeArrayS** target);
void fillVector2dSafeArray(const double (&vector)[2], osSafeArrayS** target);
void fillVector3dSafeArray(const double (&vector)[3], osSafeArrayS** target);

} // namespace KivoCadXchg
