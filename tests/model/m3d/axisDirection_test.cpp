// Tests of the axis classification against a reference frame and of the angle about an axis.

#include "model/m3d/axisDirection.h"

#include <gtest/gtest.h>

namespace {

// Sense and length do not matter: z times 5 and z times -2 are both parallel. An oblique or zero
// direction returns false and leaves the kind as it was, which is what the start value 7 shows.
TEST(axisDirection, classifiesAxesAgainstTheReferencesThirdAxis) {
    struct caseS {
        const char* label;
        vec3d pointB;
        bool classified;
        int32_t kind; // the kind afterwards; the record starts with kind 7
    };
    // clang-format off
    const caseS cases[] = {
        {"along z",         {0.0, 0.0, 5.0},  true,  featureAxisS::kParallel},
        {"against z",       {0.0, 0.0, -2.0}, true,  featureAxisS::kParallel},
        {"along x",         {3.0, 0.0, 0.0},  true,  featureAxisS::kPerpendicular},
        {"oblique",         {1.0, 0.0, 1.0},  false, 7},
        {"no direction",    {0.0, 0.0, 0.0},  false, 7},
    };
    // clang-format on
    const matrixC4x4<double> reference = matrixC4x4<double>::identity();
    for (const caseS& c : cases) {
        featureAxisS record;
        record.pointB = c.pointB;
        record.kind = 7;
        EXPECT_EQ(classifyAxisDirection(record, reference), c.classified) << c.label;
        EXPECT_EQ(record.kind, c.kind) << c.label;
    }
}

TEST(axisDirection, theReferenceAxisIsTakenAsStored) {
    matrixC4x4<double> reference = matrixC4x4<double>::identity();
    reference.m[2][2] = 0.5; // a short third row: the cosine reads 0.5, not parallel
    featureAxisS record;
    // The direction is pointB minus pointA, (0, 0, 3), which would be parallel to a third row of
    // full length.
    record.pointA = {1.0, 1.0, 1.0};
    record.pointB = {1.0, 1.0, 4.0};
    EXPECT_FALSE(classifyAxisDirection(record, reference));
    // A fresh record starts as not classified, and a refusal keeps it so.
    EXPECT_EQ(record.kind, featureAxisS::kNotClassified);
}

// The part of the direction along the axis is dropped: (-4, 0, 7) counts as (-4, 0, 0), half a
// turn from x. A direction on the axis has nothing left to measure and gives 0. Angles run from 0
// upwards, so -y reads 270, not -90.
TEST(axisDirection, angleAboutAxisTurnsTheReferenceRightHanded) {
    struct caseS {
        vec3d direction;
        double degrees;
    };
    // clang-format off
    const caseS cases[] = {
        {{0.0, 1.0, 0.0},  90.0},
        {{0.0, -1.0, 0.0}, 270.0},
        {{1.0, 0.0, 0.0},  0.0},
        {{0.0, 0.0, 1.0},  0.0},
        {{-4.0, 0.0, 7.0}, 180.0},
    };
    // clang-format on
    for (const caseS& c : cases) {
        // Set up inside the loop because the call rewrites both vectors.
        vec3d axis(0.0, 0.0, 3.0);
        vec3d reference(2.0, 0.0, 0.0);
        const vec3d direction = c.direction;
        EXPECT_NEAR(angleAboutAxis(axis, reference, direction), c.degrees, 1e-12)
            << c.direction.x << " " << c.direction.y << " " << c.direction.z;
        EXPECT_EQ(axis, vec3d(0.0, 0.0, 1.0)) << "the axis is normalised in place";
        EXPECT_EQ(reference, vec3d(1.0, 0.0, 0.0)) << "and so is the reference";
        EXPECT_EQ(direction, c.direction);
    }
}

} // namespace
