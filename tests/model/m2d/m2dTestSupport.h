// Helpers of the 2D model's tests: shapes parsed from neutral text, their points read back, the
// matrices the tests move shapes with, comparisons of points up to rounding, curves built from
// point lists and the shapes a conversion wrote, read back.
#pragma once

#include "model/m2d/mBaseShape2dC.h"
#include "model/m2d/mValueHelpers.h"

#include "model/meta/geometryValues.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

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

// The point on the circle about the centre at the angle in degrees.
inline vec2d onCircle(const vec2d& centre, double radius, double degrees) {
    const double a = degrees * kPi / 180.0;
    return vec2d(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
}

// The points at first, first + step, ... up to last (degrees) on the unit circle about (0, 0).
inline std::vector<vec2d> unitCirclePoints(double first, double last, double step) {
    std::vector<vec2d> points;
    for (double angle = first; angle <= last + 1e-9; angle += step) {
        points.push_back(onCircle(vec2d(), 1.0, angle));
    }
    return points;
}

// An owning view of a new free "ICRV2D" holding the points.
inline metaObjectC curveOf(const std::vector<vec2d>& points) {
    metaObjectC curve = metaObjectC::createKeyNode(text("ICRV2D"), 1);
    for (const vec2d& point : points) {
        appendPoint2d(curve, point);
    }
    return curve;
}

// One shape written by a conversion: its keyword, its "POINT" children and its "RAD".
struct writtenShapeS {
    std::string m_tag;
    std::vector<vec2d> m_points;
    double m_radius = 0.0;
};

// The children of the list, from the index on, as written shapes.
inline std::vector<writtenShapeS> shapesOf(metaTreePtrT list, int32_t from = 0) {
    std::vector<writtenShapeS> shapes;
    int32_t index = 0;
    for (metaTreePtrT child = metaApi::getFirstChild(list); child != 0;
         child = metaApi::getNext(child), ++index) {
        if (index < from) {
            continue;
        }
        writtenShapeS shape;
        shape.m_tag = metaApi::getTag(child).toUtf8();
        const mPointList2dT points = collectPoints2d(metaObjectC(child, 0));
        for (uint64_t i = 0; i < points.count(); ++i) {
            shape.m_points.push_back(points.at(i));
        }
        shape.m_radius = storedDouble(child, "RAD");
        shapes.push_back(shape);
    }
    return shapes;
}

// The keywords of the shapes, joined by blanks.
inline std::string tagsOf(const std::vector<writtenShapeS>& shapes) {
    std::string tags;
    for (const writtenShapeS& shape : shapes) {
        tags += (tags.empty() ? "" : " ") + shape.m_tag;
    }
    return tags;
}

// Equal keyword, points up to the tolerance, and radius (for circles).
inline ::testing::AssertionResult sameShape(const writtenShapeS& actual,
                                            const writtenShapeS& expected, double tolerance) {
    if (actual.m_tag != expected.m_tag || actual.m_points.size() != expected.m_points.size()) {
        return ::testing::AssertionFailure()
               << actual.m_tag << " with " << actual.m_points.size() << " points is not "
               << expected.m_tag << " with " << expected.m_points.size();
    }
    for (size_t i = 0; i < actual.m_points.size(); ++i) {
        ::testing::AssertionResult point =
            near(actual.m_points[i], expected.m_points[i], tolerance);
        if (!point) {
            return point << " (point " << i << " of " << actual.m_tag << ")";
        }
    }
    if (std::fabs(actual.m_radius - expected.m_radius) > tolerance) {
        return ::testing::AssertionFailure()
               << "radius " << actual.m_radius << " is not " << expected.m_radius;
    }
    return ::testing::AssertionSuccess();
}

} // namespace m2dTestSupport
