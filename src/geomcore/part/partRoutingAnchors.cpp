// Routing anchors from the axes of a part's anchor ports: the placement rule and the anchors
// made in NX's route manager.
#include "geomcore/part/partRoutingAnchors.h"

#include "vormlib/ugtools.h"

#include "model/m3d/matrixC4x4.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Routing/RouteManager.h"
#include "NXOpen/TaggedObject.h"
#include "uf_modl.h"
#include "uf_obj.h"
#include "uf_vec.h"

#include <cmath>
#include <cstddef>

namespace {

// Directions are unit vectors: below this their cross product counts as parallel.
constexpr double kParallelTolerance = 1e-9;
// Coordinates of a closest point this small are written as 0.
constexpr double kZeroCoordinate = 1e-8;
// The closest points of two crossing axes agree within this in every coordinate.
constexpr double kCrossingAgreement = 1e-4;

// For unit vectors the cross product's length is the sine of the angle between them, so opposite
// directions count as parallel too.
bool isParallel(const routingAnchorAxisS& a, const routingAnchorAxisS& b) {
    return vectorLength(crossProduct(a.direction, b.direction)) < kParallelTolerance;
}

// Parallel, and B's origin on A's line.
bool isCoaxial(const routingAnchorAxisS& a, const routingAnchorAxisS& b, double tolerance) {
    // With a unit direction, the cross product's length is the distance of B's origin from A's
    // line. For A at the origin along Z and B at (3, 4, 10), the product is (4, -3, 0) and the
    // distance 5; the offset of 10 along the axis plays no part.
    return isParallel(a, b) &&
           vectorLength(crossProduct(b.origin - a.origin, a.direction)) < tolerance;
}

// Not the plain opposite of isCoaxial: axes at an angle are neither apart nor coaxial, and those
// lead to the crossing rule.
bool isApart(const routingAnchorAxisS& a, const routingAnchorAxisS& b, double tolerance) {
    return isParallel(a, b) && !isCoaxial(a, b, tolerance);
}

// Compares consecutive axes only, so the result depends on port order and the first and third axes
// are never tested against each other. With fewer than two axes there is no pair and the answer is
// true.
template <class Test>
bool everyNeighbourPair(const std::vector<routingAnchorAxisS>& axes, Test test) {
    for (size_t i = 1; i < axes.size(); ++i) {
        if (!test(axes[i - 1], axes[i])) {
            return false;
        }
    }
    return true;
}

// The origin farthest from the point; the first on equal distances.
vec3d farthestOrigin(const std::vector<routingAnchorAxisS>& axes, const vec3d& from) {
    // Needs at least one axis, which placeRoutingAnchors ensures by returning early on an empty
    // list.
    vec3d farthest = axes.front().origin;
    // Starting below zero lets the first origin win even at distance 0, and the strict comparison
    // keeps the earlier one on a tie.
    double distance = -1.0;
    for (const routingAnchorAxisS& axis : axes) {
        const double d = vectorLength(axis.origin - from);
        if (d > distance) {
            distance = d;
            farthest = axis.origin;
        }
    }
    return farthest;
}

// Two farthest-point searches find the ends of the row. With origins at z 0, 10 and 40 and the
// centre at z 15, the first search gives 40, the second, starting from 40, gives 0, and the anchor
// lies at z 20. The centre only picks the starting end.
vec3d coaxialAnchor(const std::vector<routingAnchorAxisS>& axes, const vec3d& centre) {
    const vec3d first = farthestOrigin(axes, centre);
    const vec3d second = farthestOrigin(axes, first);
    const double a[3] = {first.x, first.y, first.z};
    const double b[3] = {second.x, second.y, second.z};
    double middle[3] = {0.0, 0.0, 0.0};
    UF_VEC3_midpt(a, b, middle);
    return {middle[0], middle[1], middle[2]};
}

// Works on its own copy of the point, clearing rounding residue so that a coordinate such as 3e-10
// becomes exactly 0.
vec3d withSmallCoordinatesZeroed(vec3d p) {
    for (double* c : {&p.x, &p.y, &p.z}) {
        if (std::abs(*c) < kZeroCoordinate) {
            *c = 0.0;
        }
    }
    return p;
}

bool agree(const vec3d& a, const vec3d& b) {
    return std::abs(a.x - b.x) <= kCrossingAgreement && std::abs(a.y - b.y) <= kCrossingAgreement &&
           std::abs(a.z - b.z) <= kCrossingAgreement;
}

// The crossing point of two axes, when they cross within the tolerance (false otherwise).
bool crossingPoint(const routingAnchorAxisS& a, const routingAnchorAxisS& b, double tolerance,
                   vec3d* crossing) {
    // Must come first: for parallel axes the normal's length is near zero, and the divisions below
    // would be meaningless.
    if (isParallel(a, b)) {
        return false;
    }
    const vec3d normal = crossProduct(a.direction, b.direction);
    const double length = vectorLength(normal);
    const vec3d offset = b.origin - a.origin;
    // Both signs of the skew distance mean the axes miss each other.
    if (std::abs(dot3(offset, normal)) / length > tolerance) {
        return false;
    }
    const double squared = length * length;
    // t and s are the distances along A and B to their closest points. For A at the origin along X
    // and B at (5, 3, 0) along Y, the normal is (0, 0, 1), t is 5 and s is -3, so both points are
    // (5, 0, 0).
    const double t = dot3(crossProduct(offset, b.direction), normal) / squared;
    const double s = dot3(crossProduct(offset, a.direction), normal) / squared;
    const vec3d onA =
        withSmallCoordinatesZeroed(addVectors(a.origin, scaledVector(a.direction, t)));
    const vec3d onB =
        withSmallCoordinatesZeroed(addVectors(b.origin, scaledVector(b.direction, s)));
    // A second limit beside the skew test: with a modelling tolerance coarser than
    // kCrossingAgreement, axes can pass that test and still be refused here.
    if (!agree(onA, onB)) {
        return false;
    }
    *crossing = onA;
    return true;
}

// crossingPoint writes the anchor only on success, so pairs that miss leave the earlier value
// standing and the last crossing pair decides. If no pair crosses, the first axis's origin
// remains.
vec3d crossingAnchor(const std::vector<routingAnchorAxisS>& axes, double tolerance) {
    vec3d anchor = axes.front().origin;
    for (size_t i = 1; i < axes.size(); ++i) {
        (void)crossingPoint(axes[i - 1], axes[i], tolerance, &anchor);
    }
    return anchor;
}

} // namespace

std::vector<vec3d> placeRoutingAnchors(const std::vector<routingAnchorAxisS>& axes,
                                       const vec3d& centre, double distanceTolerance) {
    if (axes.empty()) {
        return {};
    }
    const auto apart = [&](const auto& a, const auto& b) {
        return isApart(a, b, distanceTolerance);
    };
    // A single axis has no pairs, so it passes this test and its own origin becomes the anchor.
    if (everyNeighbourPair(axes, apart)) {
        std::vector<vec3d> origins;
        for (const routingAnchorAxisS& axis : axes) {
            origins.push_back(axis.origin);
        }
        return origins;
    }
    const auto coaxial = [&](const auto& a, const auto& b) {
        return isCoaxial(a, b, distanceTolerance);
    };
    if (everyNeighbourPair(axes, coaxial)) {
        return {coaxialAnchor(axes, centre)};
    }
    // Everything mixed ends here as well, for example two coaxial axes followed by one at an
    // angle, and gives exactly one anchor.
    return {crossingAnchor(axes, distanceTolerance)};
}

void createRoutingAnchors(tag_t part, const std::vector<routingAnchorAxisS>& axes,
                          const vec3d& centre) {
    double tolerance = 0.0;
    (void)UF_CALL(UF_MODL_ask_distance_tolerance(&tolerance));
    // The part tag must name an NXOpen::Part, because the cast's result is used directly in the
    // loop.
    auto* nxPart = dynamic_cast<NXOpen::Part*>(NXOpen::NXObjectManager::Get(part));
    for (const vec3d& position : placeRoutingAnchors(axes, centre, tolerance)) {
        NXOpen::Routing::Anchor* anchor = nxPart->RouteManager()->Anchors()->CreateAnchor(
            NXOpen::Point3d{position.x, position.y, position.z});
        // The unique name is requested anew for each anchor, after the previous one has been
        // named, so that anchors of one call get different names.
        anchor->SetName(
            makeNXObjectName(createUniqueName(mzComStringC("ANCH"), UF_route_anchor_type)));
    }
}
