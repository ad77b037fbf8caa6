// Tests of the value helpers: points and matrices read only from exactly their numbers, value
// lists written in place or replaced, scaled and moved, the point children reached, collected
// and appended (reading a missing one leaves it behind, empty), scaled and moved as lists that
// touch exactly their own keyword, and the circle through three points.

#include "model/m2d/mValueHelpers.h"

#include "model/m2d/mBaseLine2dC.h"

#include "m2dTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace m2dTestSupport;

using mValueHelpersTest = metaTreeTestC;

// The counts next to the valid ones are tried as well: 15 and 17 numbers are no matrix, only 16
// are. The quoted "2" is text and does not count as a number, so V(1 "2") is no 2D point although
// it has two children.
TEST_F(mValueHelpersTest, readersGiveTheDefaultAndFound0ForWrongCounts) {
    struct caseS {
        const char* m_text;
        int32_t m_found2d;
        int32_t m_found3d;
        int32_t m_foundMatrix;
    };
    // clang-format off
    const caseS cases[] = {
        {"V(1 2)",                                     1, 0, 0},
        {"V(1 2 3)",                                   0, 1, 0},
        {"V()",                                        0, 0, 0},
        {"V(1 \"2\")",                                 0, 0, 0},
        {"V(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15)",     0, 0, 0},
        {"V(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16)",  0, 0, 1},
        {"V(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17)", 0, 0, 0},
    };
    // clang-format on
    const mat4x4d identity = mat4x4d::identity();
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.m_text);
        // The outputs start at 9 and found at -1, values no case expects, so a reader that leaves
        // its output untouched on a mismatch is noticed. The rule is that the default is written:
        // the origin for points, the identity for the matrix.
        vec2d point2d(9.0);
        vec3d point3d(9.0);
        mat4x4d matrix(9.0);
        int32_t found = -1;
        getPoint2dValue(tree, &point2d, &found);
        EXPECT_EQ(found, c.m_found2d) << c.m_text;
        EXPECT_EQ(point2d, c.m_found2d != 0 ? vec2d(1.0, 2.0) : vec2d()) << c.m_text;
        getPoint3dValue(tree, &point3d, &found);
        EXPECT_EQ(found, c.m_found3d) << c.m_text;
        EXPECT_EQ(point3d, c.m_found3d != 0 ? vec3d(1.0, 2.0, 3.0) : vec3d()) << c.m_text;
        getMatrix4x4Value(tree, &matrix, &found);
        EXPECT_EQ(found, c.m_foundMatrix) << c.m_text;
        if (c.m_foundMatrix != 0) {
            // The second number lands in row 0, column 1, and the fifteenth (index 14 = 3 * 4 + 2)
            // in row 3, column 2. With columns stored first the two indices would be swapped.
            EXPECT_EQ(matrix.m[0][1], 2.0) << "stored row by row";
            EXPECT_EQ(matrix.m[3][2], 15.0);
        } else {
            EXPECT_EQ(matrix, identity) << c.m_text;
        }
    }
    vec2d point(9.0);
    // The found pointer may be null when the caller needs the value alone.
    getPoint2dValue(metaObjectC(), &point, nullptr);
    EXPECT_EQ(point, vec2d()) << "a view without node";
}

TEST_F(mValueHelpersTest, setDoubleListOverwritesInPlaceOrReplaces) {
    const double values[] = {1.0, 2.0};
    metaObjectC two = parsed("POINT(5 6)");
    // The handle of the first token is kept, because the rendering alone cannot tell overwritten
    // tokens from new ones.
    const metaTreePtrT firstToken = metaApi::getFirstChild(two.getNodeHandle());
    setDoubleList(two, values, 2);
    EXPECT_EQ(rendered(two.getNodeHandle()), "POINT(1.0 2.0)");
    EXPECT_EQ(metaApi::getFirstChild(two.getNodeHandle()), firstToken) << "overwritten in place";

    // Three numbers against two values: the count differs, so the old list has to go. Overwriting
    // the first two would leave the 7 behind.
    metaObjectC three = parsed("POINT(5 6 7)");
    setDoubleList(three, values, 2);
    EXPECT_EQ(rendered(three.getNodeHandle()), "POINT(1.0 2.0)");

    // A count of 0 empties the node but keeps the node itself.
    setDoubleList(three, values, 0);
    EXPECT_EQ(rendered(three.getNodeHandle()), "POINT()");

    // Appending keeps what is there: two values and then one more give three numbers.
    appendDoubleValues(three, values, 2);
    appendDoubleValues(three, values, 1);
    EXPECT_EQ(rendered(three.getNodeHandle()), "POINT(1.0 2.0 1.0)");
}

// The factor applies to whole and real numbers alike, and the result is written as a real: -3
// becomes -6.0. A node without numbers stays empty instead of getting a default point.
TEST_F(mValueHelpersTest, scaleDoubleListMultipliesNumbersInPlaceAndCreatesNothing) {
    metaObjectC point = parsed("POINT(1.5 -3)");
    scaleDoubleList(point, 2.0);
    EXPECT_EQ(rendered(point.getNodeHandle()), "POINT(3.0 -6.0)");

    metaObjectC empty = parsed("POINT()");
    scaleDoubleList(empty, 2.0);
    EXPECT_EQ(rendered(empty.getNodeHandle()), "POINT()");
}

TEST_F(mValueHelpersTest, transformPoint3dValueMovesTheStoredPoint) {
    mat4x4d matrix = mat4x4d::identity();
    // The translation sits in row 3, as points are multiplied as rows from the left. Put into
    // column 3 it would not move the point.
    matrix.m[3][0] = 10.0;
    matrix.m[3][1] = 20.0;
    matrix.m[3][2] = 30.0;
    metaObjectC point = parsed("POINT3D(1 2 3)");
    transformPoint3dValue(point, matrix);
    EXPECT_EQ(rendered(point.getNodeHandle()), "POINT3D(11.0 22.0 33.0)");

    // Two numbers are no 3D point, so the read gives (0, 0, 0), the move turns that into (10, 20,
    // 30), and the write leaves three numbers where two stood. The stored 1 and 2 are lost.
    metaObjectC malformed = parsed("POINT3D(1 2)");
    transformPoint3dValue(malformed, matrix);
    EXPECT_EQ(rendered(malformed.getNodeHandle()), "POINT3D(10.0 20.0 30.0)")
        << "read as the origin";
}

TEST_F(mValueHelpersTest, pointChildrenAreAppendedWhenMissing) {
    metaObjectC line = parsed("LINE(POINT(1 2))");
    metaObjKeyContainerC points(line.getNodeHandle(), 0);
    EXPECT_EQ(getFirstPoint2d(points), vec2d(1.0, 2.0));
    // Asking for the second point of a line that has one appends an empty POINT, which reads as
    // (0, 0). The tree is changed by the read, as the rendering below shows.
    EXPECT_EQ(getSecondPoint2d(points), vec2d());
    EXPECT_EQ(rendered(line.getNodeHandle()), "LINE(POINT(1 2) POINT())");
    // A negative position gives a view without node and appends nothing; the next rendering has
    // gained one POINT, and that comes from the call for the third point.
    EXPECT_EQ(getPoint2dAt(points, -1).hasNode(), 0);
    EXPECT_EQ(getThirdPoint2d(points).getPoint(), vec2d());
    EXPECT_EQ(rendered(line.getNodeHandle()), "LINE(POINT(1 2) POINT() POINT())");

    metaObjectC arc = parsed("ARC(POINT(0 0) POINT(1 1) POINT(2 0))");
    metaObjKeyContainerC arcPoints(arc.getNodeHandle(), 0);
    EXPECT_EQ(getThirdPoint2d(arcPoints).getPoint(), vec2d(2.0, 0.0)) << "an arc's end";
    metaObjectC straight = parsed("LINE(POINT(1 2) POINT(4 -2))");
    mBaseLine2dC straightLine(straight.getNodeHandle(), 0);
    // The direction is second point minus first, not normalised: (4 - 1, -2 - 2) = (3, -4).
    EXPECT_EQ(lineDirection2d(straightLine), vec2d(3.0, -4.0));
    segment3d segment{{1, 2, 3}, {4, 5, 6}};
    setSecondPoint3d(segment, {7, 8, 9});
    EXPECT_EQ(segment.first, vec3d(1, 2, 3));
    EXPECT_EQ(segment.second, vec3d(7, 8, 9));

    // The owner has a 2D point but neither POINT3D nor VEC3D, so the first call for each of these
    // appends it empty.
    metaObjectC owner = parsed("OWNER(POINT(4 5))");
    EXPECT_EQ(getPoint2d(owner), vec2d(4.0, 5.0));
    EXPECT_EQ(getPoint3dFacade(owner).getPoint(), vec3d());
    EXPECT_EQ(getVec3d(owner), vec3d());
    // getVec3d has already appended the VEC3D; the facade finds that node and adds no second one,
    // which the handle and the rendering both confirm.
    const metaTreePtrT facade = getVec3dFacade(owner).getNodeHandle();
    EXPECT_EQ(facade, owner.childNamedAt(text("VEC3D")));
    EXPECT_EQ(rendered(owner.getNodeHandle()), "OWNER(POINT(4 5) POINT3D() VEC3D())");
}

TEST_F(mValueHelpersTest, pointListsAreCollectedAndAppendedInOrder) {
    // POINT(3) is malformed but still a POINT, so it is collected as (0, 0) and the positions of
    // the later points hold. The LINE and POINT3D children are passed over.
    metaObjectC list = parsed("PTS(POINT(1 2) LINE() POINT(3) POINT3D(1 2 3) POINT(5 6) LINE())");
    const mPointList2dT points = collectPoints2d(list);
    ASSERT_EQ(points.count(), 3u);
    EXPECT_EQ(points.at(1), vec2d()) << "a point of one number reads (0, 0)";
    EXPECT_EQ(points.at(2), vec2d(5.0, 6.0));
    EXPECT_EQ(getLastPoint2d(list).getPoint(), vec2d(5.0, 6.0));
    EXPECT_EQ(countLines(list), 2);
    EXPECT_TRUE(isLine(metaObjectC(list.childAtPosition(1), 0)));
    EXPECT_FALSE(isLine(list));

    metaObjectC target = parsed("PTS3()");
    // Unlike the first, second and third point getters, the last-point getter appends nothing when
    // there is no point: it gives a view without node, and the list rendered below starts with the
    // first point appended.
    EXPECT_EQ(getLastPoint3d(target).hasNode(), 0);
    pageMemC<vec3d> paged;
    paged.append(vec3d(1.0, 2.0, 3.0));
    paged.append(vec3d(4.0, 5.0, 6.0));
    appendPoints3d(target, paged);
    const vec3d array[] = {vec3d(7.0, 8.0, 9.0)};
    appendPoints3d(target, array, 1);
    // A null array appends nothing, whatever count comes with it.
    appendPoints3d(target, nullptr, 3);
    // The 2D point is written last on purpose: the 3D collection and the last 3D point below must
    // skip it.
    appendPoint2d(target, vec2d(0.5, -1.0));
    EXPECT_EQ(rendered(target.getNodeHandle()),
              "PTS3(POINT3D(1.0 2.0 3.0) POINT3D(4.0 5.0 6.0) POINT3D(7.0 8.0 9.0) "
              "POINT(0.5 -1.0))");
    const pageMemC<vec3d> back = collectPoints3d(target);
    ASSERT_EQ(back.count(), 3u);
    EXPECT_EQ(back.at(2), vec3d(7.0, 8.0, 9.0));
    EXPECT_EQ(getLastPoint3d(target).getPoint(), vec3d(7.0, 8.0, 9.0));
}

TEST(mValueHelpers, formatDoubleWritesFourteenSignificantDigits) {
    struct caseS {
        double m_value;
        const char* m_text;
    };
    // Fourteen significant digits cut 1/3 after fourteen threes. The 'g' form turns to an exponent
    // for 1e20 and drops trailing zeros, so 2.5 stays short.
    const caseS cases[] = {{1.0 / 3.0, "0.33333333333333"}, {1e20, "1e+20"}, {2.5, "2.5"}};
    for (const caseS& c : cases) {
        mzComStringC formatted;
        formatDouble(&formatted, c.m_value, 'g', 14);
        EXPECT_EQ(formatted.toUtf8(), c.m_text) << c.m_value;
    }
}

TEST(mValueHelpers, midGivesThePieceOfTheTextAsTheTextDoes) {
    struct caseS {
        int32_t m_index;
        int32_t m_count;
        const char* m_piece;
    };
    // A count of -1 takes everything from the index on. A count past the end is cut, so 10 from
    // index 6 leaves "st", and an index equal to the length, 8, gives an empty piece.
    const caseS cases[] = {{2, 3, "ndf"}, {0, -1, "handfast"}, {6, 10, "st"}, {8, 1, ""}};
    const mzComStringC text("handfast");
    for (const caseS& c : cases) {
        EXPECT_EQ(mid(text, c.m_index, c.m_count).toUtf8(), c.m_piece) << c.m_index;
    }
}

// Only direct children with the exact keyword are touched: RAD and the POINT inside SUB stay as
// they are. Scaling multiplies whatever numbers it finds, so POINT(3 4 5) becomes 6, 8, 10. Moving
// first reads the node as a point, so the same malformed POINT counts as the origin and ends up as
// (10, 20).
TEST_F(mValueHelpersTest, pointListsScaleAndMoveExactlyTheirOwnChildren) {
    const char* const node = "NODE(POINT(1 2) POINT3D(1 2 3) RAD(4) POINT(3 4 5) SUB(POINT(1 1)) "
                             "POINT3D(1 2))";
    struct caseS {
        const char* m_label;
        // A plain function pointer; the lambdas in the table convert to it because they capture
        // nothing.
        void (*m_apply)(const metaObjectC&);
        const char* m_result;
    };
    const caseS cases[] = {
        {"scale 2D by 2", [](const metaObjectC& n) { scalePointList2d(n, 2.0); },
         "NODE(POINT(2.0 4.0) POINT3D(1 2 3) RAD(4) POINT(6.0 8.0 10.0) SUB(POINT(1 1)) "
         "POINT3D(1 2))"},
        {"scale 3D by 2", [](const metaObjectC& n) { scalePointList3d(n, 2.0); },
         "NODE(POINT(1 2) POINT3D(2.0 4.0 6.0) RAD(4) POINT(3 4 5) SUB(POINT(1 1)) "
         "POINT3D(2.0 4.0))"},
        {"move 2D by (10, 20)",
         [](const metaObjectC& n) { transformPointList2d(n, translation3(10.0, 20.0)); },
         "NODE(POINT(11.0 22.0) POINT3D(1 2 3) RAD(4) POINT(10.0 20.0) SUB(POINT(1 1)) "
         "POINT3D(1 2))"},
        {"move 3D by (10, 20, 30)",
         [](const metaObjectC& n) {
             mat4x4d matrix = mat4x4d::identity();
             matrix.m[3][0] = 10.0;
             matrix.m[3][1] = 20.0;
             matrix.m[3][2] = 30.0;
             transformPointList3d(n, matrix);
         },
         "NODE(POINT(1 2) POINT3D(11.0 22.0 33.0) RAD(4) POINT(3 4 5) SUB(POINT(1 1)) "
         "POINT3D(10.0 20.0 30.0))"},
    };
    for (const caseS& c : cases) {
        // Parsed anew for each case, since the helpers change the tree in place.
        metaObjectC tree = parsed(node);
        c.m_apply(tree);
        EXPECT_EQ(rendered(tree.getNodeHandle()), c.m_result) << c.m_label;
    }
    // A view without node has no children to walk, so these two calls must simply return.
    metaObjectC none;
    scalePointList2d(none, 2.0);
    transformPointList3d(none, mat4x4d::identity());
}

// The comparison is case-sensitive: "point" in small letters is not a point, nor is the bare token
// 5. The handle form and the view form are asked side by side and must agree.
TEST_F(mValueHelpersTest, pointNodesAreRecognisedByTheirExactKeyword) {
    metaObjectC tree = parsed("NODE(POINT(1 2) POINT3D(1 2 3) point(1 2) 5)");
    struct caseS {
        uint32_t m_position;
        bool m_point;
        bool m_point3d;
    };
    const caseS cases[] = {
        {0, true, false}, {1, false, true}, {2, false, false}, {3, false, false}};
    for (const caseS& c : cases) {
        const metaTreePtrT child = tree.childAtPosition(c.m_position);
        EXPECT_EQ(isPointNode(child), c.m_point) << c.m_position;
        EXPECT_EQ(isPointNode(metaObjectC(child, 0)), c.m_point) << c.m_position;
        EXPECT_EQ(isPoint3dNode(child), c.m_point3d) << c.m_position;
        EXPECT_EQ(isPoint3dNode(metaObjectC(child, 0)), c.m_point3d) << c.m_position;
    }
    // A null handle and a view without node count as no point, so callers may ask without checking
    // first.
    EXPECT_FALSE(isPointNode(metaTreePtrT{0}));
    EXPECT_FALSE(isPoint3dNode(metaObjectC()));
}

// In the shifted case all three points lie 5 away from (2, 3). Points in one line, or two that
// coincide, fix no single circle and give 0.
TEST(mValueHelpers, circleCentreFromPointsFindsTheCircleOrLeavesTheCentre) {
    struct caseS {
        const char* m_label;
        vec2d m_a;
        vec2d m_b;
        vec2d m_c;
        int32_t m_found;
        vec2d m_centre;
    };
    const caseS cases[] = {
        {"unit circle", {1, 0}, {0, 1}, {-1, 0}, 1, {0, 0}},
        {"shifted", {7, 3}, {2, 8}, {-3, 3}, 1, {2, 3}},
        {"collinear", {0, 0}, {1, 1}, {3, 3}, 0, {9, 9}},
        {"two equal", {1, 0}, {1, 0}, {0, 1}, 0, {9, 9}},
        {"not finite", {1, 0}, {0, std::nan("")}, {-1, 0}, 0, {9, 9}},
    };
    for (const caseS& c : cases) {
        // The centre starts at (9, 9), which the failing cases also expect afterwards: on 0 the
        // output is left alone, so a NaN in the input does not reach it.
        vec2d centre(9.0, 9.0);
        EXPECT_EQ(circleCentreFromPoints(c.m_a, c.m_b, c.m_c, &centre), c.m_found) << c.m_label;
        EXPECT_TRUE(near(centre, c.m_centre)) << c.m_label;
    }
}

// The result depends on the order of the arguments: x to y is 90, y to x is 270. Length drops out:
// (2, 2) points at 45 degrees and (0, 5) at 90, which leaves 45.
TEST(mValueHelpers, angleBetween2dDegIsCounterClockwiseFromTheFirstToTheSecond) {
    struct caseS {
        const char* m_label;
        vec2d m_u;
        vec2d m_v;
        double m_degrees;
    };
    const caseS cases[] = {
        {"a quarter turn", {1, 0}, {0, 1}, 90.0},
        {"back again", {0, 1}, {1, 0}, 270.0},
        {"equal", {3, 4}, {3, 4}, 0.0},
        {"opposite", {1, 0}, {-2, 0}, 180.0},
        {"lengths do not count", {2, 2}, {0, 5}, 45.0},
        {"just below a full turn", {1, 0}, {1, -1e-12}, 360.0 - 1e-12 * 180.0 / 3.141592653589793},
    };
    for (const caseS& c : cases) {
        const double degrees = angleBetween2dDeg(c.m_u, c.m_v);
        EXPECT_NEAR(degrees, c.m_degrees, 1e-9) << c.m_label;
        // The range is half open. The last case turns by about -5.7e-11 degrees and must come out
        // just below 360; rounding it up to 360 itself would break the upper bound.
        EXPECT_GE(degrees, 0.0) << c.m_label;
        EXPECT_LT(degrees, 360.0) << c.m_label;
    }
}

// The point tolerance is passed by the caller: with 1e-8 a shift of 1e-9 in each coordinate is
// equal, one of 2e-8 is not. Parallelism has its own built-in tolerance, which already rejects a
// slope of 1e-4.
TEST(mValueHelpers, pointsAndDirectionsCompareByTheirTolerances) {
    EXPECT_TRUE(pointsEqual2d({1, 2}, {1 + 1e-9, 2 - 1e-9}, 1e-8));
    EXPECT_FALSE(pointsEqual2d({1, 2}, {1, 2 + 2e-8}, 1e-8));
    EXPECT_TRUE(isParallel2d({1, 0}, {-3, 0})) << "antiparallel counts";
    EXPECT_TRUE(isParallel2d({1, 1}, {2, 2}));
    EXPECT_FALSE(isParallel2d({1, 0}, {1, 1e-4}));
    EXPECT_FALSE(isParallel2d({0, 0}, {1, 0})) << "no length, no direction";
    vec2d point(3, -6);
    // Divides in place, so the point itself holds the result.
    dividePoint2d(point, 3);
    EXPECT_EQ(point, vec2d(1, -2));
    EXPECT_FALSE(isLineNode(0));
}

// A chain of new tokens is linked sibling after sibling and then appended whole; the links, the
// next sibling and the insertion after a sibling are the tree service's own.
TEST_F(mValueHelpersTest, chainsOfNewTokensAreLinkedThenAppended) {
    metaObjectC list = parsed("L()");
    const metaTreePtrT first = metaApi::newIntToken(1);
    const metaTreePtrT second = metaApi::newIntToken(2);
    // The new token comes first, then the sibling it follows: second is linked after first while
    // neither is in a tree yet.
    ASSERT_TRUE(linkSibling(second, first));
    // Only the first token is passed, and the linked second comes along with it.
    ASSERT_TRUE(appendChild(first, list.getNodeHandle()));
    EXPECT_EQ(rendered(list.getNodeHandle()), "L(1 2)") << "the chain appended as last children";
    EXPECT_EQ(nextSibling(first), second);
    EXPECT_EQ(nextSibling(second), 0U);
    // Inserting between linked siblings must keep the rest of the chain: 3 goes after 1 and the 2
    // now follows the 3.
    ASSERT_TRUE(insertAfterSibling(metaApi::newIntToken(3), first));
    EXPECT_EQ(rendered(list.getNodeHandle()), "L(1 3 2)");
}

// The number of blocks for a size above zero is size / 8 + 1, not the size rounded up: 9 gives 2,
// and 8 also gives 2 although one block would hold it. Size 0 has no block.
TEST_F(mValueHelpersTest, pointerBlockArraysGrowByBlocksOfEight) {
    struct caseS {
        const char* label;
        uint64_t size;
        uint64_t blocks;
    };
    const caseS cases[] = {{"nine", 9, 2}, {"eight", 8, 2}, {"one", 1, 1}, {"none", 0, 0}};
    for (const caseS& c : cases) {
        pageMemC<void*> array;
        resizePointerBlockArray(array, c.size);
        EXPECT_EQ(array.count(), c.size) << c.label;
        EXPECT_EQ(array.blockCount(), c.blocks) << c.label;
    }
}

TEST_F(mValueHelpersTest, theChecksumsReferenceIsItsMoref) {
    metaObjectC record = parsed("MOCRC(MOREF() CRCVALUE(1))");
    metaObjectCRCC checksum(record.getNodeHandle(), 0);
    // The handle is compared, not the content: the reference is the record's own MOREF child, here
    // empty and at position 0, and not a copy.
    EXPECT_EQ(getCrcReference(checksum).getNodeHandle(), record.childAtPosition(0));
}

} // namespace
