// m2dConnPointC and m2dConnectionsC: scaling and moving a figure's connection points (see
// m2dConnectionsC.h).

#include "model/m2d/m2dConnectionsC.h"

#include "model/m2d/mValueHelpers.h"

// Scales and moves a figure's connection points in place: the container walks its points, and each
// point rewrites its own child nodes through non-owning views, so nothing has to be stored back.
mObjPoint3dC m2dConnPointC::getPoint() {
    return mObjPoint3dC(childByName("POINT3D"), 0);
}

mObjVec3dC m2dConnPointC::getDirection() {
    return mObjVec3dC(childByName("VEC3D"), 0);
}

int32_t m2dConnPointC::scale(double factor) {
    scaleDoubleList(getPoint(), factor);
    return 1;
}

int32_t m2dConnPointC::transform(const matrixC4x4<double>& matrix) {
    transformPoint3dValue(getPoint(), matrix);
    // A pure shift by (5, 0, 0) moves the point but leaves a direction of (0, 0, 1) unchanged.
    transformVector3dValue(getDirection(), matrix);
    return 1;
}

int32_t m2dConnectionsC::scale(double factor) {
    for (int32_t i = 0; i < count(); ++i) {
        (void)getConnPoint(i).scale(factor);
    }
    return 1;
}

int32_t m2dConnectionsC::transform(const matrixC4x4<double>& matrix) {
    for (int32_t i = 0; i < count(); ++i) {
        (void)getConnPoint(i).transform(matrix);
    }
    return 1;
}
