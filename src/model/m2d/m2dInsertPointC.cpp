// m2dInsertPointC: the position, the turn and the scaling of a figure's insert point (see
// m2dInsertPointC.h).

#include "model/m2d/m2dInsertPointC.h"

#include "model/m2d/mValueHelpers.h"

#include "model/meta/metaObjStrC.h"

vec2d m2dInsertPointC::getPosition() {
    vec2d position;
    getPoint2dValue(getPoint(), &position, nullptr);
    return position;
}

mObjPoint2dC m2dInsertPointC::getPoint() {
    return mObjPoint2dC(childByName("POINT"), 0);
}

double m2dInsertPointC::getRotation(int32_t* found) {
    return metaObjDoubleC(childByName("ROTATION"), 0).getDouble(found);
}

int32_t m2dInsertPointC::scale(double factor) {
    scaleDoubleList(getPoint(), factor);
    return 1;
}
