// Helpers of the 3D model's tests: the names of the documents in a node list, a node found by the
// names on its path, the children and string lists of fixtures written as neutral text, the drawn
// points of a sketch, matrices written as values, and comparisons of points and frames.
#pragma once

#include "model/m3d/matrixC4x4.h"

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/metaObjectC.h"
#include "model/meta/metaTreeApi.h"
#include "model/meta/pageMemC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace m3dTestSupport {

// The "NAME" string of the node, "" when it has none (nothing is created).
inline std::string nameOf(metaTreePtrT node) {
    const metaObjectC facade(node, 0);
    return metaObjStrC(facade.childNamedAt(mzComStringC("NAME")), 0).getString().toUtf8();
}

// The names of the listed nodes, in order.
inline std::vector<std::string> namesOf(const pageMemC<metaTreePtrT>& nodes) {
    std::vector<std::string> names;
    for (uint64_t i = 0; i < nodes.count(); ++i) {
        names.push_back(nameOf(nodes.at(i)));
    }
    return names;
}

/// The names of the node's children, in order.
inline std::vector<std::string> childNames(metaTreePtrT list) {
    std::vector<std::string> names;
    for (metaTreePtrT child = metaApi::getFirstChild(list); child != 0;
         child = metaApi::getNext(child)) {
        names.push_back(nameOf(child));
    }
    return names;
}

/// The part's "ITEMS" child (0 when it has none).
inline metaTreePtrT itemsOf(const metaObjectC& part) {
    return part.childNamedAt(mzComStringC("ITEMS", -1));
}

// The first node under root (root included, depth first) whose "NAME" is the name; 0 for none.
inline metaTreePtrT findNamed(metaTreePtrT root, const std::string& name) {
    if (root == 0) {
        return 0;
    }
    if (metaApi::isNameNode(root) && nameOf(root) == name) {
        return root;
    }
    for (metaTreePtrT child = metaApi::getFirstChild(root); child != 0;
         child = metaApi::getNext(child)) {
        if (const metaTreePtrT found = findNamed(child, name); found != 0) {
            return found;
        }
    }
    return 0;
}

// The one-line rendering of the node's first child with the tag; "" when there is none (nothing
// is created).
inline std::string childText(metaTreePtrT node, const char* tag) {
    const metaTreePtrT child = metaObjectC(node, 0).childNamedAt(mzComStringC(tag, -1));
    return child != 0 ? metaApi::writeText(child, 0, 0).toUtf8() : std::string();
}

// The tags of the node's children, in order ("" for a child that is no name node).
inline std::vector<std::string> childTags(metaTreePtrT node) {
    std::vector<std::string> tags;
    for (metaTreePtrT child = metaApi::getFirstChild(node); child != 0;
         child = metaApi::getNext(child)) {
        tags.push_back(metaApi::getTag(child).toUtf8());
    }
    return tags;
}

// The texts of a string list, in order.
inline std::vector<std::string> strings(const pageMemC<mzComStringC>& list) {
    std::vector<std::string> texts;
    for (uint64_t i = 0; i < list.count(); ++i) {
        texts.push_back(list.at(i).toUtf8());
    }
    return texts;
}

// The scaling by the three factors along the axes.
inline mat4x4d diagonal(double x, double y, double z) {
    mat4x4d matrix = mat4x4d::identity();
    matrix.m[0][0] = x;
    matrix.m[1][1] = y;
    matrix.m[2][2] = z;
    return matrix;
}

// The matrix of the values, row by row (entries not given stay 0).
inline mat4x4d matrixOf(std::initializer_list<double> values) {
    mat4x4d m;
    assignMatrixValues(m, std::data(values), static_cast<int32_t>(values.size()));
    return m;
}

// Every "POINT" node under the node, depth first (a point's own children are not searched).
inline void collectPointNodes(metaTreePtrT node, std::vector<metaTreePtrT>& out) {
    for (metaTreePtrT child = metaApi::getFirstChild(node); child != 0;
         child = metaApi::getNext(child)) {
        if (metaApi::isNameNode(child) && metaApi::getTag(child).toUtf8() == "POINT") {
            out.push_back(child);
        } else {
            collectPointNodes(child, out);
        }
    }
}

// The 2D values of every "POINT" node under the node, in tree order.
inline std::vector<vec2d> drawnPoints(metaTreePtrT node) {
    std::vector<metaTreePtrT> nodes;
    collectPointNodes(node, nodes);
    std::vector<vec2d> points;
    for (const metaTreePtrT point : nodes) {
        points.push_back(metaObjPoint2dC(point, 0).getPoint());
    }
    return points;
}

// (row 0 × row 1) · row 2: positive for a right-handed frame, negative for a mirrored one.
inline double tripleProduct(const mat4x4d& m) {
    const vec3d x(m.m[0][0], m.m[0][1], m.m[0][2]);
    const vec3d y(m.m[1][0], m.m[1][1], m.m[1][2]);
    const vec3d z(m.m[2][0], m.m[2][1], m.m[2][2]);
    return dot3(crossProduct(x, y), z);
}

inline void expectNear(const vec3d& actual, const vec3d& expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-12) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-12) << label;
    EXPECT_NEAR(actual.z, expected.z, 1e-12) << label;
}

// The child of the node under the key (0 when missing).
inline metaTreePtrT childOf(metaTreePtrT node, const char* key) {
    return metaObjectC(node, 0).childNamedAt(mzComStringC(key));
}

// The node's placement ("MAT"), as the model reads it.
inline mat4x4d transformOf(metaTreePtrT node) {
    metaObjectC facade(node, 0);
    return getTransformMatrix(facade);
}

// Row i of the matrix as a vector (its first three entries).
inline vec3d rowOf(const mat4x4d& m, int32_t i) {
    return {m.m[i][0], m.m[i][1], m.m[i][2]};
}

// The uniform scaling by the factor.
inline mat4x4d scaling(double factor) {
    mat4x4d m = mat4x4d::identity();
    for (int32_t i = 0; i < 3; ++i) {
        m.m[i][i] = factor;
    }
    return m;
}

inline mzComStringC str(const char* text) {
    return mzComStringC(text, -1);
}

// Neutral texts the feature tests build on: the identity placement, the XY plane, squares of
// side 10 and 4 at the origin, the sketch S of the larger one on the plane, the extrude E of S
// 5 deep, and a centre line down the sketch's y axis.
inline const std::string kIdentity = "MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)";
inline const std::string kPlaneXY = "PLANE(NAME(\"Plane XY\") TYP(XY) " + kIdentity + ")";
inline const std::string kSquare10 =
    "LOOP(LINE(POINT(0 0) POINT(10 0)) LINE(POINT(10 0) POINT(10 10)) "
    "LINE(POINT(10 10) POINT(0 10)) LINE(POINT(0 10) POINT(0 0)))";
inline const std::string kSquare4 = "LOOP(LINE(POINT(0 0) POINT(4 0)) LINE(POINT(4 0) POINT(4 4)) "
                                    "LINE(POINT(4 4) POINT(0 4)) LINE(POINT(0 4) POINT(0 0)))";
inline const std::string kSquareSketch =
    "SKETCH(NAME(\"S\") " + kIdentity + " SKETCHON(PLANE(\"Plane XY\")) " + kSquare10 + ")";
inline const std::string kExtrude = "BASE(NAME(\"E\") TYP(EXTRUDE) USED(\"S\") PARAM(5 0 0))";
inline const std::string kCentre = "CENTER(POINT(0 0) POINT(0 -1))";

} // namespace m3dTestSupport
