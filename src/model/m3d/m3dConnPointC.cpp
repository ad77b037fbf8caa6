// m3dConnPointC: the frame's scale and transform, the way up to its list, and its registration
// as the class of "CONNPOINT" nodes (see m3dConnPointC.h).

#include "model/m3d/m3dConnPointC.h"

#include "model/m3d/m3dConnectionsC.h"
#include "model/m3d/matrixC4x4.h"

#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjectInterfaceHelperC.h"
#include "model/meta/metaTreeApi.h"

namespace {

vectorC3d<double> axisRow(const matrixC4x4<double>& frame, int32_t row) {
    return {frame.m[row][0], frame.m[row][1], frame.m[row][2]};
}

bool isLeftHanded(const matrixC4x4<double>& frame) {
    return dot3(crossProduct(axisRow(frame, 0), axisRow(frame, 1)), axisRow(frame, 2)) < 0.0;
}

} // namespace

mzComStringC m3dConnPointC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dConnPointC>);
}

bool isConnPointNode(metaTreePtrT node) {
    return metaApi::isNameNode(node) && metaApi::getTag(node) == m3dConnPointC::keyword();
}

bool m3dConnPointC::isConnPoint() const {
    return isConnPointNode(getNodeHandle());
}

m3dConnectionsC m3dConnPointC::getConnections() const {
    return m3dConnectionsC(ancestorByKey(m3dConnectionsC::keyword()), 0);
}

int32_t m3dConnPointC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dConnPointC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    scaleMatrixTranslation(childByKey(mObjMatrix4x4C::keyword()), factor);
    return 1;
}

int32_t m3dConnPointC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dConnPointC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    const matrixC4x4<double> frame = getTransformMatrix(*this);
    matrixC4x4<double> moved;
    (void)multiplyMatrix4x4(matrix, moved, frame); // frame · matrix
    if (isLeftHanded(moved)) {
        for (int32_t column = 0; column < 3; ++column) {
            moved.m[1][column] = -moved.m[1][column];
        }
    }
    setTransformMatrix(*this, moved);
    return 1;
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dConnPointCInM3dGeomOpBaseC, m3dConnPointC, m3dGeomOpBaseC,
                       m3dGeomOpBaseC);

} // namespace
