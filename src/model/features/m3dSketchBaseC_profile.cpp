// m3dSketchBaseC: the queries on a sketch's profile that body features ask about their axis: the
// box of its loops, its centre line in model space, and whether the profile is one circle.

#include "model/features/m3dSketchBaseC.h"

#include "model/features/m3dShapesC.h"

#include "model/m2d/mBaseArc2dC.h"
#include "model/m2d/mBaseCircle2dC.h"
#include "model/m2d/mBaseShapes2dC.h"

#include <algorithm>
#include <cmath>

namespace {

// Two arc centres this close in each coordinate make one circle.
constexpr double kCommonCenterTolerance = 1e-6;

bool haveCommonCenter(const vec2d& a, const vec2d& b) {
    return std::abs(a.x - b.x) <= kCommonCenterTolerance &&
           std::abs(a.y - b.y) <= kCommonCenterTolerance;
}

void writeCircle(const vec2d& center, double radius, vec2d* centerOut, double* radiusOut) {
    if (centerOut != nullptr) {
        *centerOut = center;
    }
    if (radiusOut != nullptr) {
        *radiusOut = radius;
    }
}

} // namespace

int32_t m3dSketchBaseC::getLoopsBoundingBox(vec2d* min, vec2d* max) {
    const m3dLoopsC loops = getLoops();
    const int32_t count = loops.getLoopCount();
    if (count == 0) {
        return 0;
    }
    vec2d low(1e10, 1e10);
    vec2d high(-1e10, -1e10);
    for (int32_t i = 0; i < count; ++i) {
        vec2d loopLow;
        vec2d loopHigh;
        (void)getBoundingBoxShapes2d(metaObjectC(loops.getLoop(i).getNodeHandle(), 0), &loopLow,
                                     &loopHigh);
        low = vec2d(std::min(low.x, loopLow.x), std::min(low.y, loopLow.y));
        high = vec2d(std::max(high.x, loopHigh.x), std::max(high.y, loopHigh.y));
    }
    *min = low;
    *max = high;
    return 1;
}

int32_t m3dSketchBaseC::getCenterLineAxis3d(vec3d* start, vec3d* end) {
    if (!hasCenterLine()) {
        return 0;
    }
    return getCenterLinePoints3d(start, end);
}

int32_t m3dSketchBaseC::isCircularProfile(vec2d* center, double* radius) {
    if (getLoopCount() != 1) {
        return 0;
    }
    const m3dLoopC loop = getLoop(0);
    const int32_t shapes = loop.getShapeCount();
    if (shapes == 1 && isCircle(loop.getShape(0))) {
        mBaseCircle2dC circle(loop.getShape(0).getNodeHandle(), 0);
        vec2d circleCenter;
        circle.getPoint(&circleCenter);
        writeCircle(circleCenter, circle.getRadius(), center, radius);
        return 1;
    }
    if (shapes != 2 || !isArc(loop.getShape(0)) || !isArc(loop.getShape(1))) {
        return 0;
    }
    mBaseArc2dC first(loop.getShape(0).getNodeHandle(), 0);
    mBaseArc2dC second(loop.getShape(1).getNodeHandle(), 0);
    vec2d firstCenter;
    vec2d secondCenter;
    first.getCenter(&firstCenter);
    second.getCenter(&secondCenter);
    if (!haveCommonCenter(firstCenter, secondCenter)) {
        return 0;
    }
    writeCircle(firstCenter, first.getRadius(), center, radius);
    return 1;
}
