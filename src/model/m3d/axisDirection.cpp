// The classification of axes and the angle about an axis (see axisDirection.h).

#include "model/m3d/axisDirection.h"

#include "model/m3d/matrixC4x4.h"

#include <cmath>

namespace {

constexpr double kPerpendicularBelow = 1e-8;
constexpr double kParallelAbove = 0.99999999;
constexpr double kAxisDegreesPerRadian = 180.0 / 3.141592653589793;

vectorC3d<double> unitVector(const vectorC3d<double>& v) {
    return scaledVector(v, 1.0 / vectorLength(v));
}

} // namespace

bool classifyAxisDirection(featureAxisS& record, const matrixC4x4<double>& reference) {
    const vectorC3d<double> axis = record.pointB - record.pointA;
    const double length = vectorLength(axis);
    if (!(length > 0.0)) {
        return false; // A = B has no direction to classify
    }
    const vectorC3d<double> third(reference.m[2][0], reference.m[2][1], reference.m[2][2]);
    const double c = std::fabs(dot3(axis, third)) / length;
    if (c < kPerpendicularBelow) {
        record.kind = featureAxisS::kPerpendicular;
        return true;
    }
    if (c > kParallelAbove) {
        record.kind = featureAxisS::kParallel;
        return true;
    }
    return false;
}

double angleAboutAxis(vectorC3d<double>& axis, vectorC3d<double>& reference,
                      const vectorC3d<double>& direction) {
    axis = unitVector(axis);
    reference = unitVector(reference);
    const vectorC3d<double> p = unitVector(direction);
    const double degrees = std::atan2(dot3(p, crossProduct(axis, reference)), dot3(p, reference)) *
                           kAxisDegreesPerRadian;
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}
