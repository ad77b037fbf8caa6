// mBaseEllipseArc2dC: the ellipse arc's parameters, placement and sampling, and its registration
// as the class of "ELLIPSEARC" nodes (see mBaseEllipseArc2dC.h).

#include "model/m2d/mBaseEllipseArc2dC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

#include <cmath>
#include <utility>

namespace {

VORMNX_MODEL_CLASS_ROW(kMBaseEllipseArc2dCInMBaseShape2dC, mBaseEllipseArc2dC, mBaseShape2dC,
                       mBaseShape2dC);

double toRadians(double degrees) {
    return (degrees / 180.0) * mBaseShape2dC::kPi;
}

// The parameter in degrees of a point given in the ellipse's own axes, in [0, 360].
double parameterOf(const vec2d& local, double radius1, double radius2) {
    double degrees = std::atan2(local.y / radius2, local.x / radius1) * 180.0 / mBaseShape2dC::kPi;
    if (degrees > 360.0) {
        degrees -= 360.0;
    }
    if (degrees < 0.0) {
        degrees += 360.0;
    }
    return degrees;
}

} // namespace

int32_t mBaseEllipseArc2dC::transform(const mat3x3d& matrix) {
    vec2d center;
    getPoint(&center);
    const double radius1 = getRadius1();
    const double radius2 = getRadius2();
    const double oldStart = getStartAngle();
    const double oldEnd = getEndAngle();
    const vec2d movedCenter = transformPoint(center, matrix);
    const double axisAngle = movedAxisAngle(matrix, movedCenter);
    double newStart = oldStart;
    double newEnd = oldEnd;
    if (radius1 != 0.0 && radius2 != 0.0) {
        const mat2x2d back = rotationFromDegrees(-axisAngle);
        const vec2d start = transformPoint(pointAt(toRadians(oldStart)), matrix) - movedCenter;
        const vec2d end = transformPoint(pointAt(toRadians(oldEnd)), matrix) - movedCenter;
        newStart = parameterOf(rotateVector(start, back), radius1, radius2);
        newEnd = parameterOf(rotateVector(end, back), radius1, radius2);
        const double determinant =
            matrix.m[0][0] * matrix.m[1][1] - matrix.m[0][1] * matrix.m[1][0];
        if (determinant < 0.0) {
            // A mirror reverses the run of the moved arc; read counter-clockwise it now goes
            // from the image of the old end to the image of the old start.
            std::swap(newStart, newEnd);
        }
    }
    setAngle(axisAngle);
    setCenter(movedCenter);
    setStartAngle(newStart);
    setEndAngle(newEnd);
    return 1;
}

int32_t mBaseEllipseArc2dC::appendPoints(mPointList2dT& points, double step) {
    points.resize(0);
    const double start = toRadians(getStartAngle());
    double end = toRadians(getEndAngle());
    if (start > end) {
        end += kTwoPi;
    }
    const double angleStep = samplingStep(step);
    const frameS read = frame();
    points.append(pointOn(read, start));
    // Bounded also by count: parameters may span many turns, or be too large for the step to
    // advance them.
    double t = start + angleStep;
    for (int32_t made = 0; t < end - angleStep && made < kMaxSamples; ++made, t += angleStep) {
        points.append(pointOn(read, t));
    }
    points.append(pointOn(read, end));
    return static_cast<int32_t>(points.count());
}

double mBaseEllipseArc2dC::getStartAngle() {
    return readDouble("ANGLE1");
}

double mBaseEllipseArc2dC::getEndAngle() {
    return readDouble("ANGLE2");
}

void mBaseEllipseArc2dC::setStartAngle(double degrees) {
    writeDouble("ANGLE1", degrees);
}

void mBaseEllipseArc2dC::setEndAngle(double degrees) {
    writeDouble("ANGLE2", degrees);
}

void mBaseEllipseArc2dC::getEndPoints(vec2d* start, vec2d* end) {
    *start = pointAt(toRadians(getStartAngle()));
    *end = pointAt(toRadians(getEndAngle()));
}

double mBaseEllipseArc2dC::getSweepAngle() {
    const double start = getStartAngle();
    double end = getEndAngle();
    if (end < start) {
        // As many whole turns as bring it to start or above, added at once.
        end += 360.0 * std::ceil((start - end) / 360.0);
    }
    return end - start;
}
