// A point or direction as NX's C calls take it: three doubles in one array, made from and
// turned back into the library's vector.
#pragma once

#include "model/meta/geometryValues.h"

struct nxPoint3C {
    double values[3] = {0.0, 0.0, 0.0};

    nxPoint3C() = default;
    explicit nxPoint3C(const vectorC3d<double>& v) : values{v.x, v.y, v.z} {}

    /// The address of x, y, z in that order.
    double* getDataPtr() { return values; }
    const double* getDataPtr() const { return values; }
    vectorC3d<double> toVector() const { return {values[0], values[1], values[2]}; }
};
