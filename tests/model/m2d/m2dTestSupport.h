// Helpers of the 2D model's tests: shapes parsed from neutral text, their points read back, the
// matrices the tests move shapes with, and comparisons of points up to rounding.
#pragma once

#include "model/m2d/mBaseShape2dC.h"
#include "model/m2d/mValueHelpers.h"

#include "model/meta/geometryValues.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace m2dTestSupport {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

constexpr double kPi = mBaseShape2dC::kPi;
constexpr double kNear = 1e-12;

// The point stored in the index-th "POINT" child of the node (creates nothing).
inline vec2d storedPoint(metaTreePtrT node, int32_t index) {
    const metaObjectC view(node, 0);
    return mObjPoint2dC(view.childByKeyNr(index, text("POINT")), 0).getPoint();
}

// The value of the node's first child with the key as a double (creates nothing).
inline double storedDouble(metaTreePtrT node, const char* key) {
    const metaObjectC view(node, 0);
    return metaApi::getDouble(metaApi::getFirstChild(view.childNamedAt(text(key))));
}

inline ::testing::AssertionResult near(const vec2d& actual, const vec2d& expected,
                                       double tolerance = kNear) {
    if (std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not ("
                                         << expected.x << ", " << expected.y << ")";
}

inline mat3x3d identity3() {
    return mat3x3d::identity();
}

// The counter-clockwise rotation by the angle in degrees about the origin.
inline mat3x3d rotation3(double degrees) {
    const double a = degrees * kPi / 180.0;
    mat3x3d matrix = identity3();
    matrix.m[0][0] = std::cos(a);
    matrix.m[0][1] = std::sin(a);
    matrix.m[1][0] = -std::sin(a);
    matrix.m[1][1] = std::cos(a);
    return matrix;
}

// The exact quarter turn (no rounding in the sines and cosines).
inline mat3x3d quarterTurn() {
    mat3x3d matrix = identity3();
    matrix.m[0][0] = 0.0;
    matrix.m[0][1] = 1.0;
    matrix.m[1][0] = -1.0;
    matrix.m[1][1] = 0.0;
    return matrix;
}

inline mat3x3d translation3(double tx, double ty) {
    mat3x3d matrix = identity3();
    matrix.m[2][0] = tx;
    matrix.m[2][1] = ty;
    return matrix;
}

// The mirror at the x axis.
inline mat3x3d mirrorX() {
    mat3x3d matrix = identity3();
    matrix.m[1][1] = -1.0;
    return matrix;
}

} // namespace m2dTestSupport
