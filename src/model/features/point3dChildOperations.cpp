// The scale and transform of a model object's "POINT3D" child (see point3dChildOperations.h).

#include "model/features/point3dChildOperations.h"

#include "model/meta/metaObjPoint3dC.h"

int32_t scalePoint3dChild(metaObjectC& facade, double factor) {
    metaObjPoint3dC point(facade.childByKey(mObjPoint3dC::keyword()), 0);
    const int32_t count = point.count();
    for (int32_t i = 0; i < count; ++i) {
        int32_t found = 0;
        const double value = point.at(i, &found);
        if (found != 0) {
            point.setAt(i, value * factor);
        }
    }
    return 1;
}

int32_t transformPoint3dChild(metaObjectC& facade, const matrixC4x4<double>& matrix) {
    metaObjPoint3dC point(facade.childByKey(mObjPoint3dC::keyword()), 0);
    point.setPoint(transformPoint(point.getPoint(), matrix));
    return 1;
}
