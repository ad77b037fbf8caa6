// Building hole features: at every position a profile (hole radius, depth, drill-point cone,
// counterbore step, countersink cone, taper, neck and end chamfers) revolved about the hole's
// axis, and all of them subtracted from the target body. A position off the body refuses the
// feature; a hole that removes nothing is kept but reported as broken.
//
// Parameters: "positions" (rules selecting points), "direction" (the drilling direction; absent:
// into the face nearest each position), "holeForm" (0 simple, 1 counterbored, 2 countersunk, 3
// tapered), expressions "diameter", "depth", "tipAngle" (degrees, the full drill-point angle; 0
// for a flat bottom), "cbDiameter" and "cbDepth", "csDiameter" and "csAngle" (full angle),
// "taperAngle" (half angle), optional "neckOffset"/"neckAngle" and "endOffset"/"endAngle"
// (chamfer offsets along the axis and half angles), "boolean" and "targets".
#include "geom/featureEngine.h"
#include "geom/occtConvert.h"
#include "geom/selectionRules.h"
#include "geom/topologyNaming.h"
#include "geom/topologyQueries.h"

#include "session/nxErrorC.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>

#include <cmath>

namespace nxstandin {

namespace {

enum holeFormE { kSimple = 0, kCounterbored = 1, kCountersunk = 2, kTapered = 3 };

constexpr int kSubtract = 2;

double radians(double degrees) {
    return degrees * M_PI / 180.0;
}

// A point of the profile: distance from the axis and depth along it.
struct rzC {
    double r;
    double z;
};

double optional(const featureBuildC& build, const char* key) {
    return build.has(key) ? build.number(key) : 0.0;
}

[[noreturn]] void badHole(const std::string& what) {
    fail(NX_ERR_FEATURE_PARAMETER, "hole: " + what);
}

// The half profile of the hole, from the axis at the start down to the axis at the bottom.
std::vector<rzC> holeProfile(const featureBuildC& build) {
    const int64_t form = build.integer("holeForm");
    const double radius = build.number("diameter") / 2;
    const double depth = build.number("depth");
    if (radius <= 0 || depth <= 0) {
        badHole("the diameter and the depth must be greater than 0");
    }
    std::vector<rzC> points{{0, 0}};
    switch (form) {
    case kSimple:
    case kTapered:
        points.push_back({radius, 0});
        break;
    case kCounterbored: {
        const double boreRadius = build.number("cbDiameter") / 2;
        const double boreDepth = build.number("cbDepth");
        if (boreRadius <= radius || boreDepth <= 0 || boreDepth >= depth) {
            badHole("the counterbore must be wider than the hole and shallower than it");
        }
        points.push_back({boreRadius, 0});
        points.push_back({boreRadius, boreDepth});
        const double neck = optional(build, "neckOffset");
        if (neck > 0) {
            const double width = neck * std::tan(radians(build.number("neckAngle")));
            points.push_back({radius + width, boreDepth});
            points.push_back({radius, boreDepth + neck});
        } else {
            points.push_back({radius, boreDepth});
        }
        break;
    }
    case kCountersunk: {
        const double sinkRadius = build.number("csDiameter") / 2;
        const double halfAngle = radians(build.number("csAngle") / 2);
        if (sinkRadius <= radius || halfAngle <= 0 || halfAngle >= M_PI / 2) {
            badHole("the countersink must be wider than the hole, its angle below 180 degrees");
        }
        const double sinkDepth = (sinkRadius - radius) / std::tan(halfAngle);
        if (sinkDepth >= depth) {
            badHole("the countersink is deeper than the hole");
        }
        points.push_back({sinkRadius, 0});
        points.push_back({radius, sinkDepth});
        break;
    }
    default:
        badHole("form " + std::to_string(form) + " is not known");
    }
    if (form == kTapered) {
        const double bottom = radius - depth * std::tan(radians(build.number("taperAngle")));
        if (bottom <= 0) {
            badHole("the taper closes the hole before its depth");
        }
        points.push_back({bottom, depth});
        points.push_back({0, depth});
        return points;
    }
    const double end = optional(build, "endOffset");
    if (end > 0) {
        if (end >= depth - points.back().z) {
            badHole("the end chamfer is longer than the hole");
        }
        points.push_back({radius, depth - end});
        points.push_back({radius + end * std::tan(radians(build.number("endAngle"))), depth});
        points.push_back({0, depth});
        return points;
    }
    points.push_back({radius, depth});
    const double tip = optional(build, "tipAngle");
    if (tip > 0 && tip < 180) {
        points.push_back({0, depth + radius / std::tan(radians(tip / 2))});
    } else {
        points.push_back({0, depth});
    }
    return points;
}

// The profile revolved about the axis through origin along direction, its faces named after
// the profile's segments ("h<position>s<segment>").
TopoDS_Shape revolvedHole(const std::vector<rzC>& profile, const gp_Pnt& origin,
                          const gp_Dir& direction, uint32_t feature, size_t position,
                          faceNamesT& names) {
    gp_Ax2 frame(origin, direction);
    gp_Vec radial(frame.XDirection());
    gp_Vec axial(direction);
    std::vector<gp_Pnt> points;
    for (const rzC& p : profile) {
        points.push_back(origin.Translated(radial * p.r + axial * p.z));
    }
    BRepBuilderAPI_MakeWire wire;
    std::vector<TopoDS_Edge> edges;
    for (size_t i = 0; i < points.size(); ++i) {
        const gp_Pnt& to = points[(i + 1) % points.size()];
        if (points[i].Distance(to) < 1e-9) {
            continue;
        }
        TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(points[i], to);
        wire.Add(edge);
        edges.push_back(wire.Edge());
    }
    BRepBuilderAPI_MakeFace face(wire.Wire(), true);
    if (!face.IsDone()) {
        badHole("the profile is degenerate");
    }
    BRepPrimAPI_MakeRevol revolve(face.Face(), gp_Ax1(origin, direction), 2 * M_PI, false);
    if (!revolve.IsDone()) {
        badHole("the profile cannot be revolved");
    }
    for (size_t i = 0; i < edges.size(); ++i) {
        for (const TopoDS_Shape& side : revolve.Generated(edges[i])) {
            if (side.ShapeType() == TopAbs_FACE && !names.IsBound(side)) {
                names.Bind(side, faceName(feature, "h" + std::to_string(position) + "s" +
                                                       std::to_string(i)));
            }
        }
    }
    return revolve.Shape();
}

// Into the material at a point of the body's surface: against the outward normal of the face
// nearest to it.
gp_Dir intoNearestFace(const TopoDS_Shape& body, const gp_Pnt& at) {
    BRepExtrema_DistShapeShape distance(BRepBuilderAPI_MakeVertex(at).Vertex(), body);
    if (distance.IsDone() && distance.NbSolution() > 0 &&
        distance.SupportTypeShape2(1) == BRepExtrema_IsInFace) {
        TopoDS_Face face = TopoDS::Face(distance.SupportOnShape2(1));
        double u = 0;
        double v = 0;
        distance.ParOnFaceS2(1, u, v);
        BRepAdaptor_Surface surface(face);
        gp_Pnt p;
        gp_Vec du;
        gp_Vec dv;
        surface.D1(u, v, p, du, dv);
        gp_Vec normal = du.Crossed(dv);
        if (normal.Magnitude() > 1e-12) {
            return gp_Dir(face.Orientation() == TopAbs_REVERSED ? normal : normal.Reversed());
        }
    }
    badHole("no face gives the direction at a position; set a direction");
}

// The body the hole cuts: the first target, else the part's active or first body.
uint32_t targetOf(featureBuildC& build) {
    const std::vector<uint32_t>& targets = build.ids("targets");
    if (!targets.empty()) {
        return targets.front();
    }
    uint32_t active = build.state().activeBody;
    const objectRecordC* record = active ? build.state().find(active) : nullptr;
    if (record && record->as<bodyDataC>()) {
        return active;
    }
    for (const auto& object : build.state().objects) {
        if (object->as<bodyDataC>()) {
            return object->localId;
        }
    }
    fail(NX_ERR_NO_TARGET_BODY, "the part has no body for the hole");
}

} // namespace

void buildHole(featureBuildC& build) {
    const uint32_t feature = build.featureId();
    std::vector<rzC> profile = holeProfile(build);
    std::vector<uint32_t> positions = selectPoints(build.state(), build.rules("positions"));
    if (positions.empty()) {
        badHole("no position");
    }
    const uint32_t targetId = targetOf(build);
    const TopoDS_Shape body = build.target(targetId).shape;
    const double tolerance = build.tolerance();
    BRep_Builder builder;
    TopoDS_Compound tools;
    builder.MakeCompound(tools);
    faceNamesT names;
    for (size_t k = 0; k < positions.size(); ++k) {
        const auto* point = build.state().find(positions[k])->as<curveDataC>();
        if (!point) {
            badHole("position " + std::to_string(k + 1) + " is not a point");
        }
        gp_Pnt at = toPnt(point->start);
        // A captured build (a pattern copying the hole) works on the body with the hole in it,
        // so the place was checked when the hole itself was built.
        BRepClass3d_SolidClassifier inside(body, at, std::max(tolerance, 1e-7));
        if (!build.capturing() && inside.State() != TopAbs_IN && inside.State() != TopAbs_ON) {
            fail(NX_ERR_HOLE_POSITION, "position " + std::to_string(k + 1) + " is off the body");
        }
        gp_Dir direction =
            build.has("direction")
                ? toDir(build.vector("direction"), NX_ERR_FEATURE_PARAMETER, "the hole direction")
                : intoNearestFace(body, at);
        builder.Add(tools, revolvedHole(profile, at, direction, feature, k, names));
    }
    TopoDS_Shape tool = positions.size() == 1 ? TopoDS_Iterator(tools).Value() : tools;
    const double before = build.capturing() ? 0.0 : shapeVolume(body);
    try {
        build.combine(tool, names, kSubtract, {targetId});
    } catch (const nxErrorC& error) {
        if (error.code() != NX_ERR_BOOLEAN_FAILED) {
            throw;
        }
        build.addWarning("Hole does not intersect the target body");
        return;
    }
    if (!build.capturing() &&
        std::fabs(before - shapeVolume(build.target(targetId).shape)) <= 1e-7 * before) {
        build.addWarning("Hole does not intersect the target body");
    }
}

} // namespace nxstandin
