// mBaseLine2dC: the line's own operations and its registration as the class of "LINE" nodes (see
// mBaseLine2dC.h).

#include "model/m2d/mBaseLine2dC.h"

#include "model/m2d/mValueHelpers.h"

#include "model/meta/metaObjectInterfaceHelperC.h"
#include "model/meta/metaTreeApi.h"

#include <cmath>

namespace {

// Implements a line whose two ends live in the node and are fetched again on each call, so no
// operation here keeps coordinates between calls. Whole-point changes (transform, reverse) compute
// both new ends first and write them through setStartEnd, while scale works on the stored numbers
// of each point directly.
VORMNX_MODEL_CLASS_ROW(kMBaseLine2dCInMBaseShape2dC, mBaseLine2dC, mBaseShape2dC, mBaseShape2dC);

} // namespace

// Delegates to the node constructor so that both base parts get the same new node.
mBaseLine2dC::mBaseLine2dC(int32_t owns)
    : mBaseLine2dC(metaApi::newNamedNode(getClassName()), owns) {}

mBaseLine2dC& mBaseLine2dC::operator=(const mBaseLine2dC& source) {
    // One node for both parts: the point list's assignment takes it and empties its cache.
    metaObjListPoint2dContainerC::operator=(source);
    return *this;
}

double mBaseLine2dC::getLength() {
    const vec2d start = getFirstPoint2d(*this);
    const vec2d end = getSecondPoint2d(*this);
    return std::sqrt((start.x - end.x) * (start.x - end.x) + (start.y - end.y) * (start.y - end.y));
}

// A horizontal or vertical line gives a box of zero height or width, which still counts as a box.
int32_t mBaseLine2dC::getBoundingBox(vec2d* min, vec2d* max) {
    const vec2d start = getFirstPoint2d(*this);
    const vec2d end = getSecondPoint2d(*this);
    *min = vec2d(std::fmin(start.x, end.x), std::fmin(start.y, end.y));
    *max = vec2d(std::fmax(start.x, end.x), std::fmax(start.y, end.y));
    return 1;
}

int32_t mBaseLine2dC::transform(const mat3x3d& matrix) {
    const vec2d start = getFirstPoint2d(*this);
    const vec2d end = getSecondPoint2d(*this);
    (void)setStartEnd(transformPoint(start, matrix), transformPoint(end, matrix));
    return 1;
}

int32_t mBaseLine2dC::appendPoints(mPointList2dT& points, double /*step*/) {
    points.resize(0);
    points.append(getFirstPoint2d(*this));
    points.append(getSecondPoint2d(*this));
    return 2;
}

// Scales about the origin, not about the line's start: (1, 1) to (2, 1) times 3 becomes (3, 3) to
// (6, 3).
int32_t mBaseLine2dC::scale(double factor) {
    scaleDoubleList(getStartPointFacade(), factor);
    scaleDoubleList(getEndPointFacade(), factor);
    return 1;
}

int32_t mBaseLine2dC::getStartEnd(vec2d* start, vec2d* end) {
    *start = getFirstPoint2d(*this);
    *end = getSecondPoint2d(*this);
    return 1;
}

int32_t mBaseLine2dC::setStartEnd(const vec2d& start, const vec2d& end) {
    getStartPointFacade().setPoint(start);
    getEndPointFacade().setPoint(end);
    return 1;
}

int32_t mBaseLine2dC::reverse() {
    // Both ends are copied before the write; writing the start first would otherwise lose the
    // value the end needs.
    const vec2d start = getFirstPoint2d(*this);
    const vec2d end = getSecondPoint2d(*this);
    return setStartEnd(end, start);
}

mObjPoint2dC mBaseLine2dC::getStartPointFacade() {
    return getPoint2dAt(*this, 0);
}

mObjPoint2dC mBaseLine2dC::getEndPointFacade() {
    return getPoint2dAt(*this, 1);
}
