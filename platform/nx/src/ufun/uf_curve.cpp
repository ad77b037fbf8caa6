// C interface: lines, arcs, ellipses and points, and the data of curves and of linear and
// circular edges.
#include "uf_curve.h"

#include "geom/curveGeometry.h"
#include "geom/geomObjects.h"
#include "geom/topologyQueries.h"
#include "geom/vectorMath.h"
#include "session/entryGuard.h"
#include "ufun/ufunVectors.h"

#include <cmath>

using namespace nxstandin;

namespace {

const mat3T& matrixValues(const sessionC& session, tag_t matrix) {
    return payloadOf<matrixDataC>(session, matrix, "a matrix").values;
}

// The curve record of a curve object or of an edge (topology is read, not copied).
curveDataC curveOrEdge(const sessionC& session, tag_t object) {
    const objectRecordC& record = session.object(object);
    if (const auto* curve = record.as<curveDataC>()) {
        return *curve;
    }
    return curveOfEdge(edgeRef(session, object).edge());
}

tag_t create(sessionC& session, const curveDataC& curve, tag_t* object) {
    required(object, "object");
    *object = makeCurve(session, session.workPartOrFail(), curve);
    return 0;
}

} // namespace

extern "C" {

int UF_CURVE_create_line(const UF_CURVE_line_t* line, tag_t* object) {
    return ufCall("UF_CURVE_create_line", [&](sessionC& session) {
        required(line, "line");
        curveDataC curve;
        curve.shape = curveDataC::shapeE::Line;
        curve.start = vec(line->start_point);
        curve.end = vec(line->end_point);
        if (norm(sub(curve.end, curve.start)) < 1e-12) {
            fail(NX_ERR_CURVE_ZERO_LENGTH, "the line's ends coincide");
        }
        return create(session, curve, object);
    });
}

int UF_CURVE_create_arc(const UF_CURVE_arc_t* arc, tag_t* object) {
    return ufCall("UF_CURVE_create_arc", [&](sessionC& session) {
        required(arc, "arc");
        if (!(arc->radius > 0.0)) {
            fail(NX_ERR_CURVE_ZERO_LENGTH, "radius " + std::to_string(arc->radius));
        }
        curveDataC curve;
        curve.shape = curveDataC::shapeE::Arc;
        curve.matrix = matrixValues(session, arc->matrix_tag);
        curve.matrixId = session.tagEntry(arc->matrix_tag)->localId;
        curve.center = vec(arc->arc_center);
        curve.radius = arc->radius;
        curve.startAngle = arc->start_angle;
        curve.endAngle = arc->end_angle;
        return create(session, curve, object);
    });
}

int UF_CURVE_create_arc_thru_3pts(int create_mode, const double p1[3], const double p2[3],
                                  const double p3[3], tag_t* object) {
    return ufCall("UF_CURVE_create_arc_thru_3pts", [&](sessionC& session) {
        required(p1, "p1");
        required(p2, "p2");
        required(p3, "p3");
        if (create_mode != 1) {
            fail(NX_ERR_INVALID_ARGUMENT, "create mode " + std::to_string(create_mode));
        }
        vec3T a = vec(p1);
        vec3T ab = sub(vec(p2), a);
        vec3T ac = sub(vec(p3), a);
        vec3T normal = cross(ab, ac);
        double n2 = dot(normal, normal);
        if (n2 <= 1e-18 * dot(ab, ab) * dot(ac, ac)) {
            fail(NX_ERR_POINTS_COLLINEAR);
        }
        // the circumcentre of the three points
        vec3T center = add(a, scale(add(scale(cross(ac, normal), dot(ab, ab)),
                                        scale(cross(normal, ab), dot(ac, ac))),
                                    1.0 / (2.0 * n2)));
        vec3T x = unit(sub(a, center));
        vec3T z = unit(normal);
        mat3T frame = fromRows(x, cross(z, x), z);
        vec3T toEnd = sub(vec(p3), center);
        double end = std::atan2(dot(toEnd, row(frame, 1)), dot(toEnd, x));
        if (end <= 0.0) {
            end += 2.0 * M_PI;
        }
        tag_t part = session.workPartOrFail();
        curveDataC curve;
        curve.shape = curveDataC::shapeE::Arc;
        curve.matrix = frame;
        curve.matrixId = session.tagEntry(matrixObjectFor(session, part, frame))->localId;
        curve.center = toFrame(frame, center);
        curve.radius = norm(sub(a, center));
        curve.endAngle = end;
        return create(session, curve, object);
    });
}

int UF_CURVE_create_conic(const UF_CURVE_conic_t* conic, tag_t* object) {
    return ufCall("UF_CURVE_create_conic", [&](sessionC& session) {
        required(conic, "conic");
        if (conic->conic_type != UF_CURVE_conic_ellipse) {
            fail(NX_ERR_CURVE_TYPE, "conic type " + std::to_string(conic->conic_type));
        }
        if (!(conic->k1 > 0.0) || !(conic->k2 > 0.0)) {
            fail(NX_ERR_CURVE_ZERO_LENGTH, "an ellipse needs two positive semi-axes");
        }
        curveDataC curve;
        curve.shape = curveDataC::shapeE::Ellipse;
        curve.matrix = matrixValues(session, conic->matrix_tag);
        curve.matrixId = session.tagEntry(conic->matrix_tag)->localId;
        curve.center = vec(conic->center);
        curve.major = conic->k1;
        curve.minor = conic->k2;
        curve.rotation = conic->rotation_angle;
        curve.startAngle = conic->start_param;
        curve.endAngle = conic->end_param;
        return create(session, curve, object);
    });
}

int UF_CURVE_create_point(const double point[3], tag_t* object) {
    return ufCall("UF_CURVE_create_point", [&](sessionC& session) {
        required(point, "point");
        curveDataC curve;
        curve.start = vec(point);
        return create(session, curve, object);
    });
}

int UF_CURVE_ask_point_data(tag_t point, double coordinates[3]) {
    return ufCall("UF_CURVE_ask_point_data", [&](sessionC& session) {
        required(coordinates, "coordinates");
        const curveDataC& curve = payloadOf<curveDataC>(session, point, "a point");
        if (curve.shape != curveDataC::shapeE::Point) {
            fail(NX_ERR_WRONG_OBJECT_TYPE, "not a point");
        }
        put(curve.start, coordinates);
        return 0;
    });
}

int UF_CURVE_ask_line_data(tag_t line, UF_CURVE_line_t* data) {
    return ufCall("UF_CURVE_ask_line_data", [&](sessionC& session) {
        required(data, "data");
        curveDataC curve = curveOrEdge(session, line);
        if (curve.shape != curveDataC::shapeE::Line) {
            fail(NX_ERR_WRONG_OBJECT_TYPE, "not a line");
        }
        put(curve.start, data->start_point);
        put(curve.end, data->end_point);
        return 0;
    });
}

int UF_CURVE_ask_arc_data(tag_t arc, UF_CURVE_arc_t* data) {
    return ufCall("UF_CURVE_ask_arc_data", [&](sessionC& session) {
        required(data, "data");
        curveDataC curve = curveOrEdge(session, arc);
        if (curve.shape != curveDataC::shapeE::Arc) {
            fail(NX_ERR_WRONG_OBJECT_TYPE, "not an arc");
        }
        tag_t part = session.owningPart(arc);
        tag_t matrix = curve.matrixId ? tagOfLocal(session, part, curve.matrixId) : NULL_TAG;
        if (matrix == NULL_TAG) {
            matrix = matrixObjectFor(session, part, curve.matrix);
        }
        data->matrix_tag = matrix;
        data->start_angle = curve.startAngle;
        data->end_angle = curve.endAngle;
        put(curve.center, data->arc_center);
        data->radius = curve.radius;
        return 0;
    });
}

} // extern "C"
