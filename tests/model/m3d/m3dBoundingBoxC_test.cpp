// Tests of the bounding box: scaling multiplies its corners (and creates the corner list), a
// transform bounds the mapped content (all eight corners mapped, then sorted) and creates nothing.

#include "model/m3d/m3dBoundingBoxC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using m3dTestSupport::expectNear;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

// The rotation by the angle about z, in the row-vector convention.
matrixC4x4<double> rotationAboutZ(double degrees) {
    const double radians = degrees * 3.141592653589793 / 180.0;
    matrixC4x4<double> rotation = matrixC4x4<double>::identity();
    rotation.m[0][0] = std::cos(radians);
    rotation.m[0][1] = std::sin(radians);
    rotation.m[1][0] = -std::sin(radians);
    rotation.m[1][1] = std::cos(radians);
    return rotation;
}

vec3d corner(m3dBoundingBoxC& box, int32_t index) {
    return box.getPoints().at(index).getPoint();
}

using m3dBoundingBoxCTest = metaTreeTestC;

TEST_F(m3dBoundingBoxCTest, aTransformBoundsTheMappedBox) {
    struct caseS {
        const char* label;
        matrixC4x4<double> matrix;
        vec3d low;
        vec3d high;
    };
    const double h = std::sqrt(0.5);
    matrixC4x4<double> shifted = matrixC4x4<double>::identity();
    shifted.m[3][0] = 5.0;
    shifted.m[3][2] = -1.0;
    const caseS cases[] = {
        {"90 degrees about z", rotationAboutZ(90.0), {-2.0, 0.0, 0.0}, {0.0, 1.0, 3.0}},
        // The images of the two stored corners alone span x from 0 to -h, which would cut off
        // the rotated corner (1, 0, z) at x = h.
        {"45 degrees about z", rotationAboutZ(45.0), {-2.0 * h, 0.0, 0.0}, {h, 3.0 * h, 3.0}},
        {"translation", shifted, {5.0, 0.0, -1.0}, {6.0, 2.0, 2.0}},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed("BBOX3D(POINTS3D(POINT3D(0 0 0) POINT3D(1 2 3)))");
        m3dBoundingBoxC box(tree.getNodeHandle(), 0);
        EXPECT_EQ(box.transform(c.matrix), 1) << c.label;
        expectNear(corner(box, 0), c.low, std::string(c.label) + ": minimum");
        expectNear(corner(box, 1), c.high, std::string(c.label) + ": maximum");
    }
}

TEST_F(m3dBoundingBoxCTest, malformedCornersReadAsTheOriginAndMissingOnesAreNotWritten) {
    metaObjectC tree = parsed("BBOX3D(POINTS3D(POINT3D(1 2)))");
    m3dBoundingBoxC box(tree.getNodeHandle(), 0);
    matrixC4x4<double> shift = matrixC4x4<double>::identity();
    shift.m[3][1] = 4.0;
    EXPECT_EQ(box.transform(shift), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "BBOX3D(POINTS3D(POINT3D(0.0 4.0 0.0)))");
}

TEST_F(m3dBoundingBoxCTest, scaleMultipliesTheCornersAndCreatesTheList) {
    metaObjectC tree = parsed("BBOX3D(POINTS3D(POINT3D(-1 0 2) X(5) POINT3D(1 2 3)))");
    m3dBoundingBoxC box(tree.getNodeHandle(), 0);
    EXPECT_EQ(box.scale(2.0), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "BBOX3D(POINTS3D(POINT3D(-2.0 0.0 4.0) X(5) POINT3D(2.0 4.0 6.0)))")
        << "only the POINT3D children";

    metaObjectC bare = parsed("BBOX3D()");
    m3dBoundingBoxC empty(bare.getNodeHandle(), 0);
    EXPECT_FALSE(empty.hasPoints());
    EXPECT_EQ(empty.transform(rotationAboutZ(90.0)), 1);
    EXPECT_EQ(rendered(bare.getNodeHandle()), "BBOX3D()") << "a transform creates nothing";
    EXPECT_EQ(empty.scale(2.0), 1);
    EXPECT_TRUE(empty.hasPoints()) << "a scale creates the corner list";
}

} // namespace
