// C interface: bodies, faces and edges (topology in NX's order, types, face data, projections
// and curvature), curves from edges, bounding boxes.
#include "uf_modl_topo.h"

#include "geom/curveGeometry.h"
#include "geom/geomObjects.h"
#include "geom/occtConvert.h"
#include "geom/topologyQueries.h"
#include "session/entryGuard.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Extrema_ExtPC.hxx>
#include <ShapeAnalysis_Surface.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Cone.hxx>

#include <algorithm>
#include <cmath>

using namespace nxstandin;

namespace {

// Neither overload of put checks its output pointer, so the routines below pass each array through
// required before they get this far.
void put(const gp_Pnt& p, double out[3]) {
    out[0] = p.X();
    out[1] = p.Y();
    out[2] = p.Z();
}

void put(const gp_Vec& v, double out[3]) {
    out[0] = v.X();
    out[1] = v.Y();
    out[2] = v.Z();
}

// The edge of a curve object or of an edge tag.
TopoDS_Edge edgeOfObject(const sessionC& session, tag_t object) {
    // A curve object carries its own geometry and is tried first; a tag whose object holds no
    // curve data falls through to the edge lookup below.
    if (const auto* curve = session.object(object).as<curveDataC>()) {
        return edgeOfCurve(*curve);
    }
    // Returned by value: a TopoDS_Edge shares its underlying geometry through a handle, so the
    // result stays usable after the temporary reference is gone.
    return edgeRef(session, object).edge();
}

} // namespace

extern "C" {

// Resolves the tag with bodyRef, turns the body's faces into tags and hands them to answerList,
// which fills the caller's list. The work runs in a lambda under ufCall, which supplies the
// session; the other routines follow the same pattern.
int UF_MODL_ask_body_faces(tag_t body, uf_list_p_t* faces) {
    return ufCall("UF_MODL_ask_body_faces", [&](sessionC& session) {
        return answerList(session, faces, faceTags(session, bodyRef(session, body)));
    });
}

int UF_MODL_ask_body_edges(tag_t body, uf_list_p_t* edges) {
    return ufCall("UF_MODL_ask_body_edges", [&](sessionC& session) {
        return answerList(session, edges, edgeTags(session, bodyRef(session, body)));
    });
}

// The answer is two-way: a body for which isSolid() is false is reported as a sheet body.
int UF_MODL_ask_body_type(tag_t body, int* type) {
    return ufCall("UF_MODL_ask_body_type", [&](sessionC& session) {
        required(type, "type");
        *type = bodyRef(session, body).body->isSolid() ? UF_MODL_SOLID_BODY : UF_MODL_SHEET_BODY;
        return 0;
    });
}

// The face reference already carries the tag of its body, so no search through the part's bodies
// is needed.
int UF_MODL_ask_face_body(tag_t face, tag_t* body) {
    return ufCall("UF_MODL_ask_face_body", [&](sessionC& session) {
        required(body, "body");
        *body = faceRef(session, face).bodyTag;
        return 0;
    });
}

int UF_MODL_ask_face_edges(tag_t face, uf_list_p_t* edges) {
    return ufCall("UF_MODL_ask_face_edges", [&](sessionC& session) {
        return answerList(session, edges, edgeTagsOfFace(session, faceRef(session, face)));
    });
}

// The inverse of UF_MODL_ask_face_edges: starts from an edge reference and collects the tags of
// the faces that meet there.
int UF_MODL_ask_edge_faces(tag_t edge, uf_list_p_t* faces) {
    return ufCall("UF_MODL_ask_edge_faces", [&](sessionC& session) {
        return answerList(session, faces, faceTagsOfEdge(session, edgeRef(session, edge)));
    });
}

int UF_MODL_ask_face_type(tag_t face, int* type) {
    return ufCall("UF_MODL_ask_face_type", [&](sessionC& session) {
        required(type, "type");
        *type = faceTypeOf(faceRef(session, face).face());
        return 0;
    });
}

// All seven outputs are checked and the face data computed before anything is written, so a throw
// up to that point leaves the caller's variables as they were.
int UF_MODL_ask_face_data(tag_t face, int* type, double point[3], double dir[3], double box[6],
                          double* radius, double* rad_data, int* norm_dir) {
    return ufCall("UF_MODL_ask_face_data", [&](sessionC& session) {
        required(type, "type");
        required(point, "point");
        required(dir, "dir");
        required(box, "box");
        required(radius, "radius");
        required(rad_data, "rad_data");
        required(norm_dir, "norm_dir");
        // Held by value because the face reference is a temporary that ends with this statement.
        faceDataC data = faceDataOf(faceRef(session, face).face());
        *type = data.type;
        // The copy lengths come from the containers in data, not from the caller's arrays, so they
        // have to stay at 3, 3 and 6 values.
        std::copy(data.point.begin(), data.point.end(), point);
        std::copy(data.direction.begin(), data.direction.end(), dir);
        std::copy(data.box.begin(), data.box.end(), box);
        *radius = data.radius;
        *rad_data = data.radiusData;
        *norm_dir = data.normalDirection;
        return 0;
    });
}

// Projects by minimum distance to the trimmed face rather than to its unbounded surface, so the
// answer lies on the face or its boundary even when the reference point is far off to one side.
int UF_MODL_ask_face_parm(tag_t face, const double ref_pnt[3], double parm[2], double face_pnt[3]) {
    return ufCall("UF_MODL_ask_face_parm", [&](sessionC& session) {
        required(ref_pnt, "ref_pnt");
        required(parm, "parm");
        required(face_pnt, "face_pnt");
        // The reference keeps the face's body alive (an occurrence's moved copy has no other
        // owner).
        const faceRefC ref = faceRef(session, face);
        const TopoDS_Face& shape = ref.face();
        TopoDS_Vertex from = BRepBuilderAPI_MakeVertex(gp_Pnt(ref_pnt[0], ref_pnt[1], ref_pnt[2]));
        BRepExtrema_DistShapeShape nearest(from, shape);
        // Solutions are numbered from 1, so this test must come before any access to solution 1.
        // When several points are equally near, the first one is taken.
        if (!nearest.IsDone() || nearest.NbSolution() < 1) {
            fail(NX_ERR_INTERNAL, "no nearest point on the face");
        }
        double u = 0;
        double v = 0;
        // ParOnFaceS2 is valid only when the solution lies in the face's interior. A solution on
        // an edge or vertex carries no face parameters, hence the other branch.
        if (nearest.SupportTypeShape2(1) == BRepExtrema_IsInFace) {
            nearest.ParOnFaceS2(1, u, v);
        } else {
            // the nearest point is on the boundary: find its parameters on the surface
            ShapeAnalysis_Surface surface(BRep_Tool::Surface(shape));
            // BRep_Tool::Surface returns the surface with the face's location applied, so the
            // surface and the solution point are in the same space.
            gp_Pnt2d uv = surface.ValueOfUV(nearest.PointOnShape2(1), 1e-9);
            u = uv.X();
            v = uv.Y();
        }
        // These are the surface's own u and v, not scaled to 0..1 as the result of
        // UF_MODL_ask_curve_parm is.
        parm[0] = u;
        parm[1] = v;
        put(nearest.PointOnShape2(1), face_pnt);
        return 0;
    });
}

// The order is both u limits, then both v limits: a face spanning u 0 to 2 and v 5 to 7 gives {0,
// 2, 5, 7}.
int UF_MODL_ask_face_uv_minmax(tag_t face, double uv_min_max[4]) {
    return ufCall("UF_MODL_ask_face_uv_minmax", [&](sessionC& session) {
        required(uv_min_max, "uv_min_max");
        double u0 = 0;
        double u1 = 0;
        double v0 = 0;
        double v1 = 0;
        BRepTools::UVBounds(faceRef(session, face).face(), u0, u1, v0, v1);
        uv_min_max[0] = u0;
        uv_min_max[1] = u1;
        uv_min_max[2] = v0;
        uv_min_max[3] = v1;
        return 0;
    });
}

// Evaluates the face's surface at a raw u, v pair, in the same parameter space that
// UF_MODL_ask_face_parm and UF_MODL_ask_face_uv_minmax answer in. The pair is not tested against
// the face's boundary.
int UF_MODL_ask_face_props(tag_t face, const double param[2], double point[3], double u1[3],
                           double v1[3], double u2[3], double v2[3], double unit_norm[3],
                           double radii[2]) {
    return ufCall("UF_MODL_ask_face_props", [&](sessionC& session) {
        // The casts give input and output pointers one common type, so a single loop can check
        // them all; the name passed to required is therefore the same for each.
        for (const void* out :
             {static_cast<const void*>(param), static_cast<const void*>(point),
              static_cast<const void*>(u1), static_cast<const void*>(v1),
              static_cast<const void*>(u2), static_cast<const void*>(v2),
              static_cast<const void*>(unit_norm), static_cast<const void*>(radii)}) {
            required(out, "an argument");
        }
        const faceRefC ref = faceRef(session, face);
        const TopoDS_Face& shape = ref.face();
        BRepAdaptor_Surface surface(shape);
        // Derivative order 2 is needed for D2U, D2V and the curvatures; 1e-9 is the tolerance for
        // deciding whether a tangent is null.
        BRepLProp_SLProps props(surface, param[0], param[1], 2, 1e-9);
        put(props.Value(), point);
        put(props.D1U(), u1);
        put(props.D1V(), v1);
        put(props.D2U(), u2);
        put(props.D2V(), v2);
        // Stays a zero vector where the surface has no defined normal, so a caller can recognise
        // that case by its length.
        gp_Vec normal(0, 0, 0);
        if (props.IsNormalDefined()) {
            normal = gp_Vec(props.Normal());
            // The normal comes from the surface alone, which knows nothing of the face's
            // orientation. Without the flip, a reversed face would answer a normal pointing to the
            // wrong side.
            if (shape.Orientation() == TopAbs_REVERSED) {
                normal.Reverse();
            }
        }
        put(normal, unit_norm);
        double k[2] = {0.0, 0.0};
        if (props.IsCurvatureDefined()) {
            k[0] = props.MinCurvature();
            k[1] = props.MaxCurvature();
        }
        for (int i = 0; i < 2; ++i) {
            // Radii are signed reciprocals in curvature order, so the first is not necessarily the
            // smaller: curvatures 0.1 and 0.5 give 10 and 2. A flat direction, or an undefined
            // curvature, gives 0 instead of a division by zero.
            radii[i] = std::fabs(k[i]) > 1e-12 ? 1.0 / k[i] : 0.0;
        }
        return 0;
    });
}

// Answers from the face type: cylinders, spheres and tori take a radius straight from the face
// data, a cone is sampled along its boundary, and other types report a count of 0.
int UF_MODL_ask_face_min_radii(tag_t face, int* num_radii, double radii[2], double positions[6],
                               double params[4]) {
    return ufCall("UF_MODL_ask_face_min_radii", [&](sessionC& session) {
        required(num_radii, "num_radii");
        required(radii, "radii");
        required(positions, "positions");
        required(params, "params");
        const faceRefC ref = faceRef(session, face);
        const TopoDS_Face& shape = ref.face();
        faceDataC data = faceDataOf(shape);
        // The face data's point is the position answered unless the cone branch finds a better
        // one.
        gp_Pnt where(data.point[0], data.point[1], data.point[2]);
        double radius = 0.0;
        int count = 1;
        switch (data.type) {
        case UF_MODL_CYLINDRICAL_FACE:
        case UF_MODL_SPHERICAL_FACE:
            radius = data.radius;
            break;
        case UF_MODL_TOROIDAL_FACE:
            // A torus has two radii; the one kept in radiusData is used here, not radius.
            radius = data.radiusData;
            break;
        case UF_MODL_CONICAL_FACE: {
            // the boundary point nearest the apex has the smallest radius
            gp_Cone cone = BRepAdaptor_Surface(shape).Cone();
            gp_Pnt apex = cone.Apex();
            double best = 1e300;
            // On a cone the radius grows in proportion to the distance from the apex (half angle
            // 30 degrees, distance 10: radius 5), so comparing distances is enough to find the
            // smallest.
            for (TopExp_Explorer edges(shape, TopAbs_EDGE); edges.More(); edges.Next()) {
                BRepAdaptor_Curve curve(TopoDS::Edge(edges.Current()));
                for (int i = 0; i <= 32; ++i) {
                    // Takes 33 points per edge, both ends included: a parameter range of 0 to 8 is
                    // sampled every 0.25. The result is thus as fine as the sampling where the
                    // nearest point lies inside an edge.
                    double t = curve.FirstParameter() +
                               (curve.LastParameter() - curve.FirstParameter()) * i / 32.0;
                    gp_Pnt p = curve.Value(t);
                    if (p.Distance(apex) < best) {
                        best = p.Distance(apex);
                        where = p;
                    }
                }
            }
            gp_Lin axis(cone.Axis());
            // The radius at the chosen point is its perpendicular distance from the cone's axis,
            // not its distance from the apex.
            radius = axis.Distance(where);
            break;
        }
        default:
            count = 0;
            break;
        }
        *num_radii = count;
        // Written for a count of 0 as well, where the radius is 0; callers have to look at the
        // count first.
        radii[0] = radius;
        radii[1] = 0.0;
        put(where, positions);
        std::fill(positions + 3, positions + 6, 0.0);
        std::fill(params, params + 4, 0.0);
        return 0;
    });
}

int UF_MODL_ask_edge_type(tag_t edge, int* type) {
    return ufCall("UF_MODL_ask_edge_type", [&](sessionC& session) {
        required(type, "type");
        // The type is worked out from the body and the edge's index in it, not from the bare edge
        // shape, so the whole reference is kept.
        edgeRefC ref = edgeRef(session, edge);
        *type = edgeTypeOf(*ref.body, ref.index);
        return 0;
    });
}

int UF_MODL_ask_edge_verts(tag_t edge, double point1[3], double point2[3], int* count) {
    return ufCall("UF_MODL_ask_edge_verts", [&](sessionC& session) {
        required(point1, "point1");
        required(point2, "point2");
        required(count, "count");
        const TopoDS_Edge& shape = edgeRef(session, edge).edge();
        TopoDS_Vertex first;
        TopoDS_Vertex last;
        // The last argument applies the edge's orientation, so a reversed edge gives its vertices
        // in its own direction, not in that of the underlying curve.
        TopExp::Vertices(shape, first, last, true);
        gp_Pnt a = BRep_Tool::Pnt(first);
        gp_Pnt b = BRep_Tool::Pnt(last);
        // IsSame ignores orientation, which differs between the two ends of a closed edge. Such an
        // edge has one vertex: the count is 1 and point2 repeats point1.
        bool closed = first.IsSame(last);
        put(a, point1);
        put(closed ? a : b, point2);
        *count = closed ? 1 : 2;
        return 0;
    });
}

// Copies the edge's geometry into a new curve object, placed in the part that owns the edge rather
// than in the work part.
int UF_MODL_create_curve_from_edge(tag_t edge, tag_t* curve) {
    return ufCall("UF_MODL_create_curve_from_edge", [&](sessionC& session) {
        required(curve, "curve");
        curveDataC data = curveOfEdge(edgeRef(session, edge).edge());
        tag_t part = session.owningPart(edge);
        // Curves other than lines refer to a matrix object by its local id. It is made in the same
        // part, and the id has to be set before makeCurve takes the data.
        if (data.shape != curveDataC::shapeE::Line) {
            data.matrixId = session.tagEntry(matrixObjectFor(session, part, data.matrix))->localId;
        }
        *curve = makeCurve(session, part, data);
        return 0;
    });
}

// Answers the parameter as a fraction of the curve's range: with a range of 2 to 6 and the nearest
// point at 3, parm is 0.25. An empty range gives 0. The tag may be a curve or an edge.
int UF_MODL_ask_curve_parm(tag_t curve, const double ref_pnt[3], double* parm, double point[3]) {
    return ufCall("UF_MODL_ask_curve_parm", [&](sessionC& session) {
        required(ref_pnt, "ref_pnt");
        required(parm, "parm");
        required(point, "point");
        BRepAdaptor_Curve adaptor(edgeOfObject(session, curve));
        double first = adaptor.FirstParameter();
        double last = adaptor.LastParameter();
        gp_Pnt ref(ref_pnt[0], ref_pnt[1], ref_pnt[2]);
        // the nearest of the interior extrema and the two ends
        double bestT = first;
        // Squared distances order the candidates just as distances do and match what Extrema_ExtPC
        // reports.
        double best = adaptor.Value(first).SquareDistance(ref);
        if (adaptor.Value(last).SquareDistance(ref) < best) {
            bestT = last;
            best = adaptor.Value(last).SquareDistance(ref);
        }
        // Extrema are the places where the line to the point is perpendicular to the curve. A
        // point beyond the end of a straight line has none within the range, which is why the ends
        // were measured first.
        Extrema_ExtPC extrema(ref, adaptor);
        if (extrema.IsDone()) {
            for (int i = 1; i <= extrema.NbExt(); ++i) {
                // The extrema, numbered from 1, can include farthest points too; the comparison
                // drops them, and on a tie the earlier candidate stays.
                if (extrema.SquareDistance(i) < best) {
                    best = extrema.SquareDistance(i);
                    bestT = extrema.Point(i).Parameter();
                }
            }
        }
        *parm = last > first ? (bestT - first) / (last - first) : 0.0;
        put(adaptor.Value(bestT), point);
        return 0;
    });
}

int UF_MODL_ask_bounding_box(tag_t object, double box[6]) {
    return ufCall("UF_MODL_ask_bounding_box", [&](sessionC& session) {
        required(box, "box");
        // shapeOfTopology accepts the tag of any topology it can resolve, so one routine serves
        // several kinds; the six values go out in the order boundingBoxOf gives them.
        std::array<double, 6> bounds = boundingBoxOf(shapeOfTopology(session, object));
        std::copy(bounds.begin(), bounds.end(), box);
        return 0;
    });
}

} // extern "C"
