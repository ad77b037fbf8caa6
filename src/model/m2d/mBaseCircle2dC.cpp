// mBaseCircle2dC: the circle's own operations and its registration as the class of "CIRCLE" nodes
// (see mBaseCircle2dC.h).

#include "model/m2d/mBaseCircle2dC.h"

#include "model/m2d/mValueHelpers.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaObjectInterfaceHelperC.h"
#include "model/meta/metaTreeApi.h"

#include <cmath>

namespace {

// Computes length, box and sampled outline of a circle from the centre and radius stored in its
// node, read afresh on each call. Moving rewrites the centre alone; scaling rewrites centre and
// radius.
VORMNX_MODEL_CLASS_ROW(kMBaseCircle2dCInMBaseShape2dC, mBaseCircle2dC, mBaseShape2dC,
                       mBaseShape2dC);

} // namespace

mBaseCircle2dC::mBaseCircle2dC(int32_t owns)
    : mBaseCircle2dC(metaApi::newNamedNode(getClassName()), owns) {}

double mBaseCircle2dC::getLength() {
    return getRadius() * 2.0 * kPi;
}

int32_t mBaseCircle2dC::getBoundingBox(vec2d* min, vec2d* max) {
    vec2d center;
    getPoint(&center);
    const double radius = getRadius();
    *min = vec2d(center.x - radius, center.y - radius);
    *max = vec2d(center.x + radius, center.y + radius);
    return 1;
}

int32_t mBaseCircle2dC::transform(const mat3x3d& matrix) {
    vec2d center;
    getPoint(&center);
    mObjPoint2dC(childByKey(mObjPoint2dC::keyword()), 0).setPoint(transformPoint(center, matrix));
    return 1;
}

int32_t mBaseCircle2dC::appendPoints(mPointList2dT& points, double step) {
    points.resize(0);
    const double angleStep = samplingStep(step);
    vec2d center;
    getPoint(&center);
    const double radius = getRadius();
    // Stopping one step short of the full turn keeps the loop from landing just before the closing
    // point. With angleStep 1 the limit is about 5.28, so angles 0 to 5 are added and then 2π: 7
    // points, the last gap about 1.28.
    const double limit = kTwoPi - angleStep;
    // A step of a full turn or more leaves just the closing point.
    if (limit > 0.0) {
        double theta = 0.0;
        do {
            points.append(
                vec2d(center.x + radius * std::cos(theta), center.y + radius * std::sin(theta)));
            theta += angleStep;
        } while (theta < limit);
    }
    // Computed at 2π rather than copied from the first point, so the two can differ by rounding;
    // compare them with a tolerance.
    points.append(
        vec2d(center.x + radius * std::cos(kTwoPi), center.y + radius * std::sin(kTwoPi)));
    return static_cast<int32_t>(points.count());
}

int32_t mBaseCircle2dC::scale(double factor) {
    scaleDoubleList(metaObjectC(childByKey(mObjPoint2dC::keyword()), 0), factor);
    writeDouble("RAD", getRadius() * factor);
    return 1;
}

double mBaseCircle2dC::getRadius() {
    return readDouble("RAD");
}

double mBaseCircle2dC::getRadius(int32_t* found) {
    // A local flag, because found may be null and the return value depends on it as well.
    int32_t read = 0;
    // Without a node no child is looked up, and the result is 0.0 with found 0.
    const double radius = hasNode() ? metaObjDoubleC(childByName("RAD"), 0).getDouble(&read) : 0.0;
    if (found != nullptr) {
        *found = read;
    }
    return read != 0 ? radius : 0.0;
}

void mBaseCircle2dC::setRadius(double radius) {
    writeDouble("RAD", radius);
}
