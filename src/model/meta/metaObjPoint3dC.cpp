// Reading and writing points and matrices kept as value lists (see metaObjPoint3dC.h).

#include "model/meta/metaObjPoint3dC.h"

#include "model/meta/metaValueValid.h"
#include "model/meta/nodeReadRecord.h"

namespace {

// Reads the values when the list holds exactly N numbers; true when it did. The node is read
// whatever it holds: its content was taken (a point of a list whatever its tag).
template <int32_t N>
bool readExactly(const metaObjListValContainerT<double>& list, double (&values)[N]) {
    nodeReads::markRead(list.getNodeHandle());
    // The length is tested first so that a longer list is refused, not read by its first N
    // numbers: four numbers are no 3D point.
    if (list.count() != N) {
        return false;
    }
    for (int32_t i = 0; i < N; ++i) {
        int32_t present = 0;
        values[i] = list.at(i, &present);
        // Earlier entries may already be filled at this point, so callers must ignore the array
        // when the answer is false.
        if (present == 0) {
            return false;
        }
    }
    return true;
}

} // namespace

vec2d metaObjPoint2dC::getPoint(int32_t* found) const {
    double values[2] = {};
    const bool present = readExactly(*this, values);
    // Written after the element reads, since those can write the same scratch cell; what remains
    // is the result for the whole point.
    foundCell(found) = present ? 1 : 0;
    return present ? vec2d(values[0], values[1]) : vec2d();
}

void metaObjPoint2dC::setPoint(const vec2d& point) {
    const double values[2] = {point.x, point.y};
    setValues(values, 2);
}

vec3d metaObjPoint3dC::getPoint(int32_t* found) const {
    double values[3] = {};
    const bool present = readExactly(*this, values);
    foundCell(found) = present ? 1 : 0;
    return present ? vec3d(values[0], values[1], values[2]) : vec3d();
}

void metaObjPoint3dC::setPoint(const vec3d& point) {
    const double values[3] = {point.x, point.y, point.z};
    setValues(values, 3);
}

mat4x4d metaObjMatrix4x4C::getMatrix(int32_t* found) const {
    double values[16] = {};
    const bool present = readExactly(*this, values);
    foundCell(found) = present ? 1 : 0;
    if (!present) {
        return mat4x4d::identity();
    }
    mat4x4d matrix;
    for (int32_t i = 0; i < 16; ++i) {
        // Entry i goes to row i / 4, column i % 4: entry 7 becomes m[1][3] and entry 12 becomes
        // m[3][0].
        matrix.m[i / 4][i % 4] = values[i];
    }
    return matrix;
}

void metaObjMatrix4x4C::setMatrix(const mat4x4d& matrix) {
    double values[16] = {};
    for (int32_t i = 0; i < 16; ++i) {
        // The same index mapping as in getMatrix, so a written matrix reads back with its entries
        // in place; change both together.
        values[i] = matrix.m[i / 4][i % 4];
    }
    setValues(values, 16);
}

void metaObjListPoint3dContainerC::ensureCount(int32_t n) {
    if (hasNode() == 0) {
        return;
    }
    ensureCountByKey(mObjPoint3dC::keyword(), n);
}

void metaObjListPoint3dContainerC::setTwoPoints(const vec3d& first, const vec3d& second) {
    if (hasNode() == 0) {
        return;
    }
    // Must come before the writes: at() gives an empty view for a missing child, and setPoint on
    // an empty view writes nothing. Points beyond the second are kept.
    ensureCount(2);
    // at() returns a temporary view that does not own its node, so the coordinates go into the
    // tree and outlive the view.
    at(0).setPoint(first);
    at(1).setPoint(second);
}

// Both pointers are written without a test and must not be null. No found flag is passed on, so a
// missing point and one at the origin look the same to the caller.
void metaObjListPoint3dContainerC::getTwoPoints(vec3d* first, vec3d* second) const {
    *first = at(0).getPoint();
    *second = at(1).getPoint();
}
