// Constrained geometry as primitives, and the residuals of touch/align, distance, angle and fit
// constraints between them.
#include "assembly/constraintSolver.h"
#include "assembly/internal/constraintResiduals.h"
#include "assembly/positioning.h"

#include "geom/curveGeometry.h"
#include "geom/geomPayloads.h"
#include "geom/topologyQueries.h"
#include "session/nxErrorC.h"

#include <cmath>

namespace nxstandin {

namespace {

using kindE = primitiveC::kindE;

constexpr double kDegrees = 180.0 / M_PI;

// How a constraint reads a circle: as its axis or its plane; sense -1 for an edge that runs
// against its curve.
struct circleUseC {
    bool asAxis = false;
    double sense = 1.0;
};

primitiveC make(kindE kind, const vec3T& point, const vec3T& direction, double radius = 0.0) {
    return {kind, point, unit(direction), radius};
}

// A circle or ellipse is its axis line in an axis-type touch/align (along the arc normal,
// turned by the edge's sense: the right-hand axis of the way the edge runs) and the plane it
// lies in for a distance or a planar touch/align (normal along the arc normal), as an
// assembly constraint system reads a rim.
primitiveC ofCurve(const curveDataC& curve, const circleUseC& use) {
    switch (curve.shape) {
    case curveDataC::shapeE::Point:
        return make(kindE::Point, curve.start, {});
    case curveDataC::shapeE::Line:
        return make(kindE::Line, curve.start, sub(curve.end, curve.start));
    case curveDataC::shapeE::Arc:
    case curveDataC::shapeE::Ellipse: {
        const vec3T normal = row(curve.matrix, 2);
        if (use.asAxis) {
            return make(kindE::Line, absoluteCenter(curve), scale(normal, use.sense));
        }
        return make(kindE::Plane, absoluteCenter(curve), normal);
    }
    }
    return {};
}

primitiveC ofFace(const faceDataC& face, bool usesAxis) {
    vec3T point = {face.point[0], face.point[1], face.point[2]};
    vec3T direction = {face.direction[0], face.direction[1], face.direction[2]};
    switch (face.type) {
    case UF_MODL_PLANAR_FACE:
        return make(kindE::Plane, point, scale(direction, face.normalDirection));
    case UF_MODL_CYLINDRICAL_FACE:
        return make(usesAxis ? kindE::Line : kindE::Cylinder, point, direction, face.radius);
    case UF_MODL_CONICAL_FACE: {
        // The point of the face data is on the axis at the face's middle; the apex is further
        // along the direction by radius / tan(half angle).
        vec3T apex = add(point, scale(unit(direction), face.radius / std::tan(face.radiusData)));
        return make(usesAxis ? kindE::Line : kindE::Cone, apex, direction);
    }
    case UF_MODL_SPHERICAL_FACE:
        return make(kindE::Sphere, point, {}, face.radius);
    default:
        return {};
    }
}

void push(std::vector<double>& out, const vec3T& v) {
    out.insert(out.end(), v.begin(), v.end());
}

// v without its part along the unit direction d.
vec3T across(const vec3T& v, const vec3T& d) {
    return sub(v, scale(d, dot(v, d)));
}

bool isAxial(kindE kind) {
    return kind == kindE::Line || kind == kindE::Cylinder || kind == kindE::Cone;
}

// The same primitive seen as its axis line (cylinder, cone) or centre point (sphere).
primitiveC reduced(const primitiveC& p) {
    primitiveC out = p;
    if (isAxial(p.kind)) {
        out.kind = kindE::Line;
    } else if (p.kind == kindE::Sphere) {
        out.kind = kindE::Point;
    }
    return out;
}

double valueResidual(const constraintTermC& term, double measured) {
    if (!term.limited) {
        return measured - term.value;
    }
    if (term.hasLower && measured < term.lower) {
        return measured - term.lower;
    }
    if (term.hasUpper && measured > term.upper) {
        return measured - term.upper;
    }
    return 0.0;
}

// Signed distance of a point from a plane along the plane's normal.
double above(const vec3T& point, const primitiveC& plane) {
    return dot(sub(point, plane.point), plane.direction);
}

void coaxial(double sign, const primitiveC& m, const primitiveC& f, std::vector<double>& out) {
    push(out, sub(m.direction, scale(f.direction, sign)));
    push(out, across(sub(m.point, f.point), f.direction));
}

// Point, line or plane against a plane, the first one's place measured above the plane.
void againstPlane(const primitiveC& p, const primitiveC& plane, double sign, bool parallelPlanes,
                  std::vector<double>& out, double& measured) {
    if (parallelPlanes) {
        push(out, sub(p.direction, scale(plane.direction, sign)));
    } else if (p.kind == kindE::Line) {
        out.push_back(dot(p.direction, plane.direction));
    }
    measured = above(p.point, plane);
}

void touch(const constraintTermC& term, const primitiveC& m, const primitiveC& f,
           std::vector<double>& out) {
    if (m.kind == kindE::Cylinder && f.kind == kindE::Cylinder) {
        push(out, sub(m.direction, scale(f.direction, term.sign)));
        out.push_back(norm(across(sub(m.point, f.point), f.direction)) - (m.radius + f.radius));
        return;
    }
    for (int side = 0; side < 2; ++side) {
        const primitiveC& round = side == 0 ? m : f;
        const primitiveC& plane = side == 0 ? f : m;
        if ((round.kind == kindE::Cylinder || round.kind == kindE::Sphere) &&
            plane.kind == kindE::Plane) {
            if (round.kind == kindE::Cylinder) {
                out.push_back(dot(round.direction, plane.direction));
            }
            out.push_back(above(round.point, plane) - round.radius);
            return;
        }
    }
    if (m.kind == kindE::Sphere && f.kind == kindE::Sphere) {
        out.push_back(norm(sub(m.point, f.point)) - (m.radius + f.radius));
        return;
    }
    primitiveC a = reduced(m);
    primitiveC b = reduced(f);
    double measured = 0.0;
    if (a.kind == kindE::Plane && b.kind == kindE::Plane) {
        againstPlane(a, b, term.sign, true, out, measured);
        out.push_back(measured);
    } else if (b.kind == kindE::Plane || a.kind == kindE::Plane) {
        const primitiveC& other = b.kind == kindE::Plane ? a : b;
        againstPlane(other, b.kind == kindE::Plane ? b : a, term.sign, false, out, measured);
        out.push_back(measured);
    } else if (a.kind == kindE::Line && b.kind == kindE::Line) {
        coaxial(term.sign, a, b, out);
    } else if (b.kind == kindE::Line || a.kind == kindE::Line) {
        const primitiveC& line = b.kind == kindE::Line ? b : a;
        const primitiveC& point = b.kind == kindE::Line ? a : b;
        push(out, across(sub(point.point, line.point), line.direction));
    } else {
        push(out, sub(a.point, b.point));
    }
}

void distance(const constraintTermC& term, const primitiveC& m, const primitiveC& f,
              std::vector<double>& out) {
    primitiveC a = reduced(m);
    primitiveC b = reduced(f);
    double measured = 0.0;
    if (a.kind == kindE::Plane && b.kind == kindE::Plane) {
        againstPlane(a, b, term.sign, true, out, measured);
    } else if (b.kind == kindE::Plane) {
        againstPlane(a, b, term.sign, false, out, measured);
    } else if (a.kind == kindE::Plane) {
        againstPlane(b, a, term.sign, false, out, measured);
    } else if (a.kind == kindE::Line && b.kind == kindE::Line) {
        push(out, sub(a.direction, scale(b.direction, term.sign)));
        measured = norm(across(sub(a.point, b.point), b.direction));
    } else if (a.kind == kindE::Point && b.kind == kindE::Point) {
        measured = norm(sub(a.point, b.point));
    } else {
        const primitiveC& line = b.kind == kindE::Line ? b : a;
        const primitiveC& point = b.kind == kindE::Line ? a : b;
        measured = norm(across(sub(point.point, line.point), line.direction));
    }
    out.push_back(valueResidual(term, measured));
}

void angle(const constraintTermC& term, const primitiveC& m, const primitiveC& f,
           const primitiveC* axis, std::vector<double>& out) {
    if (m.kind == kindE::Point || m.kind == kindE::Sphere || f.kind == kindE::Point ||
        f.kind == kindE::Sphere) {
        return;
    }
    vec3T from = scale(f.direction, term.sign);
    vec3T to = m.direction;
    double measured = 0.0;
    if (axis) {
        // Measured in the plane across the axis, positive turning right-handed about it.
        vec3T a = axis->direction;
        vec3T u = across(from, a);
        vec3T w = across(to, a);
        measured = std::atan2(dot(cross(u, w), a), dot(u, w)) * kDegrees;
    } else {
        measured = std::atan2(norm(cross(from, to)), dot(from, to)) * kDegrees;
    }
    out.push_back(valueResidual(term, measured));
}

void fit(const constraintTermC& term, const primitiveC& m, const primitiveC& f,
         std::vector<double>& out) {
    if (m.kind == kindE::Sphere && f.kind == kindE::Sphere) {
        push(out, sub(m.point, f.point));
        return;
    }
    if (m.kind == kindE::Cone && f.kind == kindE::Cone) {
        push(out, sub(m.direction, scale(f.direction, term.sign)));
        push(out, sub(m.point, f.point));
        return;
    }
    if (isAxial(m.kind) && isAxial(f.kind)) {
        coaxial(term.sign, m, f, out);
        return;
    }
    touch(term, m, f, out);
}

} // namespace

primitiveC primitiveOf(const sessionC& session, tag_t prototype, bool usesAxis,
                       int constraintType) {
    const objectRecordC& record = session.object(prototype);
    if (const auto* datum = record.as<datumDataC>()) {
        kindE kind = record.type == UF_datum_axis_type ? kindE::Line : kindE::Plane;
        return make(kind, datum->origin, datum->direction);
    }
    const bool circleAsAxis = usesAxis && constraintType != kConstraintDistance;
    if (const auto* curve = record.as<curveDataC>()) {
        return ofCurve(*curve, {circleAsAxis, 1.0});
    }
    const auto* topology = record.as<topologyDataC>();
    if (!topology) {
        return {};
    }
    if (!topology->edge) {
        return ofFace(faceDataOf(faceRef(session, prototype).face()), usesAxis);
    }
    try {
        const TopoDS_Edge& edge = edgeRef(session, prototype).edge();
        const double sense = edge.Orientation() == TopAbs_REVERSED ? -1.0 : 1.0;
        return ofCurve(curveOfEdge(edge), {circleAsAxis, sense});
    } catch (const nxErrorC&) {
        return {}; // an edge that is no line, arc or ellipse
    }
}

primitiveC movedPrimitive(const primitiveC& primitive, const placementC& placement) {
    primitiveC out = primitive;
    out.point = placement.applyToPoint(primitive.point);
    out.direction = placement.applyToVector(primitive.direction);
    return out;
}

primitiveC placedPrimitive(const primitiveC& primitive, const scaledPlacementC& placed) {
    primitiveC out = primitive;
    out.point = placed.applyToPoint(primitive.point);
    out.direction = placed.applyToVector(primitive.direction);
    out.radius = primitive.radius * placed.unitFactor;
    return out;
}

double inferredSign(const primitiveC& moving, const primitiveC& fixed) {
    return dot(moving.direction, fixed.direction) < 0 ? -1.0 : 1.0;
}

void appendResiduals(const constraintTermC& term, const primitiveC& moving, const primitiveC& fixed,
                     const primitiveC* axis, std::vector<double>& out) {
    if (moving.kind == kindE::None || fixed.kind == kindE::None) {
        return;
    }
    switch (term.type) {
    case 1:
        touch(term, moving, fixed, out);
        return;
    case 4:
        distance(term, moving, fixed, out);
        return;
    case 9:
        angle(term, moving, fixed, axis, out);
        return;
    case 10:
        fit(term, moving, fixed, out);
        return;
    default:
        return;
    }
}

} // namespace nxstandin
