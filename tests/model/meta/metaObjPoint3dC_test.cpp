// Tests of the value lists and points: elements by index with found flags, whole-list writes
// that overwrite in place or replace, points that read only from exactly their number of
// coordinates, and the point lists over "POINT" and "POINT3D" children.

#include "model/meta/metaObjPoint3dC.h"

#include "model/meta/metaTreeApi.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

using metaObjPoint3dCTest = metaTreeTestC;

TEST_F(metaObjPoint3dCTest, valueListsReadAndWriteElements) {
    metaObjectC tree = parsed("IDS(4 5.9 \"x\" 3e10)");
    metaObjListValContainerT<int32_t> ids(tree.getNodeHandle(), 0);
    int32_t found = -1;
    EXPECT_EQ(ids.at(1, &found), 5);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(ids.at(2, &found), 0) << "a string is no element value";
    EXPECT_EQ(found, 0);
    EXPECT_EQ(ids.at(3, &found), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(ids.at(4, &found), 0);
    EXPECT_EQ(found, 0);

    ids.setAt(0, 40, &found);
    EXPECT_EQ(found, 1);
    ids.setAt(2, 1, &found);
    EXPECT_EQ(found, 0);
    ids.setAt(9, 1, &found);
    EXPECT_EQ(found, 0);
    ids.append(-6);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "IDS(40 5.9 \"x\" 3e+10 -6)");

    const pageMemC<double> values = getDoubleList(tree);
    ASSERT_EQ(values.count(), 4u) << "numbers only";
    EXPECT_EQ(values.at(1), 5.9);
    EXPECT_EQ(values.at(3), -6.0);
    EXPECT_EQ(getDoubleList(metaObjectC()).count(), 0u);
}

TEST_F(metaObjPoint3dCTest, pointsReadOnlyFromExactlyTheirCoordinates) {
    struct caseS {
        const char* m_text;
        vec3d m_point;
        int32_t m_found;
    };
    const caseS cases[] = {
        {"POINT3D(1 2 3)", {1.0, 2.0, 3.0}, 1},
        {"POINT3D(1 2)", {}, 0},
        {"POINT3D(1 2 3 4)", {}, 0},
        {"POINT3D(1 \"2\" 3)", {}, 0},
        {"POINT3D()", {}, 0},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.m_text);
        int32_t found = -1;
        EXPECT_EQ(mObjPoint3dC(tree.getNodeHandle(), 0).getPoint(&found), c.m_point) << c.m_text;
        EXPECT_EQ(found, c.m_found) << c.m_text;
    }
    metaObjectC plane = parsed("POINT(0.5 -1)");
    int32_t found = -1;
    EXPECT_EQ(mObjPoint2dC(plane.getNodeHandle(), 0).getPoint(&found), vec2d(0.5, -1.0));
    EXPECT_EQ(found, 1);
}

TEST_F(metaObjPoint3dCTest, writingAPointOverwritesInPlaceOrReplaces) {
    metaObjectC tree = parsed("P(POINT3D(1 2 3) VEC3D(1 \"x\") POINT(9))");
    mObjPoint3dC point(tree.childNamedAt(text("POINT3D")), 0);
    const metaTreePtrT firstToken = metaApi::getFirstChild(point.getNodeHandle());
    point.setPoint(vec3d(4.0, 5.5, 6.0));
    EXPECT_EQ(metaApi::getFirstChild(point.getNodeHandle()), firstToken) << "overwritten in place";

    mObjVec3dC(tree.childNamedAt(text("VEC3D")), 0).setPoint(vec3d(0.0, 0.0, 1.0));
    mObjPoint2dC(tree.childNamedAt(text("POINT")), 0).setPoint(vec2d(7.0, 8.0));
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "P(POINT3D(4.0 5.5 6.0) VEC3D(0.0 0.0 1.0) POINT(7.0 8.0))");
    mObjPoint3dC().setPoint(vec3d(1.0)); // a façade without node writes nothing
}

TEST_F(metaObjPoint3dCTest, pointListsViewTheirPointChildren) {
    metaObjectC tree = parsed("BBOX3D(POINTS3D(POINT3D(0 0 0) X POINT3D(1 2 3)))");
    mObjPoints3dC points(tree.childNamedAt(mObjPoints3dC::keyword()), 0);
    EXPECT_EQ(points.count(), 2);
    const mObjPoint3dC second = points.at(1);
    EXPECT_EQ(second.getPoint(), vec3d(1.0, 2.0, 3.0));
    EXPECT_EQ(points.indexOf(second), 1);
    EXPECT_EQ(points.at(2).hasNode(), 0);

    // Growing the list by key and writing the new point.
    mObjPoint3dC third(points.resizeByKey(mObjPoint3dC::keyword(), 2), 0);
    third.setPoint(vec3d(7.0, 8.0, 9.0));
    EXPECT_EQ(metaApi::writeText(tree.getNodeHandle(), 0, 0).toUtf8(),
              "BBOX3D(POINTS3D(POINT3D(0 0 0) X POINT3D(1 2 3) POINT3D(7.0 8.0 9.0)))");

    metaObjectC shape = parsed("LINE(POINT(0 0) POINT(3 4))");
    const metaObjListPoint2dContainerC ends(shape.getNodeHandle(), 0);
    EXPECT_EQ(ends.count(), 2);
    EXPECT_EQ(ends.at(1).getPoint(), vec2d(3.0, 4.0));
}

TEST_F(metaObjPoint3dCTest, matricesReadOnlyFromExactlySixteenEntries) {
    metaObjectC tree = parsed("P(MAT(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16)"
                              " MAT(1 0 0 0 0 1 0 0 0 0 1 0 5 6 7))");
    int32_t found = -1;
    const mat4x4d read = mObjMatrix4x4C(tree.childAtPosition(0), 0).getMatrix(&found);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(read.m[0][1], 2.0) << "row by row";
    EXPECT_EQ(read.m[3][0], 13.0);
    EXPECT_EQ(mObjMatrix4x4C(tree.childAtPosition(1), 0).getMatrix(&found), mat4x4d::identity())
        << "fifteen entries read as the identity";
    EXPECT_EQ(found, 0);
    EXPECT_EQ(mObjMatrix4x4C().getMatrix(&found), mat4x4d::identity());
    EXPECT_EQ(found, 0);
}

TEST_F(metaObjPoint3dCTest, writingAMatrixOverwritesSixteenEntriesInPlaceOrReplaces) {
    metaObjectC tree =
        parsed("P(MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1) MAT(1 2 3 4 5 6 7 8 9 10 11 12))");
    mObjMatrix4x4C full(tree.childAtPosition(0), 0);
    const metaTreePtrT firstToken = metaApi::getFirstChild(full.getNodeHandle());
    mat4x4d moved = mat4x4d::identity();
    moved.m[3][0] = 5.0;
    full.setMatrix(moved);
    EXPECT_EQ(metaApi::getFirstChild(full.getNodeHandle()), firstToken) << "overwritten in place";
    EXPECT_EQ(full.getMatrix(), moved);

    mObjMatrix4x4C twelve(tree.childAtPosition(1), 0);
    twelve.setMatrix(moved);
    EXPECT_EQ(twelve.count(), 16);
    EXPECT_EQ(twelve.getMatrix(), moved) << "twelve entries replaced by sixteen";
}

} // namespace
