// Tests of the geometry values: points transformed as row vectors (translation in the last row,
// last column ignored), the fill and zero constructors, and the 2D vector arithmetic.

#include "model/meta/geometryValues.h"

#include <gtest/gtest.h>

namespace {

TEST(geometryValues, transformsA2dPointAsARowVector) {
    mat3x3d shift;
    shift.m[0][0] = 1.0;
    shift.m[1][1] = 1.0;
    shift.m[2][0] = 5.0;
    shift.m[2][1] = 6.0;
    shift.m[2][2] = 1.0;
    EXPECT_EQ(transformPoint(vec2d(1.0, 2.0), shift), vec2d(6.0, 8.0));

    // A column vector convention would read the translation from the last column instead.
    mat3x3d turn; // 90 degrees: x -> y, y -> -x, as a row vector times the matrix
    turn.m[0][1] = 1.0;
    turn.m[1][0] = -1.0;
    turn.m[2][2] = 1.0;
    EXPECT_EQ(transformPoint(vec2d(1.0, 2.0), turn), vec2d(-2.0, 1.0));
}

TEST(geometryValues, transformsA3dPointWithTheTranslationInTheLastRow) {
    mat4x4d move;
    for (int32_t i = 0; i < 4; ++i) {
        move.m[i][i] = 1.0;
    }
    move.m[3][0] = 10.0;
    move.m[3][1] = 20.0;
    move.m[3][2] = 30.0;
    EXPECT_EQ(transformPoint(vec3d(1.0, 2.0, 3.0), move), vec3d(11.0, 22.0, 33.0));

    // The last column takes no part: no perspective division.
    move.m[0][3] = 7.0;
    move.m[3][3] = 4.0;
    EXPECT_EQ(transformPoint(vec3d(1.0, 2.0, 3.0), move), vec3d(11.0, 22.0, 33.0));
}

TEST(geometryValues, scalarConstructorsFillEveryEntry) {
    const mat4x4d twos(2.0);
    for (const auto& row : twos.m) {
        for (double entry : row) {
            EXPECT_EQ(entry, 2.0);
        }
    }
    const mat2x2d zeros;
    EXPECT_EQ(zeros, mat2x2d(0.0));
    EXPECT_EQ(vec3d(1.5), vec3d(1.5, 1.5, 1.5));
    EXPECT_EQ(vec2d(), vec2d(0.0, 0.0));
}

TEST(geometryValues, vectorArithmetic) {
    const vec2d a(1.0, 2.0);
    const vec2d b(0.5, -3.0);
    EXPECT_EQ(a + b, vec2d(1.5, -1.0));
    EXPECT_EQ(a - b, vec2d(0.5, 5.0));
    EXPECT_EQ(a * 3.0, vec2d(3.0, 6.0));
    vec2d scaled = a;
    scaled *= -2.0;
    EXPECT_EQ(scaled, vec2d(-2.0, -4.0));
    EXPECT_EQ(vec3d(4.0, 5.0, 6.0) - vec3d(1.0, 1.0, 1.0), vec3d(3.0, 4.0, 5.0));
}

} // namespace
