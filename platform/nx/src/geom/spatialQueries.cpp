// Shapes of objects, rays, nearest points and intersections.
#include "geom/spatialQueries.h"

#include "geom/curveGeometry.h"
#include "geom/geomObjects.h"
#include "geom/occtConvert.h"
#include "geom/topologyQueries.h"
#include "geom/vectorMath.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>

#include <algorithm>

namespace nxstandin {

namespace {

constexpr double kDatumExtent = 1e5; // half the side of a datum plane's face, half an axis

} // namespace

TopoDS_Shape shapeOfObject(const sessionC& session, tag_t object) {
    const objectRecordC& record = session.object(object);
    if (const auto* curve = record.as<curveDataC>()) {
        if (curve->shape == curveDataC::shapeE::Point) {
            return BRepBuilderAPI_MakeVertex(toPnt(curve->start)).Vertex();
        }
        return edgeOfCurve(*curve);
    }
    if (const auto* datum = record.as<datumDataC>()) {
        gp_Pnt origin = toPnt(datum->origin);
        gp_Dir direction = toDir(datum->direction, NX_ERR_WRONG_OBJECT_TYPE, "the datum");
        if (record.type == UF_datum_axis_type) {
            gp_Vec half = gp_Vec(direction) * kDatumExtent;
            return BRepBuilderAPI_MakeEdge(origin.Translated(-half), origin.Translated(half));
        }
        return BRepBuilderAPI_MakeFace(gp_Pln(origin, direction), -kDatumExtent, kDatumExtent,
                                       -kDatumExtent, kDatumExtent)
            .Face();
    }
    return shapeOfTopology(session, object);
}

std::vector<rayHitC> traceRay(const sessionC& session, const std::vector<tag_t>& bodies,
                              const vec3T& origin, const vec3T& direction, size_t wanted) {
    gp_Lin ray(toPnt(origin), toDir(direction, NX_ERR_INVALID_ARGUMENT, "the ray direction"));
    std::vector<rayHitC> hits;
    for (tag_t body : bodies) {
        bodyRefC ref = bodyRef(session, body);
        TopTools_IndexedMapOfShape faces;
        TopExp::MapShapes(ref.body->shape, TopAbs_FACE, faces);
        IntCurvesFace_ShapeIntersector intersector;
        intersector.Load(ref.body->shape, Precision::Confusion());
        intersector.Perform(ray, 0.0, Precision::Infinite());
        if (!intersector.IsDone()) {
            continue;
        }
        for (int i = 1; i <= intersector.NbPnt(); ++i) {
            const TopoDS_Face& face = intersector.Face(i);
            int index = faces.FindIndex(face);
            if (index == 0) {
                continue;
            }
            BRepAdaptor_Surface surface(face);
            gp_Pnt at;
            gp_Vec du;
            gp_Vec dv;
            surface.D1(intersector.UParameter(i), intersector.VParameter(i), at, du, dv);
            gp_Vec normal = du.Crossed(dv);
            if (face.Orientation() == TopAbs_REVERSED) {
                normal.Reverse();
            }
            rayHitC hit;
            hit.point = toVec3(intersector.Pnt(i));
            hit.normal = normal.Magnitude() > 0 ? toVec3(normal.Normalized()) : vec3T{};
            hit.face = faceTag(session, body, *ref.body, index - 1);
            hit.body = body;
            hit.distance = intersector.WParameter(i);
            hits.push_back(hit);
        }
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const rayHitC& a, const rayHitC& b) { return a.distance < b.distance; });
    if (hits.size() > wanted) {
        hits.resize(wanted);
    }
    return hits;
}

nearestC nearestPoints(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    BRepExtrema_DistShapeShape distance(a, b);
    if (!distance.IsDone() || distance.NbSolution() == 0) {
        fail(NX_ERR_INVALID_ARGUMENT, "the objects have no nearest points");
    }
    return {distance.Value(), toVec3(distance.PointOnShape1(1)), toVec3(distance.PointOnShape2(1))};
}

interferenceE interferenceOf(const TopoDS_Shape& a, const TopoDS_Shape& b, double tolerance) {
    const double within = std::max(tolerance, Precision::Confusion());
    BRepExtrema_DistShapeShape distance(a, b);
    if (!distance.IsDone() || distance.NbSolution() == 0) {
        fail(NX_ERR_INVALID_ARGUMENT, "the bodies have no nearest points");
    }
    if (distance.Value() > within) {
        return interferenceE::Apart;
    }
    BRepAlgoAPI_Common common(a, b);
    if (!common.IsDone() || common.HasErrors()) {
        fail(NX_ERR_BOOLEAN_FAILED, "the kernel cannot intersect the bodies");
    }
    GProp_GProps shared;
    BRepGProp::VolumeProperties(common.Shape(), shared);
    return shared.Mass() > within * within * within ? interferenceE::Interfere
                                                    : interferenceE::Touch;
}

std::vector<intersectionC> intersectionsOf(const TopoDS_Shape& a, const TopoDS_Shape& b,
                                           double tolerance) {
    BRepAlgoAPI_Section section(a, b, false);
    section.SetFuzzyValue(std::max(tolerance, Precision::Confusion()));
    section.Build();
    if (!section.IsDone() || section.HasErrors()) {
        fail(NX_ERR_BOOLEAN_FAILED, "the kernel cannot intersect the objects");
    }
    std::vector<intersectionC> found;
    TopTools_IndexedMapOfShape onEdges;
    for (TopExp_Explorer edge(section.Shape(), TopAbs_EDGE); edge.More(); edge.Next()) {
        TopExp::MapShapes(edge.Current(), TopAbs_VERTEX, onEdges);
        TopoDS_Vertex first = TopExp::FirstVertex(TopoDS::Edge(edge.Current()), true);
        intersectionC curve;
        curve.curve = true;
        curve.edge = edge.Current();
        if (!first.IsNull()) {
            curve.point = toVec3(BRep_Tool::Pnt(first));
        }
        found.push_back(curve);
    }
    for (TopExp_Explorer vertex(section.Shape(), TopAbs_VERTEX); vertex.More(); vertex.Next()) {
        if (!onEdges.Contains(vertex.Current())) {
            intersectionC point;
            point.point = toVec3(BRep_Tool::Pnt(TopoDS::Vertex(vertex.Current())));
            found.push_back(point);
        }
    }
    return found;
}

} // namespace nxstandin
