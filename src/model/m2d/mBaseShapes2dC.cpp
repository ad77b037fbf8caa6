// mBaseShapes2dC and the container operations on shapes (see mBaseShapes2dC.h).

#include "model/m2d/mBaseShapes2dC.h"

#include "model/meta/metaTreeApi.h"

#include <cmath>

namespace {

// Calls the operation on a plain shape view of every child, in order; the view dispatches by
// the child's keyword, and a child without a class answers its default, which changes nothing.
template <class Call> void forEachShape(const metaObjectC& container, Call&& call) {
    for (metaTreePtrT child = metaApi::getFirstChild(container.getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        mBaseShape2dC shape(child, 0);
        call(shape);
    }
}

} // namespace

mBaseShape2dC mBaseShapes2dC::getShapeAt(int32_t index, int32_t* found) const {
    return mBaseShape2dC(childAt(index, found), 0);
}

void transformShapes2d(const metaObjectC& container, const mat3x3d& matrix) {
    forEachShape(container, [&](mBaseShape2dC& shape) { (void)shape.transform(matrix); });
}

void scaleShapes2d(const metaObjectC& container, double factor) {
    if (factor == 0.0) {
        return;
    }
    forEachShape(container, [&](mBaseShape2dC& shape) { (void)shape.scale(factor); });
}

int32_t getBoundingBoxShapes2d(const metaObjectC& container, vec2d* min, vec2d* max) {
    vec2d low(1e10);
    vec2d high(-1e10);
    int32_t result = 0;
    forEachShape(container, [&](mBaseShape2dC& shape) {
        vec2d shapeMin;
        vec2d shapeMax;
        if (shape.getBoundingBox(&shapeMin, &shapeMax) == 0) {
            return;
        }
        result = 1;
        low = vec2d(std::fmin(low.x, std::fmin(shapeMin.x, shapeMax.x)),
                    std::fmin(low.y, std::fmin(shapeMin.y, shapeMax.y)));
        high = vec2d(std::fmax(high.x, std::fmax(shapeMin.x, shapeMax.x)),
                     std::fmax(high.y, std::fmax(shapeMin.y, shapeMax.y)));
    });
    *min = low;
    *max = high;
    return result;
}
