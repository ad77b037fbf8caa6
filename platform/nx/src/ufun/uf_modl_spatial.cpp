// C interface: rays traced through bodies, minimum distances and intersections of objects.
#include "uf_modl_topo.h"

#include "geom/curveGeometry.h"
#include "geom/geomObjects.h"
#include "geom/occtConvert.h"
#include "geom/spatialQueries.h"
#include "geom/topologyQueries.h"
#include "session/entryGuard.h"
#include "ufun/ufunVectors.h"

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>

using namespace nxstandin;

namespace {

// A 4 x 4 transform in column form (axes in the columns, the translation in the fourth) applied
// to a point (w 1) or a direction (w 0).
vec3T transformed(const double m[16], const double v[3], double w) {
    vec3T out{};
    for (int r = 0; r < 3; ++r) {
        out[static_cast<size_t>(r)] =
            m[4 * r] * v[0] + m[4 * r + 1] * v[1] + m[4 * r + 2] * v[2] + m[4 * r + 3] * w;
    }
    return out;
}

// The shape of an object, or of the guess point when the object is NULL_TAG.
TopoDS_Shape operand(const sessionC& session, tag_t object, int guessGiven, const double* guess,
                     const char* which) {
    if (object != NULL_TAG) {
        return shapeOfObject(session, object);
    }
    if (!guessGiven || !guess) {
        fail(NX_ERR_INVALID_ARGUMENT, std::string(which) + " is neither an object nor a point");
    }
    return BRepBuilderAPI_MakeVertex(gp_Pnt(guess[0], guess[1], guess[2])).Vertex();
}

// The shape of a solid body of the part (its owner answered); another object fails.
TopoDS_Shape solidOf(const sessionC& session, tag_t body, tag_t* part, const char* which) {
    const bodyRefC ref = bodyRef(session, body);
    if (!ref.body->isSolid()) {
        fail(NX_ERR_WRONG_OBJECT_TYPE, std::string(which) + " is no solid body");
    }
    *part = session.tagEntry(body)->part;
    return ref.body->shape;
}

} // namespace

extern "C" {

int UF_MODL_trace_a_ray(int num_bodies, const tag_t* bodies, const double origin[3],
                        const double direction[3], const double transform[16], int num_desired,
                        int* num_results, UF_MODL_ray_hit_point_info_p_t* hit_list) {
    return ufCall("UF_MODL_trace_a_ray", [&](sessionC& session) {
        required(origin, "origin");
        required(direction, "direction");
        required(num_results, "num_results");
        required(hit_list, "hit_list");
        if (num_bodies < 0 || (num_bodies > 0 && !bodies) || num_desired < 0) {
            fail(NX_ERR_INVALID_ARGUMENT, "the body array or a count is wrong");
        }
        vec3T from{origin[0], origin[1], origin[2]};
        vec3T along{direction[0], direction[1], direction[2]};
        if (transform) {
            from = transformed(transform, origin, 1.0);
            along = transformed(transform, direction, 0.0);
        }
        std::vector<rayHitC> hits = traceRay(session, {bodies, bodies + num_bodies}, from, along,
                                             static_cast<size_t>(num_desired));
        auto* out = static_cast<UF_MODL_ray_hit_point_info_t*>(
            hits.empty() ? nullptr
                         : session.allocate(hits.size() * sizeof(UF_MODL_ray_hit_point_info_t)));
        for (size_t i = 0; i < hits.size(); ++i) {
            put(hits[i].point, out[i].hit_point);
            put(hits[i].normal, out[i].hit_normal);
            out[i].hit_face = hits[i].face;
            out[i].hit_body = hits[i].body;
        }
        *num_results = static_cast<int>(hits.size());
        *hit_list = out;
        return 0;
    });
}

int UF_MODL_ask_minimum_dist_3(int opt_level, tag_t object1, tag_t object2, int guess1_given,
                               const double guess1[3], int guess2_given, const double guess2[3],
                               double* min_dist, double pt_on_obj1[3], double pt_on_obj2[3],
                               double* accuracy) {
    (void)opt_level;
    return ufCall("UF_MODL_ask_minimum_dist_3", [&](sessionC& session) {
        required(min_dist, "min_dist");
        required(pt_on_obj1, "pt_on_obj1");
        required(pt_on_obj2, "pt_on_obj2");
        required(accuracy, "accuracy");
        nearestC nearest =
            nearestPoints(operand(session, object1, guess1_given, guess1, "the first operand"),
                          operand(session, object2, guess2_given, guess2, "the second operand"));
        *min_dist = nearest.distance;
        put(nearest.first, pt_on_obj1);
        put(nearest.second, pt_on_obj2);
        *accuracy = 0.0;
        return 0;
    });
}

int UF_MODL_check_interference(tag_t target, int num_tools, tag_t* tools, int* results) {
    return ufCall("UF_MODL_check_interference", [&](sessionC& session) {
        if (num_tools < 0 || (num_tools > 0 && (!tools || !results))) {
            fail(NX_ERR_INVALID_ARGUMENT, "the tool array, the results or the count is wrong");
        }
        tag_t part = NULL_TAG;
        const TopoDS_Shape targetShape = solidOf(session, target, &part, "the target");
        const double tolerance = session.part(part).state->distanceTolerance;
        for (int i = 0; i < num_tools; ++i) {
            tag_t toolPart = NULL_TAG;
            const TopoDS_Shape tool = solidOf(session, tools[i], &toolPart, "a tool");
            if (toolPart != part) {
                fail(NX_ERR_WRONG_OBJECT_TYPE, "a tool is a body of another part");
            }
            results[i] = static_cast<int>(interferenceOf(targetShape, tool, tolerance));
        }
        return 0;
    });
}

int UF_MODL_intersect_objects(tag_t object1, tag_t object2, double tolerance,
                              int* num_intersections, UF_MODL_intersect_info_t** intersections) {
    return ufCall("UF_MODL_intersect_objects", [&](sessionC& session) {
        required(num_intersections, "num_intersections");
        required(intersections, "intersections");
        std::vector<intersectionC> found = intersectionsOf(
            shapeOfObject(session, object1), shapeOfObject(session, object2), tolerance);
        tag_t part =
            session.workPart != NULL_TAG ? session.workPart : session.tagEntry(object1)->part;
        auto* out = static_cast<UF_MODL_intersect_info_t*>(
            found.empty() ? nullptr
                          : session.allocate(found.size() * sizeof(UF_MODL_intersect_info_t)));
        for (size_t i = 0; i < found.size(); ++i) {
            out[i].object_type = found[i].curve ? UF_MODL_INTERSECT_CURVE : UF_MODL_INTERSECT_POINT;
            put(found[i].point, out[i].point);
            out[i].object = NULL_TAG;
            curveDataC made;
            if (found[i].curve) {
                try {
                    made = curveOfEdge(TopoDS::Edge(found[i].edge));
                } catch (const nxErrorC&) {
                    continue; // a free-form curve has no curve record: the record has no object
                }
            } else {
                made.start = found[i].point;
            }
            out[i].object = makeCurve(session, part, made);
        }
        *num_intersections = static_cast<int>(found.size());
        *intersections = out;
        return 0;
    });
}

} // extern "C"
