// mMeshPartThreadC: the axis points and the diameter of a thread and its transform (see
// mMeshPartThreadC.h).

#include "model/mesh/mMeshPartThreadC.h"

#include "model/mesh/internal/meshKeys.h"

#include "model/meta/metaObjStrC.h"

#include <cmath>

// Looks up a thread's axis points and diameter by child name on each call and maps them by a
// matrix. The transform reads each value through its getter and writes it back to the same child,
// so no value is cached between calls.
mMeshPartThreadStartPointC mMeshPartThreadC::getStartPoint() {
    return mMeshPartThreadStartPointC(childByName(meshKeys::kThreadStart), 0);
}

mMeshPartThreadEndPointC mMeshPartThreadC::getEndPoint() {
    return mMeshPartThreadEndPointC(childByName(meshKeys::kThreadEnd), 0);
}

double mMeshPartThreadC::getDiameter(int32_t* found) {
    return metaObjDoubleC(childByName(meshKeys::kThreadDiameter), 0).getDouble(found);
}

void mMeshPartThreadC::setDiameter(double diameter) {
    metaObjDoubleC(childByName(meshKeys::kThreadDiameter), 0).setDouble(diameter);
}

void mMeshPartThreadC::transform(const matrixC4x4<double>& matrix) {
    if (hasNode() == 0) {
        return;
    }
    mMeshPartThreadStartPointC start = getStartPoint();
    start.setPoint(transformPoint(start.getPoint(), matrix));
    mMeshPartThreadEndPointC end = getEndPoint();
    end.setPoint(transformPoint(end.getPoint(), matrix));
    // Only the first row counts: with (0, 2, 0) there the stretch is 2 and a diameter of 6 becomes
    // 12, whatever the other rows scale by.
    const double stretch =
        std::sqrt(matrix.m[0][0] * matrix.m[0][0] + matrix.m[0][1] * matrix.m[0][1] +
                  matrix.m[0][2] * matrix.m[0][2]);
    int32_t found = 0;
    setDiameter(getDiameter(&found) * stretch);
}
