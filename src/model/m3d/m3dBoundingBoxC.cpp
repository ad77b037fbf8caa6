// m3dBoundingBoxC: the scale and transform of the corners, and its registration as the class of
// "BBOX3D" nodes (see m3dBoundingBoxC.h).

#include "model/m3d/m3dBoundingBoxC.h"

#include "model/m3d/pointListAccess.h"

#include "model/m2d/mValueHelpers.h"

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjectInterfaceHelperC.h"

#include <algorithm>

namespace {

vec3d componentMin(const vec3d& a, const vec3d& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

vec3d componentMax(const vec3d& a, const vec3d& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

} // namespace

mzComStringC m3dBoundingBoxC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dBoundingBoxC>);
}

mObjPoints3dC m3dBoundingBoxC::getPoints() {
    return mObjPoints3dC(childByKey(mObjPoints3dC::keyword()), 0);
}

bool m3dBoundingBoxC::hasPoints() const {
    return hasChildNamed(mObjPoints3dC::keyword()) != 0;
}

int32_t m3dBoundingBoxC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dBoundingBoxC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    const mObjPoints3dC corners = getPoints();
    const int32_t count = corners.count();
    for (int32_t i = 0; i < count; ++i) {
        scaleDoubleList(corners.at(i), factor); // every number, whatever their count
    }
    return 1;
}

int32_t m3dBoundingBoxC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dBoundingBoxC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    if (!hasPoints()) {
        return 1;
    }
    const mObjPoints3dC corners = getPoints();
    const vec3d a = getPoint3dAt(corners, 0).getPoint();
    const vec3d b = getPoint3dAt(corners, 1).getPoint();
    // Under a rotation the images of the two stored corners alone no longer span the content:
    // every corner of the box is mapped, and the new box is the one around all eight images.
    vec3d low;
    vec3d high;
    for (int32_t i = 0; i < 8; ++i) {
        const vec3d corner((i & 1) != 0 ? b.x : a.x, (i & 2) != 0 ? b.y : a.y,
                           (i & 4) != 0 ? b.z : a.z);
        const vec3d image = transformPoint(corner, matrix);
        low = i == 0 ? image : componentMin(low, image);
        high = i == 0 ? image : componentMax(high, image);
    }
    setPoint3dAt(corners, 0, low);
    setPoint3dAt(corners, 1, high);
    return 1;
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dBoundingBoxCInM3dGeomOpBaseC, m3dBoundingBoxC, m3dGeomOpBaseC,
                       m3dGeomOpBaseC);

} // namespace
