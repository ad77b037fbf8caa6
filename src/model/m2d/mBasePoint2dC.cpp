// mBasePoint2dC: the point shape's own operations and its registration as the class of "SPOINT"
// nodes (see mBasePoint2dC.h).

#include "model/m2d/mBasePoint2dC.h"

#include "model/m2d/mValueHelpers.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// Treats one stored point as a shape: its length is 0, its box has two equal corners and its
// polyline is that single point whatever the step. Box and polyline read through getPoint, while
// transform and scale change the stored point in place.
VORMNX_MODEL_CLASS_ROW(kMBasePoint2dCInMBaseShape2dC, mBasePoint2dC, mBaseShape2dC, mBaseShape2dC);

} // namespace

double mBasePoint2dC::getLength() {
    return 0.0;
}

int32_t mBasePoint2dC::getBoundingBox(vec2d* min, vec2d* max) {
    vec2d point;
    getPoint(&point);
    *min = point;
    *max = point;
    return 1;
}

int32_t mBasePoint2dC::transform(const mat3x3d& matrix) {
    const metaTreePtrT first = childAtPosition(0);
    // Without a first child there is nothing to move, and the call still answers 1.
    if (first != 0) {
        mObjPoint2dC value(first, 0);
        value.setPoint(transformPoint(value.getPoint(), matrix));
    }
    return 1;
}

int32_t mBasePoint2dC::appendPoints(mPointList2dT& points, double /*step*/) {
    points.resize(0);
    vec2d point;
    getPoint(&point);
    points.append(point);
    return 1;
}

int32_t mBasePoint2dC::scale(double factor) {
    scaleDoubleList(metaObjectC(childByKey(mObjPoint2dC::keyword()), 0), factor);
    return 1;
}
