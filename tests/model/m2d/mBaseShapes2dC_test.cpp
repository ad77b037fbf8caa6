// Tests of the shape list and the operations on a container of shapes: scaling (a factor of 0
// changes nothing), moving and boxing every shape through its class, skipping children that
// have none.

#include "model/m2d/mBaseShapes2dC.h"

#include "m2dTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace m2dTestSupport;

using mBaseShapes2dCTest = metaTreeTestC;

const char* const kShapes = "SHAPES(LINE(POINT(0 0) POINT(1 2)) FOO(POINT(1 1)) "
                            "CIRCLE(POINT(2 3) RAD(1)))";

TEST_F(mBaseShapes2dCTest, scaleByZeroIsANoOpAndByTwoDoublesEveryShape) {
    metaObjectC tree = parsed(kShapes);
    const std::string before = rendered(tree.getNodeHandle());
    scaleShapes2d(tree, 0.0);
    EXPECT_EQ(rendered(tree.getNodeHandle()), before);
    scaleShapes2d(tree, 2.0);
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "SHAPES(LINE(POINT(0.0 0.0) POINT(2.0 4.0)) FOO(POINT(1 1)) "
              "CIRCLE(POINT(4.0 6.0) RAD(2.0)))");
}

TEST_F(mBaseShapes2dCTest, transformMovesRegisteredShapesAndSkipsTheRest) {
    metaObjectC tree = parsed(kShapes);
    transformShapes2d(tree, translation3(10.0, 20.0));
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "SHAPES(LINE(POINT(10.0 20.0) POINT(11.0 22.0)) FOO(POINT(1 1)) "
              "CIRCLE(POINT(12.0 23.0) RAD(1)))");
}

TEST_F(mBaseShapes2dCTest, theBoxCoversEveryShapeThatGivesOne) {
    struct caseS {
        const char* m_text;
        int32_t m_result;
        vec2d m_min;
        vec2d m_max;
    };
    // clang-format off
    const caseS cases[] = {
        {kShapes,                                  1, {0, 0},          {3, 4}},
        {"SHAPES(FOO(POINT(1 1)) POINT(5 5) 7)",   0, {1e10, 1e10},    {-1e10, -1e10}},
        {"SHAPES()",                               0, {1e10, 1e10},    {-1e10, -1e10}},
        {"SHAPES(SPOINT(POINT(-4 9)) TEXT())",     1, {-4, 9},         {-4, 9}},
    };
    // clang-format on
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.m_text);
        vec2d min;
        vec2d max;
        EXPECT_EQ(getBoundingBoxShapes2d(tree, &min, &max), c.m_result) << c.m_text;
        EXPECT_EQ(min, c.m_min) << c.m_text;
        EXPECT_EQ(max, c.m_max) << c.m_text;
    }
}

TEST_F(mBaseShapes2dCTest, getShapeAtViewsAnyChildAndFlagsTheEnd) {
    metaObjectC tree = parsed(kShapes);
    mBaseShapes2dC shapes(tree.getNodeHandle(), 0);
    int32_t found = -1;
    mBaseShape2dC line = shapes.getShapeAt(0, &found);
    EXPECT_EQ(found, 1);
    EXPECT_DOUBLE_EQ(line.getLength(), std::sqrt(5.0));
    EXPECT_FALSE(line.owns());
    EXPECT_EQ(shapes.getShapeAt(1, &found).typeName(), text("FOO"));
    EXPECT_EQ(shapes.getShapeAt(3, &found).hasNode(), 0);
    EXPECT_EQ(found, 0);
}

} // namespace
