// Questions about where things are: the shape any geometric object stands for, rays traced
// through bodies, the minimum distance between two objects (or an object and a point), and
// where two objects intersect.
#pragma once

#include "geom/geomPayloads.h"
#include "session/sessionC.h"

#include <TopoDS_Shape.hxx>

#include <vector>

namespace nxstandin {

/* The shape of a point, curve, body, face or edge, a datum plane (a large square face) or a
   datum axis (a long line); another object throws NX_ERR_WRONG_OBJECT_TYPE. */
TopoDS_Shape shapeOfObject(const sessionC& session, tag_t object);

struct rayHitC {
    vec3T point{};
    vec3T normal{}; // the face's outward normal there
    tag_t face = NULL_TAG;
    tag_t body = NULL_TAG;
    double distance = 0.0; // along the ray from its origin
};

/* The hits of the ray (from origin along direction, forward only) on the bodies' faces, nearest
   first, at most wanted of them. */
std::vector<rayHitC> traceRay(const sessionC& session, const std::vector<tag_t>& bodies,
                              const vec3T& origin, const vec3T& direction, size_t wanted);

struct nearestC {
    double distance = 0.0;
    vec3T first{};
    vec3T second{};
};

/* The nearest points of two shapes; no solution throws NX_ERR_INVALID_ARGUMENT. */
nearestC nearestPoints(const TopoDS_Shape& a, const TopoDS_Shape& b);

// Where two objects meet: a point, or a curve (with its shape as an edge).
struct intersectionC {
    bool curve = false;
    vec3T point{}; // a point, or a curve's start
    TopoDS_Shape edge;
};

/* How two solids meet, as UF_MODL_check_interference answers it. */
enum class interferenceE : int { Interfere = 1, Apart = 2, Touch = 3 };

/* Whether the solids share volume (more than tolerance cubed), else whether they come within
   tolerance of each other (touch), else apart. Both shapes in one part's unit, tolerance too. */
interferenceE interferenceOf(const TopoDS_Shape& a, const TopoDS_Shape& b, double tolerance);

/* The points and curves where the shapes meet within tolerance, in the kernel's order. */
std::vector<intersectionC> intersectionsOf(const TopoDS_Shape& a, const TopoDS_Shape& b,
                                           double tolerance);

} // namespace nxstandin
