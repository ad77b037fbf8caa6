// The matrix arithmetic of feature patterns (see patternGeometry.h).

#include "model/features/patternGeometry.h"

#include "model/m2d/mValueHelpers.h"
#include "model/m3d/matrixC4x4.h"

#include <cmath>

namespace patternGeometry {

mat4x4d translation(const vec3d& v) {
    mat4x4d matrix = mat4x4d::identity();
    setTranslationRow(matrix, v);
    return matrix;
}

mat4x4d rotationAboutZ(double theta) {
    mat4x4d matrix = mat4x4d::identity();
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    matrix.m[0][0] = c;
    matrix.m[0][1] = s;
    matrix.m[1][0] = -s;
    matrix.m[1][1] = c;
    return matrix;
}

mat4x4d product(const mat4x4d& first, const mat4x4d& second) {
    mat4x4d out;
    multiplyMatrix4x4(second, out, first);
    return out;
}

mat4x4d placementOf(const metaObjectC& object) {
    mat4x4d matrix = mat4x4d::identity();
    const metaTreePtrT node = object.childNamedAt(mzComStringC("MAT", -1));
    if (node != 0) {
        getMatrix4x4Value(metaObjectC(node, 0), &matrix, nullptr);
    }
    return matrix;
}

vec2d planeCoordinates(const mat4x4d& frame, const vec3d& point) {
    const vec3d offset = point - row(frame, 3);
    return {dot3(offset, row(frame, 0)), dot3(offset, row(frame, 1))};
}

vec3d row(const mat4x4d& frame, int32_t index) {
    return {frame.m[index][0], frame.m[index][1], frame.m[index][2]};
}

} // namespace patternGeometry
