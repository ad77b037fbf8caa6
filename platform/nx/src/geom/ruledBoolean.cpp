// Building ruled features (a solid of straight lines between two closed planar sections) and
// boolean features (a target body united with, cut by or intersected with tool bodies, which
// are consumed).
//
// Parameters: a ruled feature's "section1" and "section2" (rules), "boolean" and "targets"; a
// boolean feature's "boolean" (1 unite, 2 subtract, 3 intersect), "targets" (the one target)
// and "tools" (body ids).
#include "geom/featureEngine.h"
#include "geom/sectionProfile.h"
#include "geom/topologyNaming.h"

#include "session/nxErrorC.h"

#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepTools.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>

namespace nxstandin {

namespace {

// The one closed loop of a ruled feature's section.
TopoDS_Wire sectionLoop(const profileC& profile, const char* which) {
    if (profile.faces.size() != 1) {
        fail(NX_ERR_SECTION_DEGENERATE, std::string("the ") + which + " section is not one loop");
    }
    TopoDS_Wire loop = BRepTools::OuterWire(profile.faces.front());
    TopExp_Explorer inner(profile.faces.front(), TopAbs_WIRE);
    int wires = 0;
    for (; inner.More(); inner.Next()) {
        ++wires;
    }
    if (wires != 1) {
        fail(NX_ERR_SECTION_DEGENERATE, std::string("the ") + which + " section has holes");
    }
    return loop;
}

} // namespace

void buildRuled(featureBuildC& build) {
    profileC first = buildProfile(build.state(), build.rules("section1"), build.tolerance());
    profileC second = buildProfile(build.state(), build.rules("section2"), build.tolerance());
    BRepOffsetAPI_ThruSections ruled(true, true, 1e-6);
    ruled.AddWire(sectionLoop(first, "first"));
    ruled.AddWire(sectionLoop(second, "second"));
    ruled.CheckCompatibility(true);
    try {
        ruled.Build();
    } catch (const Standard_Failure&) {
        fail(NX_ERR_SECTION_DEGENERATE, "no ruled solid joins the sections");
    }
    if (!ruled.IsDone()) {
        fail(NX_ERR_SECTION_DEGENERATE, "no ruled solid joins the sections");
    }
    const uint32_t feature = build.featureId();
    TopoDS_Shape solid = ruled.Shape();
    faceNamesT names;
    if (!ruled.FirstShape().IsNull()) {
        names.Bind(ruled.FirstShape(), faceName(feature, "start"));
    }
    if (!ruled.LastShape().IsNull()) {
        names.Bind(ruled.LastShape(), faceName(feature, "end"));
    }
    for (const auto& [edge, role] : first.edgeRoles) {
        TopoDS_Shape side = ruled.GeneratedFace(edge);
        if (!side.IsNull() && !names.IsBound(side)) {
            names.Bind(side, faceName(feature, role));
        }
    }
    // Faces the history does not reach keep a name by their place.
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(solid, TopAbs_FACE, faces);
    for (int i = 1; i <= faces.Extent(); ++i) {
        if (!names.IsBound(faces(i))) {
            names.Bind(faces(i), faceName(feature, "n" + std::to_string(i)));
        }
    }
    build.combine(solid, names, static_cast<int>(build.integer("boolean")), build.ids("targets"));
}

void buildBoolean(featureBuildC& build) {
    const std::vector<uint32_t>& targets = build.ids("targets");
    if (targets.size() != 1) {
        fail(NX_ERR_FEATURE_PARAMETER, "a boolean has one target body");
    }
    build.combineBodies(static_cast<int>(build.integer("boolean")), targets.front(),
                        build.ids("tools"));
}

} // namespace nxstandin
