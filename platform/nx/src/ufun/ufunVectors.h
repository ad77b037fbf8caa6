// The conversions between the three-number arrays of the ufun calls and the stand-in's vectors.
#pragma once

#include "geom/geomPayloads.h"

#include <algorithm>

namespace nxstandin {

/* The vector of a caller's three numbers. */
inline vec3T vec(const double v[3]) {
    return {v[0], v[1], v[2]};
}

/* Writes the vector into a caller's three numbers. */
inline void put(const vec3T& v, double out[3]) {
    std::copy(v.begin(), v.end(), out);
}

} // namespace nxstandin
