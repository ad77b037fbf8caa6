// The bounds that the checks of scales and transforms share: the largest magnitude among the
// numbers of a subtree, how much a matrix can grow a coordinate, and whether values of that
// magnitude grown that much would still be finite doubles.
#pragma once

#include "model/meta/geometryValues.h"

#include "metatree/IMetaTreeApi.h"

namespace numberMagnitudes {

/// The largest magnitude of the number tokens of the node and its whole subtree (0 for none and
/// for node 0). Walks without recursion.
double largestInSubtree(metaTreePtrT node);
/// The sum of the magnitudes of the sixteen elements: no coordinate the matrix maps grows by
/// more (a mapped coordinate is at most the largest coordinate times that sum, plus the
/// translation).
double growthOf(const mat4x4d& matrix);
/// True when largest · growth + growth (the bound of a value written from numbers of magnitude
/// largest) is not a finite double; false for a growth of 1 or less (values shrink or stay).
bool wouldOverflow(double largest, double growth);

} // namespace numberMagnitudes
