// Helpers of the mesh documents' tests: children found without creating them, the points and
// numbers a node holds, and the comparison of points.
#pragma once

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjectC.h"
#include "model/meta/metaTreeApi.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace meshTestSupport {

// The node's first child with the tag; 0 when there is none (nothing is created).
inline metaTreePtrT childOf(metaTreePtrT node, const char* tag) {
    return metaObjectC(node, 0).childNamedAt(mzComStringC(tag, -1));
}

// The node reached from the root through the first child with each tag in turn.
inline metaTreePtrT pathOf(metaTreePtrT root, std::initializer_list<const char*> tags) {
    metaTreePtrT node = root;
    for (const char* tag : tags) {
        node = childOf(node, tag);
    }
    return node;
}

// The point a value node holds ((0, 0, 0) unless exactly three numbers).
inline vec3d pointOf(metaTreePtrT node) {
    return metaObjPoint3dC(node, 0).getPoint();
}

// The points of every child of a list, in order.
inline std::vector<vec3d> pointsOf(metaTreePtrT list) {
    std::vector<vec3d> points;
    for (metaTreePtrT child = metaApi::getFirstChild(list); child != 0;
         child = metaApi::getNext(child)) {
        points.push_back(pointOf(child));
    }
    return points;
}

// The numbers of the node's children, in order.
inline std::vector<double> numbersOf(metaTreePtrT node) {
    std::vector<double> numbers;
    for (metaTreePtrT child = metaApi::getFirstChild(node); child != 0;
         child = metaApi::getNext(child)) {
        numbers.push_back(metaApi::getDouble(child));
    }
    return numbers;
}

inline std::string text(const vec3d& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
           ")";
}

inline ::testing::AssertionResult near(const vec3d& actual, const vec3d& expected) {
    constexpr double kTolerance = 1e-9;
    if (std::fabs(actual.x - expected.x) <= kTolerance &&
        std::fabs(actual.y - expected.y) <= kTolerance &&
        std::fabs(actual.z - expected.z) <= kTolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << text(actual) << " is not " << text(expected);
}

} // namespace meshTestSupport
