// mMeshSizeC: the corner accessors, the transform and the union of size boxes (see mMeshSizeC.h).

#include "model/mesh/mMeshSizeC.h"

#include "model/mesh/internal/meshKeys.h"
#include "model/mesh/internal/meshValues.h"

#include <algorithm>

namespace {

// Keeps an axis-aligned box in two corner children, and moves or widens it. Both operations read
// through presentBox, which creates nothing, and write through setBox, which appends missing
// corners. An absent box therefore stays untouched unless a merge brings a present one.
vec3d componentMin(const vec3d& a, const vec3d& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

vec3d componentMax(const vec3d& a, const vec3d& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// Whether no component of low lies above that of high (NaN counts as above).
bool isOrdered(const vec3d& low, const vec3d& high) {
    return low.x <= high.x && low.y <= high.y && low.z <= high.z;
}

} // namespace

mMeshSizeMinPkC mMeshSizeC::getMinPk() {
    return mMeshSizeMinPkC(childByName(meshKeys::kMinPk), 0);
}

mMeshSizeMaxPkC mMeshSizeC::getMaxPk() {
    return mMeshSizeMaxPkC(childByName(meshKeys::kMaxPk), 0);
}

bool mMeshSizeC::hasMinPk() const {
    return hasChildNamed(mzComStringC(meshKeys::kMinPk)) != 0;
}

bool mMeshSizeC::hasMaxPk() const {
    return hasChildNamed(mzComStringC(meshKeys::kMaxPk)) != 0;
}

vec3d mMeshSizeC::minPoint() {
    return getMinPk().getPoint();
}

vec3d mMeshSizeC::maxPoint() {
    return getMaxPk().getPoint();
}

bool mMeshSizeC::presentBox(vec3d* low, vec3d* high) const {
    const bool present =
        meshValues::readPoint(childNamedAt(mzComStringC(meshKeys::kMinPk)), low) &&
        meshValues::readPoint(childNamedAt(mzComStringC(meshKeys::kMaxPk)), high) &&
        isOrdered(*low, *high);
    // The chain above can stop after low was filled, so both corners are cleared and the caller
    // gets no half-read box.
    if (!present) {
        *low = vec3d();
        *high = vec3d();
    }
    return present;
}

void mMeshSizeC::setBox(const vec3d& low, const vec3d& high) {
    if (hasNode() == 0) {
        return;
    }
    getMinPk().setPoint(low);
    getMaxPk().setPoint(high);
}

void mMeshSizeC::transform(const matrixC4x4<double>& matrix) {
    vec3d a;
    vec3d b;
    if (!presentBox(&a, &b)) {
        return;
    }
    vec3d low;
    vec3d high;
    for (int32_t i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose b over a for x, y and z: i = 5 gives (b.x, a.y, b.z).
        const vec3d corner((i & 1) != 0 ? b.x : a.x, (i & 2) != 0 ? b.y : a.y,
                           (i & 4) != 0 ? b.z : a.z);
        const vec3d image = transformPoint(corner, matrix);
        // The first image seeds both bounds; starting from (0, 0, 0) would pull the origin into
        // the box.
        low = i == 0 ? image : componentMin(low, image);
        high = i == 0 ? image : componentMax(high, image);
    }
    setBox(low, high);
}

void mMeshSizeC::merge(const mMeshSizeC& other) {
    vec3d otherLow;
    vec3d otherHigh;
    if (hasNode() == 0 || !other.presentBox(&otherLow, &otherHigh)) {
        return;
    }
    vec3d low;
    vec3d high;
    // An absent box reads as (0, 0, 0) twice, so a plain union would stretch the result to the
    // origin; the other's corners are taken unchanged instead.
    if (!presentBox(&low, &high)) {
        setBox(otherLow, otherHigh);
        return;
    }
    setBox(componentMin(low, otherLow), componentMax(high, otherHigh));
}
