// Safe arrays of doubles to and from plain arrays of doubles: the one reading and filling of
// the component runtime's one-dimensional safe arrays, used by the exchange layer's fillers.
#pragma once

#include "os/osSafeArray.h"

#include <array>
#include <cstddef>
#include <cstdint>

/// Copies n values from the array's lower bound on into out. Throws osAtlException with
/// kOsFail for a null array, kOsInvalidArg for an index outside the bounds (after copying the
/// values before it), or a failing bound query's own status.
void readSafeArrayDoubles(osSafeArrayS* array, uint32_t n, double* out);
/// The fixed-count forms (2, 3 and 16 values).
template <size_t N> void readSafeArrayDoubles(osSafeArrayS* array, std::array<double, N>& out) {
    static_assert(N == 2 || N == 3 || N == 16, "the fixed-count forms read 2, 3 or 16 values");
    readSafeArrayDoubles(array, static_cast<uint32_t>(N), out.data());
}

/// Replaces *array by a locked one-dimensional array of the n values from lower bound 0. The
/// old array is unlocked (when locked) and destroyed first; with n = 0 the result is null.
/// Throws osAtlException when the old array cannot be destroyed (it is left in *array) or a
/// new one cannot be made or grown.
void fillSafeArrayDoubles(const double* values, uint32_t n, osSafeArrayS** array);
