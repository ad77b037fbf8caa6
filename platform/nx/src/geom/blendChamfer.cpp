// Building edge blends and chamfers: the edges a feature names (by the names of the faces they
// separate, so the selection survives rebuilds) rounded with a constant radius or cut back by
// two offsets (or an offset and an angle), changing the body that holds them.
//
// Parameters: "targets" (the body), a blend's "chainsets" (count) with "edges<k>" (edge names,
// one a line) and "radius<k>" (expressions); a chamfer's "edges", "option" (0 one offset, 1 two
// offsets, 2 an offset and an angle), "offset1", "offset2" and "angle" (degrees).
#include "geom/featureEngine.h"
#include "geom/topologyNaming.h"

#include "session/nxErrorC.h"

#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepTools_History.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <cmath>

namespace nxstandin {

namespace {

enum chamferOptionE { kSymmetric = 0, kTwoOffsets = 1, kOffsetAngle = 2 };

uint32_t bodyOf(featureBuildC& build) {
    const std::vector<uint32_t>& targets = build.ids("targets");
    if (targets.size() != 1) {
        fail(NX_ERR_FEATURE_PARAMETER, "the edges must belong to one body");
    }
    return targets.front();
}

// The result of a blend or chamfer with the names of its inputs carried over and every face it
// made from an edge named "<prefix><edge index>" (":k" for further faces of one edge).
template <class A>
void finish(featureBuildC& build, uint32_t body, A& algorithm,
            const std::vector<std::pair<TopoDS_Shape, std::string>>& roles) {
    TopTools_ListOfShape arguments;
    arguments.Append(build.target(body).shape);
    BRepTools_History history(arguments, algorithm);
    TopoDS_Shape result = algorithm.Shape();
    const uint32_t feature = build.featureId();
    faceNamesT names = namesThrough({build.target(body).names.get()}, history, result,
                                    "F" + std::to_string(feature));
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(result, TopAbs_FACE, faces);
    for (const auto& [edge, role] : roles) {
        int k = 0;
        for (const TopoDS_Shape& made : algorithm.Generated(edge)) {
            if (made.ShapeType() == TopAbs_FACE && faces.Contains(made)) {
                names.Bind(made,
                           faceName(feature, k++ == 0 ? role : role + ":" + std::to_string(k)));
            }
        }
    }
    build.changeBody(body, result, std::move(names));
}

template <class A> void run(A& algorithm, const char* what) {
    try {
        algorithm.Build();
    } catch (const Standard_Failure&) {
        fail(NX_ERR_BLEND_FAILED, what);
    }
    if (!algorithm.IsDone()) {
        fail(NX_ERR_BLEND_FAILED, what);
    }
}

// The face an edge is measured from: the first of its faces in the body's face order.
TopoDS_Face firstFaceOf(const TopoDS_Shape& body, const TopoDS_Shape& edge) {
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(body, TopAbs_FACE, faces);
    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
    TopExp::MapShapesAndUniqueAncestors(body, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
    int best = 0;
    for (const TopoDS_Shape& face : edgeFaces.FindFromKey(edge)) {
        int at = faces.FindIndex(face);
        if (best == 0 || at < best) {
            best = at;
        }
    }
    if (best == 0) {
        fail(NX_ERR_FEATURE_PARAMETER, "a chamfered edge bounds no face");
    }
    return TopoDS::Face(faces(best));
}

} // namespace

void buildBlend(featureBuildC& build) {
    const uint32_t body = bodyOf(build);
    BRepFilletAPI_MakeFillet fillet(build.target(body).shape);
    std::vector<std::pair<TopoDS_Shape, std::string>> roles;
    const int64_t chainsets = build.integer("chainsets");
    for (int64_t k = 0; k < chainsets; ++k) {
        std::string index = std::to_string(k);
        double radius = build.number(("radius" + index).c_str());
        if (!(radius > 0)) {
            fail(NX_ERR_FEATURE_PARAMETER, "blend radius " + std::to_string(radius));
        }
        std::vector<TopoDS_Shape> edges =
            build.topologyNamed(body, build.lines(("edges" + index).c_str()), true);
        for (const TopoDS_Shape& edge : edges) {
            fillet.Add(radius, TopoDS::Edge(edge));
            roles.emplace_back(edge, "r" + index + "e" + std::to_string(roles.size()));
        }
    }
    if (roles.empty()) {
        fail(NX_ERR_FEATURE_PARAMETER, "the blend has no edge");
    }
    run(fillet, "the edges cannot be blended with that radius");
    finish(build, body, fillet, roles);
}

void buildChamfer(featureBuildC& build) {
    const uint32_t body = bodyOf(build);
    const TopoDS_Shape shape = build.target(body).shape;
    BRepFilletAPI_MakeChamfer chamfer(shape);
    const int64_t option = build.integer("option");
    const double offset1 = build.number("offset1");
    std::vector<std::pair<TopoDS_Shape, std::string>> roles;
    for (const TopoDS_Shape& edge : build.topologyNamed(body, build.lines("edges"), true)) {
        const TopoDS_Edge& e = TopoDS::Edge(edge);
        switch (option) {
        case kSymmetric:
            chamfer.Add(offset1, e);
            break;
        case kTwoOffsets:
            chamfer.Add(offset1, build.number("offset2"), e, firstFaceOf(shape, edge));
            break;
        case kOffsetAngle:
            chamfer.AddDA(offset1, build.number("angle") * M_PI / 180.0, e,
                          firstFaceOf(shape, edge));
            break;
        default:
            fail(NX_ERR_FEATURE_PARAMETER, "chamfer option " + std::to_string(option));
        }
        roles.emplace_back(edge, "ch" + std::to_string(roles.size()));
    }
    if (roles.empty()) {
        fail(NX_ERR_FEATURE_PARAMETER, "the chamfer has no edge");
    }
    run(chamfer, "the edges cannot be chamfered with those offsets");
    finish(build, body, chamfer, roles);
}

} // namespace nxstandin
