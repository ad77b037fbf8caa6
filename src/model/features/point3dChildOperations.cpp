// The scale and transform of a model object's "POINT3D" child (see point3dChildOperations.h).

#include "model/features/point3dChildOperations.h"

#include "model/m2d/mValueHelpers.h"

int32_t scalePoint3dChild(metaObjectC& facade, double factor) {
    scaleDoubleList(getPoint3dFacade(facade), factor);
    return 1;
}

int32_t transformPoint3dChild(metaObjectC& facade, const matrixC4x4<double>& matrix) {
    transformPoint3dValue(getPoint3dFacade(facade), matrix);
    return 1;
}
