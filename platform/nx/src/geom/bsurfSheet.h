// Sheet bodies of one rational B-spline surface, made through the C interface.
#pragma once

#include "session/sessionC.h"

namespace nxstandin {

/* The poles and knots as NX hands them: nu x nv poles (u running fastest) of four doubles,
   x·w, y·w, z·w and w; knots nu + orderU and nv + orderV values. */
struct bsurfInputC {
    int nu = 0;
    int nv = 0;
    int orderU = 0;
    int orderV = 0;
    const double* knotsU = nullptr;
    const double* knotsV = nullptr;
    const double* poles = nullptr;
};

/* Adds an unparameterised feature to the part whose body is a sheet of the surface. Counts,
   orders or knots that make no surface answer NX_ERR_INVALID_ARGUMENT. Returns the body. */
tag_t createBsurfSheet(sessionC& session, tag_t part, const bsurfInputC& input);

} // namespace nxstandin
