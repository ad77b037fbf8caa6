// The refusals the mesh documents' operations share: each checks its argument, and for one that
// would corrupt every length writes an error naming the operation and the value and answers true.
#pragma once

#include "model/meta/geometryValues.h"

namespace meshRefusals {

/// A unit base that is not a finite number above 0 (callers handle 0 before they ask).
bool refusesUnitBase(const char* operation, double unitBase);
/// A scale factor that is not a finite number.
bool refusesFactor(const char* operation, double factor);
/// A matrix with an element that is not a finite number.
bool refusesMatrix(const char* operation, const mat4x4d& matrix);

} // namespace meshRefusals
