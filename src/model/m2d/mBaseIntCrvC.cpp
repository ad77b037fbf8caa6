// mBaseIntCrvC: the curve's points read as 3D points (see mBaseIntCrvC.h).

#include "model/m2d/mBaseIntCrvC.h"

#include <cmath>

// Gives a curve node's 3D points as a list view and tests on that list whether the curve ends
// where it starts.
metaObjListPoint3dContainerC mBaseIntCrvC::getPointList3d() const {
    return metaObjListPoint3dContainerC(getNodeHandle(), 0);
}

bool mBaseIntCrvC::isClosed3d() const {
    const metaObjListPoint3dContainerC points = getPointList3d();
    const int32_t count = points.count();
    if (count < 2) {
        return false;
    }
    // The count check makes both indexes valid; a NaN coordinate fails the comparisons and reads
    // as open.
    const vec3d first = points.at(0).getPoint();
    const vec3d last = points.at(count - 1).getPoint();
    return std::fabs(first.x - last.x) <= kIntCrvSamePoint &&
           std::fabs(first.y - last.y) <= kIntCrvSamePoint &&
           std::fabs(first.z - last.z) <= kIntCrvSamePoint;
}
