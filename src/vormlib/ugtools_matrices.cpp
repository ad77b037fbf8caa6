// Placement matrices from NX occurrence transforms and from a point and a direction, and the test
// whether a point lies on an NX face.
#include "vormlib/ugtools.h"

#include "model/m3d/matrixC4x4.h"

#include "uf_modl_topo.h"

#include <array>
#include <cmath>

namespace {

constexpr double kAxisTieTolerance = 1e-6;
constexpr double kOnFaceDistance = 1e-6;

vec3d scaled(const vec3d& v, double factor) {
    return {v.x * factor, v.y * factor, v.z * factor};
}

vec3d cross(const vec3d& a, const vec3d& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

bool isFinite(const vec3d& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The world axis least along z: X when its share is at most the others' plus the tolerance,
// then Y, then Z (ties go to X before Y before Z).
vec3d referenceAxis(const vec3d& z) {
    const double ax = std::fabs(z.x);
    const double ay = std::fabs(z.y);
    const double az = std::fabs(z.z);
    if (ax <= ay + kAxisTieTolerance && ax <= az + kAxisTieTolerance) {
        return {1.0, 0.0, 0.0};
    }
    if (ay <= ax + kAxisTieTolerance && ay <= az + kAxisTieTolerance) {
        return {0.0, 1.0, 0.0};
    }
    return {0.0, 0.0, 1.0};
}

void setRow(mat4x4d& matrix, int row, const vec3d& v, double w) {
    matrix.m[row][0] = v.x;
    matrix.m[row][1] = v.y;
    matrix.m[row][2] = v.z;
    matrix.m[row][3] = w;
}

} // namespace

matrixC4x4<double> nxTransformToMatrix(const double transform[][4]) {
    mat4x4d matrix;
    for (int i = 0; i < 3; ++i) {
        setRow(matrix, i, {transform[0][i], transform[1][i], transform[2][i]}, 0.0);
    }
    setRow(matrix, 3, {transform[0][3], transform[1][3], transform[2][3]}, 1.0);
    return matrix;
}

matrixC4x4<double> matrixFromPointAndDirection(const vectorC3d<double>& origin,
                                               const vectorC3d<double>& direction) {
    const double length = std::sqrt(dot3(direction, direction));
    const vec3d z = scaled(direction, 1.0 / length);
    // A zero, infinite or NaN direction has no frame; a NaN matrix would travel silently.
    if (!(length > 0.0) || !isFinite(z)) {
        throw errorC(mzComStringC("matrixFromPointAndDirection: zero direction"));
    }
    const vec3d reference = referenceAxis(z);
    const vec3d square = reference - scaled(z, dot3(reference, z));
    const vec3d x = scaled(square, 1.0 / std::sqrt(dot3(square, square)));
    mat4x4d matrix;
    setRow(matrix, 0, x, 0.0);
    setRow(matrix, 1, cross(z, x), 0.0);
    setRow(matrix, 2, z, 0.0);
    setRow(matrix, 3, origin, 1.0);
    return matrix;
}

bool isPointOnFace(const tag_t& face, const double point[3], double tolerance) {
    // The three NX calls are queries whose codes tell nothing the answers do not: a failed call
    // leaves its preset outputs, which fail the tests below.
    double parameters[2] = {0.0, 0.0};
    double facePoint[3] = {point[0] + 2 * tolerance + 1.0, point[1], point[2]};
    (void)UF_MODL_ask_face_parm(face, point, parameters, facePoint);
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(facePoint[i] - point[i]) > tolerance) {
            return false;
        }
    }
    double distance = 1.0;
    double onFace[3] = {};
    double onPoint[3] = {};
    double accuracy = 0.0;
    (void)UF_MODL_ask_minimum_dist_3(2, face, NULL_TAG, 0, nullptr, 1, point, &distance, onFace,
                                     onPoint, &accuracy);
    if (distance > kOnFaceDistance) {
        return false;
    }
    double box[4] = {1.0, 0.0, 1.0, 0.0}; // an empty box
    (void)UF_MODL_ask_face_uv_minmax(face, box);
    return parameters[0] >= box[0] && parameters[0] <= box[1] && parameters[1] >= box[2] &&
           parameters[1] <= box[3];
}
