// Building extrude and revolve features: the section's profile swept along a direction between
// two limits (with an optional draft of the sides) or about an axis between two angles, named
// face by face, then combined with the targets by the feature's boolean.
//
// Parameters: "section" (rules), "start" and "end" (expressions: distances, or angles in
// degrees), "boolean" (0 create, 1 unite, 2 subtract, 3 intersect) and "targets" (body ids);
// an extrude has "direction" and optionally "draftOption" (2 = draft from the start limit) with
// "draftAngle" (degrees; 1 = draft from the section's plane); a revolve has "axisPoint" and
// "axisDirection".
#include "geom/featureEngine.h"
#include "geom/occtConvert.h"
#include "geom/sectionProfile.h"
#include "geom/topologyNaming.h"

#include "session/nxErrorC.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepOffsetAPI_DraftAngle.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepTools_History.hxx>
#include <BRep_Builder.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Pln.hxx>

#include <cmath>

namespace nxstandin {

namespace {

constexpr int kDraftFromProfile = 1;
constexpr int kDraftFromStart = 2;

double radians(double degrees) {
    return degrees * M_PI / 180.0;
}

// The profile's faces moved by a transformation, as one shape, with its edges' roles moved
// along.
TopoDS_Shape placedProfile(profileC& profile, const gp_Trsf& placement) {
    TopLoc_Location location(placement);
    TopoDS_Compound faces;
    BRep_Builder builder;
    builder.MakeCompound(faces);
    for (TopoDS_Face& face : profile.faces) {
        face.Move(location);
        builder.Add(faces, face);
    }
    for (auto& [edge, role] : profile.edgeRoles) {
        edge.Move(location);
    }
    return profile.faces.size() == 1 ? TopoDS_Shape(profile.faces.front()) : TopoDS_Shape(faces);
}

// Names the faces of a sweep: the start and end caps, and each side after the curve it came
// from (a curve that gives several sides numbers them).
template <class S>
faceNamesT sweepNames(S& sweep, const profileC& profile, uint32_t feature, bool caps) {
    faceNamesT names;
    if (caps) {
        TopTools_IndexedMapOfShape startFaces;
        TopTools_IndexedMapOfShape endFaces;
        TopExp::MapShapes(sweep.FirstShape(), TopAbs_FACE, startFaces);
        TopExp::MapShapes(sweep.LastShape(), TopAbs_FACE, endFaces);
        for (int i = 1; i <= startFaces.Extent(); ++i) {
            names.Bind(startFaces(i),
                       faceName(feature, i == 1 ? "start" : "start" + std::to_string(i)));
        }
        for (int i = 1; i <= endFaces.Extent(); ++i) {
            names.Bind(endFaces(i), faceName(feature, i == 1 ? "end" : "end" + std::to_string(i)));
        }
    }
    for (const auto& [edge, role] : profile.edgeRoles) {
        int k = 0;
        for (const TopoDS_Shape& side : sweep.Generated(edge)) {
            if (side.ShapeType() == TopAbs_FACE && !names.IsBound(side)) {
                names.Bind(side,
                           faceName(feature, k++ == 0 ? role : role + ":" + std::to_string(k)));
            }
        }
    }
    return names;
}

// Tapers the sides of an extruded solid by angle (positive: inward towards the end limit),
// keeping the start limit's plane as the neutral plane.
TopoDS_Shape drafted(const TopoDS_Shape& solid, faceNamesT& names, const gp_Dir& pull,
                     const gp_Pln& neutral, double angle, uint32_t feature) {
    BRepOffsetAPI_DraftAngle draft(solid);
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(solid, TopAbs_FACE, faces);
    std::string startName = faceName(feature, "start");
    std::string endName = faceName(feature, "end");
    for (int i = 1; i <= faces.Extent(); ++i) {
        const std::string* name = names.Seek(faces(i));
        if (name && (name->rfind(startName, 0) == 0 || name->rfind(endName, 0) == 0)) {
            continue;
        }
        draft.Add(TopoDS::Face(faces(i)), pull, angle, neutral);
        if (!draft.AddDone()) {
            fail(NX_ERR_DRAFT_FAILED, "a side cannot take the draft angle");
        }
    }
    draft.Build();
    if (!draft.IsDone()) {
        fail(NX_ERR_DRAFT_FAILED, "the draft cannot be built");
    }
    TopTools_ListOfShape arguments;
    arguments.Append(solid);
    BRepTools_History history(arguments, draft);
    TopoDS_Shape result = draft.Shape();
    names = namesThrough({&names}, history, result, "F" + std::to_string(feature));
    return result;
}

} // namespace

void buildExtrude(featureBuildC& build) {
    profileC profile = buildProfile(build.state(), build.rules("section"), build.tolerance());
    gp_Dir direction = toDir(build.vector("direction"), NX_ERR_SECTION_DEGENERATE, "the direction");
    if (std::fabs(direction.Dot(profile.plane.Axis().Direction())) < 1e-9) {
        fail(NX_ERR_SECTION_DEGENERATE, "the direction lies in the section's plane");
    }
    double start = build.number("start");
    double end = build.number("end");
    double length = end - start;
    if (std::fabs(length) <= build.tolerance()) {
        fail(NX_ERR_SECTION_DEGENERATE, "the limits are equal");
    }
    gp_Trsf toStart;
    toStart.SetTranslation(gp_Vec(direction) * start);
    TopoDS_Shape base = placedProfile(profile, toStart);
    BRepPrimAPI_MakePrism prism(base, gp_Vec(direction) * length, false, true);
    if (!prism.IsDone()) {
        fail(NX_ERR_SECTION_DEGENERATE, "the section cannot be extruded");
    }
    uint32_t feature = build.featureId();
    faceNamesT names = sweepNames(prism, profile, feature, true);
    TopoDS_Shape tool = prism.Shape();
    int64_t draft = build.has("draftOption") ? build.integer("draftOption") : 0;
    if (draft == kDraftFromProfile || draft == kDraftFromStart) {
        double angle = build.number("draftAngle");
        if (std::fabs(angle) > 1e-12) {
            gp_Dir pull = length > 0 ? direction : direction.Reversed();
            double neutralAt = draft == kDraftFromStart ? start : 0.0;
            gp_Pln neutral(profile.plane.Location().Translated(gp_Vec(direction) * neutralAt),
                           direction);
            tool = drafted(tool, names, pull, neutral, radians(angle), feature);
        }
    }
    build.combine(tool, names, static_cast<int>(build.integer("boolean")), build.ids("targets"),
                  true);
}

void buildRevolve(featureBuildC& build) {
    profileC profile = buildProfile(build.state(), build.rules("section"), build.tolerance());
    gp_Ax1 axis(toPnt(build.vector("axisPoint")),
                toDir(build.vector("axisDirection"), NX_ERR_REVOLVE_AXIS, "the axis"));
    double start = build.number("start");
    double end = build.number("end");
    double sweep = end - start;
    if (std::fabs(sweep) <= 1e-9) {
        fail(NX_ERR_SECTION_DEGENERATE, "the limits are equal");
    }
    bool full = std::fabs(sweep) >= 360.0 - 1e-9;
    gp_Trsf toStart;
    toStart.SetRotation(axis, radians(start));
    TopoDS_Shape base = placedProfile(profile, toStart);
    BRepPrimAPI_MakeRevol revolve(base, axis, full ? 2 * M_PI : radians(sweep), false);
    if (!revolve.IsDone()) {
        fail(NX_ERR_SECTION_DEGENERATE, "the section cannot be revolved");
    }
    TopoDS_Shape tool = revolve.Shape();
    if (!BRepCheck_Analyzer(tool).IsValid()) {
        fail(NX_ERR_SECTION_DEGENERATE, "the section crosses the revolve axis");
    }
    faceNamesT names = sweepNames(revolve, profile, build.featureId(), !full);
    build.combine(tool, names, static_cast<int>(build.integer("boolean")), build.ids("targets"));
}

} // namespace nxstandin
