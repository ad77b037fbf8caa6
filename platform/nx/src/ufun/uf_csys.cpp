// C interface: matrix and coordinate-system objects, the frame of an object, matrix and vector
// arithmetic and arc evaluators.
#include "uf_csys.h"
#include "uf_eval.h"
#include "uf_mtx.h"
#include "uf_vec.h"

#include "assembly/assemblyTree.h"
#include "assembly/componentOps.h"
#include "geom/curveGeometry.h"
#include "geom/geomObjects.h"
#include "geom/topologyQueries.h"
#include "geom/vectorMath.h"
#include "session/entryGuard.h"
#include "ufun/ufunVectors.h"

#include <algorithm>

using namespace nxstandin;

// An evaluator holds the curve record of the curve or edge it was made for.
struct UF_EVAL_s {
    curveDataC curve;
};

namespace {

mat3T matrix9(const double values[9]) {
    mat3T m{};
    std::copy(values, values + 9, m.begin());
    return m;
}

// The frame of a face: Z along its outward normal (planes) or its axis (cylinders, cones).
bool faceFrame(const TopoDS_Face& face, mat3T& frame) {
    faceDataC data = faceDataOf(face);
    vec3T z = {data.direction[0], data.direction[1], data.direction[2]};
    if (data.type == UF_MODL_PLANAR_FACE) {
        z = scale(z, data.normalDirection);
    } else if (data.type != UF_MODL_CYLINDRICAL_FACE && data.type != UF_MODL_CONICAL_FACE) {
        return false;
    }
    return frameFromZX(z, {1, 0, 0}, frame);
}

bool frameOfObject(const sessionC& session, tag_t object, mat3T& frame) {
    const objectRecordC& record = session.object(object);
    if (const auto* matrix = record.as<matrixDataC>()) {
        frame = matrix->values;
        return true;
    }
    if (const auto* curve = record.as<curveDataC>()) {
        frame = curve->matrix;
        return curve->shape == curveDataC::shapeE::Arc ||
               curve->shape == curveDataC::shapeE::Ellipse;
    }
    if (const auto* topology = record.as<topologyDataC>()) {
        if (!topology->edge) {
            return faceFrame(faceRef(session, object).face(), frame);
        }
        curveDataC curve = curveOfEdge(edgeRef(session, object).edge());
        frame = curve.matrix;
        return curve.shape == curveDataC::shapeE::Arc;
    }
    vec3T origin{};
    return planeFrameOfObject(session, object, origin, frame);
}

} // namespace

extern "C" {

int UF_CSYS_create_matrix(const double values[9], tag_t* matrix) {
    return ufCall("UF_CSYS_create_matrix", [&](sessionC& session) {
        required(values, "values");
        required(matrix, "matrix");
        *matrix = makeMatrix(session, session.workPartOrFail(), matrix9(values));
        return 0;
    });
}

int UF_CSYS_ask_matrix_values(tag_t matrix, double values[9]) {
    return ufCall("UF_CSYS_ask_matrix_values", [&](sessionC& session) {
        required(values, "values");
        const mat3T& m = payloadOf<matrixDataC>(session, matrix, "a matrix").values;
        std::copy(m.begin(), m.end(), values);
        return 0;
    });
}

int UF_CSYS_create_csys(const double origin[3], tag_t matrix, tag_t* csys) {
    return ufCall("UF_CSYS_create_csys", [&](sessionC& session) {
        required(origin, "origin");
        required(csys, "csys");
        const mat3T& m = payloadOf<matrixDataC>(session, matrix, "a matrix").values;
        *csys = makeCsys(session, session.workPartOrFail(), vec(origin), m);
        return 0;
    });
}

int UF_CSYS_ask_matrix_of_object(tag_t object, tag_t* matrix) {
    return ufCall("UF_CSYS_ask_matrix_of_object", [&](sessionC& session) {
        required(matrix, "matrix");
        if (const auto* csys = session.object(object).as<csysDataC>()) {
            tag_t own = tagOfLocal(session, session.owningPart(object), csys->matrixId);
            if (own != NULL_TAG) {
                *matrix = own;
                return 0;
            }
        }
        mat3T frame{};
        if (!frameOfObject(session, object, frame)) {
            fail(NX_ERR_NO_MATRIX_OF_OBJECT, "tag " + std::to_string(object));
        }
        *matrix = matrixObjectFor(session, session.owningPart(object), frame);
        return 0;
    });
}

int UF_CSYS_map_point(int input_csys, const double input[3], int output_csys, double output[3]) {
    return ufCall("UF_CSYS_map_point", [&](sessionC& session) {
        required(input, "input");
        required(output, "output");
        for (int csys : {input_csys, output_csys}) {
            if (csys != UF_CSYS_ROOT_COORDS && csys != UF_CSYS_WORK_COORDS) {
                fail(NX_ERR_INVALID_ARGUMENT, "coordinate system " + std::to_string(csys));
            }
        }
        // The work part lies in the display part where the work occurrence puts it.
        tag_t work = workOccurrence(session);
        const scaledPlacementC workInDisplay =
            work ? placementInAssemblyUnits(session, work) : scaledPlacementC{};
        vec3T point = vec(input);
        if (input_csys == UF_CSYS_WORK_COORDS) {
            point = workInDisplay.applyToPoint(point);
        }
        if (output_csys == UF_CSYS_WORK_COORDS) {
            point = workInDisplay.pointInShownPart(point);
        }
        put(point, output);
        return 0;
    });
}

int UF_MTX3_initialize(const double x[3], const double y[3], double matrix[9]) {
    return ufCall("UF_MTX3_initialize", [&](sessionC&) {
        required(x, "x");
        required(y, "y");
        required(matrix, "matrix");
        mat3T m{};
        if (!frameFromXY(vec(x), vec(y), m)) {
            fail(NX_ERR_INVALID_ARGUMENT, "x is zero or parallel to y");
        }
        std::copy(m.begin(), m.end(), matrix);
        return 0;
    });
}

int UF_MTX3_ortho_normalize(double matrix[9]) {
    return ufCall("UF_MTX3_ortho_normalize", [&](sessionC&) {
        required(matrix, "matrix");
        mat3T m{};
        if (!frameFromXY(row(matrix9(matrix), 0), row(matrix9(matrix), 1), m)) {
            fail(NX_ERR_INVALID_ARGUMENT, "the rows are degenerate");
        }
        std::copy(m.begin(), m.end(), matrix);
        return 0;
    });
}

void UF_MTX4_identity(double matrix[16]) {
    if (!matrix) {
        return;
    }
    for (int i = 0; i < 16; ++i) {
        matrix[i] = i % 5 == 0 ? 1.0 : 0.0;
    }
}

int UF_VEC3_distance_to_plane(const double point[3], const double plane_point[3],
                              const double plane_normal[3], double tolerance, double* distance) {
    (void)tolerance;
    return ufCall("UF_VEC3_distance_to_plane", [&](sessionC&) {
        required(point, "point");
        required(plane_point, "plane_point");
        required(plane_normal, "plane_normal");
        required(distance, "distance");
        vec3T normal = unit(vec(plane_normal));
        if (norm(normal) == 0.0) {
            fail(NX_ERR_INVALID_ARGUMENT, "the plane normal is zero");
        }
        *distance = dot(sub(vec(point), vec(plane_point)), normal);
        return 0;
    });
}

void UF_VEC3_midpt(const double a[3], const double b[3], double midpoint[3]) {
    if (!a || !b || !midpoint) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        midpoint[i] = (a[i] + b[i]) / 2.0;
    }
}

int UF_EVAL_initialize(tag_t object, UF_EVAL_p_t* evaluator) {
    return ufCall("UF_EVAL_initialize", [&](sessionC& session) {
        required(evaluator, "evaluator");
        const objectRecordC& record = session.object(object);
        auto made = std::make_unique<UF_EVAL_s>();
        if (const auto* curve = record.as<curveDataC>()) {
            made->curve = *curve;
        } else {
            made->curve = curveOfEdge(edgeRef(session, object).edge());
        }
        *evaluator = made.release();
        return 0;
    });
}

int UF_EVAL_ask_arc(UF_EVAL_p_t evaluator, UF_EVAL_arc_t* arc) {
    return ufCall("UF_EVAL_ask_arc", [&](sessionC&) {
        required(evaluator, "evaluator");
        required(arc, "arc");
        const curveDataC& curve = evaluator->curve;
        if (curve.shape != curveDataC::shapeE::Arc) {
            fail(NX_ERR_CURVE_TYPE, "the evaluator's curve is not an arc");
        }
        put(absoluteCenter(curve), arc->center);
        put(row(curve.matrix, 0), arc->x_axis);
        put(row(curve.matrix, 1), arc->y_axis);
        arc->radius = curve.radius;
        arc->limits[0] = curve.startAngle;
        arc->limits[1] = curve.endAngle;
        return 0;
    });
}

int UF_EVAL_free(UF_EVAL_p_t evaluator) {
    delete evaluator;
    return 0;
}

} // extern "C"
