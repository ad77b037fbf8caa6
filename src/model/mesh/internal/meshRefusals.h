// The refusals the mesh documents' operations share: each checks its argument, and for one that
// would corrupt every length writes an error naming the operation and the value and answers true.
#pragma once

#include "model/meta/geometryValues.h"

#include "metatree/IMetaTreeApi.h"

#include <initializer_list>

namespace meshRefusals {

/// A unit base that is not a finite number above 0 (callers handle 0 before they ask).
bool refusesUnitBase(const char* operation, double unitBase);
/// A scale factor that is not a finite number.
bool refusesFactor(const char* operation, double factor);
/// A matrix with an element that is not a finite number.
bool refusesMatrix(const char* operation, const mat4x4d& matrix);
/// A factor or matrix that grows values by up to `growth` (|f| for a scale, the sum of the
/// element magnitudes for a matrix), applied to numbers of magnitude up to `largest`: refused
/// when the results would not be finite doubles (a tree that holds them cannot be written).
bool refusesGrowth(const char* operation, double largest, double growth);
/// refusesFactor, then refusesGrowth over the numbers of the nodes' subtrees (node 0 holds
/// none).
bool refusesFactorFor(const char* operation, std::initializer_list<metaTreePtrT> nodes,
                      double factor);
/// refusesMatrix, then refusesGrowth over the numbers of the nodes' subtrees.
bool refusesMatrixFor(const char* operation, std::initializer_list<metaTreePtrT> nodes,
                      const mat4x4d& matrix);

} // namespace meshRefusals
