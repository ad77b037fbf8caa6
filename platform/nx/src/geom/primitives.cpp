// Building primitives: cylinders, cones, spheres and tubes along a path (a torus or part of one
// along an arc, a cylinder along a line), each combined with its targets by its boolean.
//
// Parameters: "axisPoint" and "axisDirection" (cylinder, cone), "center" (sphere); expressions
// "diameter" and "height" (cylinder), "baseDiameter", "height" and "topDiameter" (cone type 0)
// or "halfAngle" (cone type 2, degrees) with "coneType", "diameter" (sphere); a tube's "path"
// (rules) with "outerDiameter" and "innerDiameter". An associative arc ("center", "normal",
// "xDirection", "diameter", "full", "startAngle", "endAngle") has no solid of its own: it is
// the path of the tube that selects it.
#include "geom/curveGeometry.h"
#include "geom/featureEngine.h"
#include "geom/occtConvert.h"
#include "geom/selectionRules.h"
#include "geom/topologyNaming.h"

#include "session/nxErrorC.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Circ.hxx>

#include <cmath>

namespace nxstandin {

namespace {

// Angles are entered in degrees, while OCCT and std::tan take radians, so each angle parameter is
// multiplied by this once, where it is read.
constexpr double kDegree = M_PI / 180.0;

[[noreturn]] void badPrimitive(const std::string& what) {
    fail(NX_ERR_FEATURE_PARAMETER, what);
}

// Reads a parameter that has to be a real size. The test is written as a negated comparison so
// that NaN is refused along with zero and negative values.
double positive(const featureBuildC& build, const char* key, const char* what) {
    double value = build.number(key);
    if (!(value > 0)) {
        badPrimitive(std::string(what) + " must be greater than 0");
    }
    return value;
}

// Only the origin and main direction are given, so gp_Ax2 picks the X direction itself; where the
// seam of a cylinder or cone falls is not set by the parameters.
gp_Ax2 axisOf(const featureBuildC& build) {
    return gp_Ax2(toPnt(build.vector("axisPoint")),
                  toDir(build.vector("axisDirection"), NX_ERR_FEATURE_PARAMETER, "the axis"));
}

// Names a primitive's faces: the curved faces "side" (numbered when several), the planar ones
// "start" and "end" in face order.
faceNamesT primitiveNames(const TopoDS_Shape& solid, uint32_t feature) {
    faceNamesT names;
    TopTools_IndexedMapOfShape faces;
    // The indexed map holds a face once and counts from 1. The names below depend on its order, so
    // "start" is the planar face met first, not necessarily the one at the axis point.
    TopExp::MapShapes(solid, TopAbs_FACE, faces);
    int sides = 0;
    int caps = 0;
    for (int i = 1; i <= faces.Extent(); ++i) {
        bool planar = BRepAdaptor_Surface(TopoDS::Face(faces(i))).GetType() == GeomAbs_Plane;
        std::string role;
        if (planar) {
            // A capped cylinder gives "side", "start" and "end"; a pointed cone has a single
            // planar face and so no "end"; a third planar face would be "cap2".
            role = caps == 0 ? "start" : caps == 1 ? "end" : "cap" + std::to_string(caps);
            ++caps;
        } else {
            role = sides == 0 ? "side" : "side" + std::to_string(sides);
            ++sides;
        }
        names.Bind(faces(i), faceName(feature, role));
    }
    return names;
}

// The names are bound to the faces of the very solid handed to combine, so call this last, once
// the shape is final.
void finish(featureBuildC& build, const TopoDS_Shape& solid) {
    build.combine(solid, primitiveNames(solid, build.featureId()),
                  static_cast<int>(build.integer("boolean")), build.ids("targets"));
}

// The circle of an associative arc feature and its angles (radians) in the circle's frame.
struct arcC {
    gp_Circ circle;
    double start = 0;
    double end = 2 * M_PI;
};

arcC arcOfFeature(featureBuildC& build, uint32_t id) {
    const objectRecordC* record = build.state().find(id);
    const auto* data = record ? record->as<featureDataC>() : nullptr;
    if (!data || data->type != "ASSOCIATIVE_ARC") {
        badPrimitive("the path feature is no arc");
    }
    // Declared before the member build made from it, so that it outlives that build.
    featureDataC copy = *data;
    featureBuildC arc = build.member(id, copy);
    // The normal fixes the plane, and gp_Ax2 turns xDirection into that plane; the start and end
    // angles count from the resulting X axis.
    gp_Ax2 frame(toPnt(arc.vector("center")),
                 toDir(arc.vector("normal"), NX_ERR_FEATURE_PARAMETER, "the arc's plane"),
                 toDir(arc.vector("xDirection"), NX_ERR_FEATURE_PARAMETER, "the arc's plane"));
    arcC out;
    out.circle = gp_Circ(frame, positive(arc, "diameter", "the arc's diameter") / 2);
    // A full arc keeps the defaults of 0 to 2 pi, and its angle parameters are not read.
    if (arc.integer("full") == 0) {
        out.start = arc.number("startAngle") * kDegree;
        out.end = arc.number("endAngle") * kDegree;
        // Limits are not wrapped: 350 to 370 degrees is a sweep of 20, but 350 to 10 is refused.
        // The small allowance lets a whole turn pass despite rounding, and the negated comparison
        // also stops NaN.
        if (!(out.end > out.start) || out.end - out.start > 2 * M_PI + 1e-12) {
            badPrimitive("the arc's limits are not increasing within a turn");
        }
    }
    return out;
}

// The path of a tube: an arc feature it selects, or one line or arc among its curves.
arcC tubePath(featureBuildC& build, bool& straight, gp_Pnt& from, gp_Pnt& to) {
    // The first arc feature found among the rules wins, and the remaining rules are then ignored.
    // Only a straight path sets from and to; the arc returned with it is a mere default that must
    // not be used.
    straight = false;
    const std::vector<ruleC>& rules = build.rules("path");
    for (const ruleC& rule : rules) {
        if (rule.kind != ruleC::kindE::CurveFeature) {
            continue;
        }
        for (uint32_t id : rule.ids) {
            const objectRecordC* record = build.state().find(id);
            const auto* data = record ? record->as<featureDataC>() : nullptr;
            if (data && data->type == "ASSOCIATIVE_ARC") {
                return arcOfFeature(build, id);
            }
        }
    }
    std::vector<uint32_t> curves = selectCurves(build.state(), rules);
    if (curves.size() != 1) {
        badPrimitive("a tube follows one line or arc");
    }
    const auto* curve = build.state().find(curves.front())->as<curveDataC>();
    if (!curve) {
        badPrimitive("the tube's path is no curve");
    }
    BRepAdaptor_Curve edge(edgeOfCurve(*curve));
    if (edge.GetType() == GeomAbs_Line) {
        straight = true;
        from = edge.Value(edge.FirstParameter());
        to = edge.Value(edge.LastParameter());
        return {};
    }
    if (edge.GetType() != GeomAbs_Circle) {
        badPrimitive("a tube follows one line or arc");
    }
    // The parameters of a circular edge are already radians in the circle's own frame, so they fit
    // arcC without conversion.
    return {edge.Circle(), edge.FirstParameter(), edge.LastParameter()};
}

TopoDS_Shape tubeSolid(const arcC& path, bool straight, const gp_Pnt& from, const gp_Pnt& to,
                       double radius) {
    if (straight) {
        gp_Vec along(from, to);
        return BRepPrimAPI_MakeCylinder(gp_Ax2(from, gp_Dir(along)), radius, along.Magnitude())
            .Shape();
    }
    gp_Ax2 frame = path.circle.Position();
    // The torus section starts at the frame's X axis and has only a sweep, so the start angle goes
    // into the frame: an arc from 30 to 120 degrees becomes a frame turned by 30 and a sweep of
    // 90.
    frame.Rotate(frame.Axis(), path.start);
    double sweep = path.end - path.start;
    // From this radius on, the tube would touch or cross itself at the centre of the arc.
    if (radius >= path.circle.Radius()) {
        badPrimitive("the tube is as thick as its path's radius");
    }
    // A sweep within rounding of a whole turn becomes a closed torus without end faces; a shorter
    // one gets two planar ends, which primitiveNames calls "start" and "end".
    return sweep >= 2 * M_PI - 1e-12
               ? BRepPrimAPI_MakeTorus(frame, path.circle.Radius(), radius).Shape()
               : BRepPrimAPI_MakeTorus(frame, path.circle.Radius(), radius, sweep).Shape();
}

} // namespace

void buildCylinder(featureBuildC& build) {
    finish(build,
           BRepPrimAPI_MakeCylinder(axisOf(build), positive(build, "diameter", "the diameter") / 2,
                                    positive(build, "height", "the height"))
               .Shape());
}

void buildCone(featureBuildC& build) {
    const double base = positive(build, "baseDiameter", "the base diameter") / 2;
    const double height = positive(build, "height", "the height");
    double top = 0;
    // Any cone type other than 2 takes the top from "topDiameter".
    if (build.integer("coneType") == 2) {
        const double angle = build.number("halfAngle") * kDegree;
        if (!(std::fabs(angle) < M_PI / 2)) {
            badPrimitive("the half angle must lie between -90 and 90 degrees");
        }
        // With a base diameter of 20, a height of 5 and a half angle of 45 degrees, the top radius
        // is 10 - 5 = 5. A negative angle widens the cone upwards.
        top = base - height * std::tan(angle);
    } else {
        top = build.number("topDiameter") / 2;
    }
    // Zero is allowed and gives a pointed cone; a negative "topDiameter" ends up here too.
    if (top < 0) {
        badPrimitive("the cone closes before its height");
    }
    // MakeCone does not accept equal radii, so a half angle of 0 or equal diameters are built as a
    // cylinder.
    TopoDS_Shape solid = std::fabs(top - base) < 1e-12
                             ? BRepPrimAPI_MakeCylinder(axisOf(build), base, height).Shape()
                             : BRepPrimAPI_MakeCone(axisOf(build), base, top, height).Shape();
    finish(build, solid);
}

void buildSphere(featureBuildC& build) {
    finish(build, BRepPrimAPI_MakeSphere(toPnt(build.vector("center")),
                                         positive(build, "diameter", "the diameter") / 2)
                      .Shape());
}

void buildTube(featureBuildC& build) {
    bool straight = false;
    gp_Pnt from;
    gp_Pnt to;
    arcC path = tubePath(build, straight, from, to);
    const double outer = positive(build, "outerDiameter", "the outer diameter") / 2;
    // Without an inner diameter, or with 0, the tube stays a solid rod.
    const double inner = build.has("innerDiameter") ? build.number("innerDiameter") / 2 : 0.0;
    if (inner < 0 || inner >= outer) {
        badPrimitive("the inner diameter must lie between 0 and the outer diameter");
    }
    TopoDS_Shape solid = tubeSolid(path, straight, from, to, outer);
    if (inner > 0) {
        // The core follows the same path with the smaller radius, so it ends flush with the outer
        // body and leaves ring-shaped ends on an open tube.
        BRepAlgoAPI_Cut hollow(solid, tubeSolid(path, straight, from, to, inner));
        if (!hollow.IsDone()) {
            badPrimitive("the tube cannot be hollowed");
        }
        solid = hollow.Shape();
    }
    // Naming waits until after the cut because the cut result has faces of its own; its outer and
    // inner walls become "side" and "side1" in face order.
    finish(build, solid);
}

} // namespace nxstandin
