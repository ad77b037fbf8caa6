// Tests of the small geometry of the feature unit: sketch points placed in the model and the foot
// of a point on a 2D line with the distance to it.

#include "model/features/featureGeometry.h"

#include "model/m3d/matrixC4x4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(featureGeometryTest, aSketchPointLiesAtOriginPlusItsAxisSteps) {
    // X (0, 1, 0), Y (0, 0, 1), normal (1, 0, 0), origin (5, 6, 7).
    mat4x4d placement = mat4x4d::identity();
    setMatrixRow(placement, 0, {0, 1, 0});
    setMatrixRow(placement, 1, {0, 0, 1});
    setMatrixRow(placement, 2, {1, 0, 0});
    setMatrixRow(placement, 3, {5, 6, 7});
    EXPECT_EQ(transformPlanePoint2d(placement, {2, 3}), vec3d(5, 8, 10));
    EXPECT_EQ(transformPlanePoint2d(placement, {0, 0}), vec3d(5, 6, 7));
    EXPECT_EQ(transformPlanePoint2d(mat4x4d::identity(), {-1, 4}), vec3d(-1, 4, 0));
}

TEST(featureGeometryTest, theFootOfAPointOnALineAndItsDistance) {
    struct caseS {
        const char* label;
        vec2d p, a, b;
        vec2d foot;
        double distance;
    };
    const caseS cases[] = {
        {"above a horizontal line", {3, 4}, {0, 0}, {10, 0}, {3, 0}, 4},
        {"beyond the segment's end", {-5, 2}, {0, 0}, {10, 0}, {-5, 0}, 2},
        {"the line given backwards", {3, 4}, {10, 0}, {0, 0}, {3, 0}, 4},
        {"on the line", {2, 2}, {0, 0}, {1, 1}, {2, 2}, 0},
        {"an oblique line", {0, 2}, {0, 0}, {3, 3}, {1, 1}, std::sqrt(2.0)},
        {"a line of one point", {3, 4}, {0, 0}, {0, 0}, {0, 0}, 5},
    };
    for (const caseS& c : cases) {
        const vec2d foot = projectPointOnLine2d(c.p, c.a, c.b);
        EXPECT_NEAR(foot.x, c.foot.x, 1e-12) << c.label;
        EXPECT_NEAR(foot.y, c.foot.y, 1e-12) << c.label;
        EXPECT_NEAR(distancePointToLine2d(c.p, c.a, c.b), c.distance, 1e-12) << c.label;
    }
}

} // namespace
