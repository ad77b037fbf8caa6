// mBaseEllipseCore2dC: the values, the point of a parameter and the scaling that ellipses and
// ellipse arcs share, and the 2x2 rotation by degrees (see mBaseEllipseCore2dC.h).

#include "model/m2d/mBaseEllipseCore2dC.h"

#include "model/m2d/mValueHelpers.h"

#include <cmath>

// Turns the stored centre, two radii and axis angle into points and axis vectors. Points come from
// frame, which reads the node once, and pointOn, which only computes, so a loop over many
// parameters can reuse one frame. Vectors are rows multiplied from the left, which is why the sine
// in the second row is negative: at 90 degrees (1, 0) goes to (0, 1).
mat2x2d rotationFromDegrees(double degrees) {
    const double angle = degrees * mBaseShape2dC::kPi / 180.0;
    mat2x2d rotation;
    rotation.m[0][0] = std::cos(angle);
    rotation.m[0][1] = std::sin(angle);
    rotation.m[1][0] = -std::sin(angle);
    rotation.m[1][1] = std::cos(angle);
    return rotation;
}

vec2d rotateVector(const vec2d& vector, const mat2x2d& rotation) {
    return {vector.x * rotation.m[0][0] + vector.y * rotation.m[1][0],
            vector.x * rotation.m[0][1] + vector.y * rotation.m[1][1]};
}

// Centre and both radii take the same factor, so each point P(t) becomes factor times P(t), also
// for a negative factor, and the angle needs no change.
int32_t mBaseEllipseCore2dC::scale(double factor) {
    scaleDoubleList(metaObjectC(childByKey(mObjPoint2dC::keyword()), 0), factor);
    setRadius1(getRadius1() * factor);
    setRadius2(getRadius2() * factor);
    return 1;
}

double mBaseEllipseCore2dC::getRadius1() {
    return readDouble("RAD1");
}

double mBaseEllipseCore2dC::getRadius2() {
    return readDouble("RAD2");
}

double mBaseEllipseCore2dC::getAngle() {
    return readDouble("ANGLE");
}

void mBaseEllipseCore2dC::setRadius1(double radius) {
    writeDouble("RAD1", radius);
}

void mBaseEllipseCore2dC::setRadius2(double radius) {
    writeDouble("RAD2", radius);
}

void mBaseEllipseCore2dC::setAngle(double degrees) {
    writeDouble("ANGLE", degrees);
}

void mBaseEllipseCore2dC::getAxisPoints(vec2d* major, vec2d* minor) {
    vec2d center;
    getPoint(&center);
    // The outputs hold bare vectors first and get the centre added in place, so they must be two
    // different objects.
    getAxisVectors(major, minor);
    *major = center + *major;
    *minor = center + *minor;
}

void mBaseEllipseCore2dC::getAxisVectors(vec2d* major, vec2d* minor) {
    const double radius1 = getRadius1();
    const double radius2 = getRadius2();
    const mat2x2d rotation = rotationFromDegrees(getAngle());
    *major = rotateVector(vec2d(radius1, 0.0), rotation);
    *minor = rotateVector(vec2d(0.0, radius2), rotation);
}

double mBaseEllipseCore2dC::getRadiusRatio() {
    const double radius2 = getRadius2();
    return radius2 == 0.0 ? 0.0 : getRadius1() / radius2;
}

vec2d mBaseEllipseCore2dC::pointAt(double t) {
    return pointOn(frame(), t);
}

mBaseEllipseCore2dC::frameS mBaseEllipseCore2dC::frame() {
    frameS read;
    getPoint(&read.centre);
    read.radius1 = getRadius1();
    read.radius2 = getRadius2();
    read.rotation = rotationFromDegrees(getAngle());
    return read;
}

// With radii 2 and 1, no rotation and t = 45 degrees this gives (1.41, 0.71) from the centre, a
// polar angle of about 26.6 degrees.
vec2d mBaseEllipseCore2dC::pointOn(const frameS& frame, double t) {
    return frame.centre +
           rotateVector(vec2d(frame.radius1 * std::cos(t), frame.radius2 * std::sin(t)),
                        frame.rotation);
}

// Reads the stored centre, radius and angle, so call it before writing the moved values.
double mBaseEllipseCore2dC::movedAxisAngle(const mat3x3d& matrix, const vec2d& movedCenter) {
    vec2d major;
    vec2d minor;
    getAxisPoints(&major, &minor);
    const vec2d axis = transformPoint(major, matrix) - movedCenter;
    double degrees = std::atan2(axis.y, axis.x) * 180.0 / kPi;
    // atan2 answers from -180 to 180, so -90 becomes 270.
    if (degrees < 0.0) {
        degrees += 360.0;
    }
    return degrees;
}

void mBaseEllipseCore2dC::setCenter(const vec2d& center) {
    mObjPoint2dC(childByKey(mObjPoint2dC::keyword()), 0).setPoint(center);
}
