// Tests of the detection of circular and linear pattern layouts: layouts are generated from a
// description (frame, base point, instances, omitted instances, order, noise) and recovered, and
// the tolerant step arithmetic is checked on its own.

#include "model/features/featPatternGeomCircleC.h"
#include "model/features/featPatternGeomLinearC.h"
#include "model/features/m3dFeatGenC.h"
#include "model/features/patternStepApproximation.h"

#include "model/m3d/matrixC4x4.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;

using featPatternGeomDetectionTest = metaTreeTestC;

constexpr double kPi = 3.141592653589793;
// In degrees. A step of exactly this size is still accepted; nearMissesAreNoCircle tries 0.4 and
// 0.5.
constexpr double kMinimumStep = 0.5;

// Seventeen significant digits bring a double back unchanged from text, so the deviation in a
// layout is the noise asked for and not one of printing.
std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The identity, and a frame tilted about two axes with its origin away from the model's.
const mat4x4d kIdentityMatrix = mat4x4d::identity();
mat4x4d tiltedFrame() {
    const double a = 0.7;
    const double b = 0.4;
    mat4x4d frame = mat4x4d::identity();
    // x and y have length 1 and are perpendicular, so their cross product completes a right-handed
    // orthonormal frame. A frame that stretched or skewed would change the radii and spacings the
    // tests expect.
    const vec3d x(std::cos(a), std::sin(a), 0.0);
    const vec3d y(-std::sin(a) * std::cos(b), std::cos(a) * std::cos(b), std::sin(b));
    setMatrixRow(frame, 0, x);
    setMatrixRow(frame, 1, y);
    setMatrixRow(frame, 2, crossProduct(x, y));
    // Row 3 holds the origin, as in the other matrices of these tests.
    setMatrixRow(frame, 3, vec3d(5, -3, 2));
    return frame;
}

// A layout to generate: the base point and the instance points in the sketch's 2D frame; the
// points are written in order after a rotation by `rotate` places, each coordinate moved by
// a deterministic amount within ±noise.
struct layoutS {
    mat4x4d frame = kIdentityMatrix;
    vec2d base;
    std::vector<vec2d> instances;
    // Changes the order of the written points alone; the expected indices stay the same, as they
    // follow the position in the layout.
    size_t rotate = 0;
    double noise = 0.0;
    // Adds a rotation centre to the sketch, which the linear detection takes as a reason to
    // refuse.
    bool rotationCentre = false;
};

std::string layoutPatternText(const layoutS& layout) {
    std::vector<vec2d> points = layout.instances;
    // A layout with nothing but the base point has no instances, and the remainder below would
    // divide by zero.
    if (!points.empty()) {
        std::rotate(points.begin(),
                    points.begin() + static_cast<long>(layout.rotate % points.size()),
                    points.end());
    }
    std::string list;
    int32_t k = 0;
    for (vec2d p : points) {
        // Depends only on the position in the list, so each run gets the same deviations; x and y
        // move by opposite amounts.
        const double jitter = layout.noise * std::sin(12.9898 * ++k);
        p = p + vec2d(jitter, -jitter);
        list += "POINT(" + number(p.x) + " " + number(p.y) + ") ";
    }
    // The base point is written in model coordinates, the instances in the sketch's own 2D frame.
    // A detector has to bring the base back through MAT before the two can be compared, and the
    // tilted cases test exactly that.
    const vec3d base = transformPoint(vec3d(layout.base.x, layout.base.y, 0.0), layout.frame);
    std::string mat;
    for (const auto& row : layout.frame.m) {
        for (const double entry : row) {
            mat += number(entry) + " ";
        }
    }
    return "FEATPATTERN(NAME(\"PAT\") FPBASEFEAT(NAME(\"E\") POINT3D(" + number(base.x) + " " +
           number(base.y) + " " + number(base.z) + ")) FPSKETCH(MAT(" + mat + ") FPSKETCHPOINTS(" +
           list + ")" + (layout.rotationCentre ? " FPSKETCHROTCP(0 0)" : "") + "))";
}

// Instances 1 … count − 1 of a circle (index 0 is the base point), without the omitted ones.
layoutS circle(vec2d centre, double radius, double start, double step, int32_t count, int32_t sense,
               const std::set<int32_t>& omitted = {}) {
    // Angles and step are given in degrees; a sense of -1 runs clockwise.
    const auto at = [&](int32_t i) {
        const double angle = (start + sense * i * step) * kPi / 180.0;
        return centre + vec2d(std::cos(angle), std::sin(angle)) * radius;
    };
    layoutS layout;
    layout.base = at(0);
    for (int32_t i = 1; i < count; ++i) {
        // An omitted position is simply not written: a count of 8 without 2, 4 and 5 leaves the
        // instances 1, 3, 6 and 7.
        if (omitted.count(i) == 0) {
            layout.instances.push_back(at(i));
        }
    }
    return layout;
}

// A grid from the base point: direction 1 at the angle, direction 2 turned further by between.
layoutS grid(vec2d base, double angle, double between, double spacing1, double spacing2,
             int32_t count1, int32_t count2, const std::set<int32_t>& omitted = {}) {
    const double a = angle * kPi / 180.0;
    const double b = (angle + between) * kPi / 180.0;
    const vec2d d1(std::cos(a), std::sin(a));
    const vec2d d2(std::cos(b), std::sin(b));
    layoutS layout;
    layout.base = base;
    for (int32_t j = 0; j < count2; ++j) {
        for (int32_t i = 0; i < count1; ++i) {
            // Positions are numbered row by row along direction 1. With three to a row, index 5 is
            // i = 2, j = 1.
            const int32_t index = i + j * count1;
            // Index 0 is the base point, which is written with the base feature and must not
            // appear a second time among the instances.
            if (index != 0 && omitted.count(index) == 0) {
                layout.instances.push_back(base + d1 * (i * spacing1) + d2 * (j * spacing2));
            }
        }
    }
    return layout;
}

std::vector<int32_t> listed(const pageMemC<int32_t>& indices) {
    std::vector<int32_t> out;
    for (uint64_t i = 0; i < indices.count(); ++i) {
        out.push_back(indices.at(i));
    }
    return out;
}

// The expected index list of a complete layout: upTo(4) gives 0, 1, 2, 3.
std::vector<int32_t> upTo(int32_t n) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < n; ++i) {
        out.push_back(i);
    }
    return out;
}

// The expected count covers the gaps too: positions 0, 1, 3, 6 and 7 are five points but a count
// of 8, and the layout is then not complete. Three points at 0, 30 and 60 degrees are complete
// with a count of 3; an arc need not close.
TEST_F(featPatternGeomDetectionTest, circularLayoutsAreRecovered) {
    struct caseS {
        const char* label;
        layoutS layout;
        vec2d centre;
        double radius;
        double step;
        // 1 for counter-clockwise, 0 for clockwise; the sense with the larger step wins. The
        // points at 0, -100 and -200 lie at 260 and 160 when read counter-clockwise, which share a
        // step of 20 only, so the clockwise 100 is chosen.
        int32_t counterClockwise;
        std::vector<int32_t> indices;
        int32_t count;
        bool complete;
    };
    layoutS tilted = circle({3, -2}, 25, 45, 30, 12, -1);
    tilted.frame = tiltedFrame();
    layoutS shuffled = circle({0, 0}, 10, 0, 90, 4, 1);
    // Turns the written order 1, 2, 3 into 3, 1, 2; the detector must still list 0 to 3.
    shuffled.rotate = 2;
    const caseS cases[] = {
        {"a quarter step", circle({0, 0}, 10, 0, 90, 4, 1), {0, 0}, 10, 90, 1, upTo(4), 4, true},
        // A full circle runs both ways at one step: the sense is counter-clockwise on a tie.
        {"twelve in a tilted frame", tilted, {3, -2}, 25, 30, 1, upTo(12), 12, true},
        {"0, 30, 60", circle({0, 0}, 10, 0, 30, 3, 1), {0, 0}, 10, 30, 1, upTo(3), 3, true},
        {"0, -100, -200", circle({0, 0}, 10, 0, 100, 3, -1), {0, 0}, 10, 100, 0, upTo(3), 3, true},
        {"0, 100, 200", circle({0, 0}, 10, 0, 100, 3, 1), {0, 0}, 10, 100, 1, upTo(3), 3, true},
        {"shuffled", shuffled, {0, 0}, 10, 90, 1, upTo(4), 4, true},
        {"positions 0, 1, 3, 6, 7 of 8",
         circle({1, 1}, 10, 20, 45, 8, 1, {2, 4, 5}),
         {1, 1},
         10,
         45,
         1,
         {0, 1, 3, 6, 7},
         8,
         false},
    };
    for (const caseS& c : cases) {
        // Each layout is tried exactly and with deviations up to 1e-8, which must not change step,
        // sense or indices.
        for (const double noise : {0.0, 1e-8}) {
            layoutS layout = c.layout;
            layout.noise = noise;
            metaObjectC tree = parsed(layoutPatternText(layout));
            m3dFeatGenC pattern(tree.getNodeHandle(), 0);
            featPatternGeomCircleC detector(pattern, 1, kMinimumStep);
            detector.reset();
            const std::string label = std::string(c.label) + (noise > 0 ? ", noisy" : "");
            ASSERT_TRUE(detector.detect()) << label;
            // The tolerance must exceed the noise, since a deviation of the points passes on to
            // the centre and radius computed from them.
            const double exact = noise > 0 ? 1e-6 : 1e-9;
            EXPECT_NEAR(detector.centre().x, c.centre.x, exact) << label;
            EXPECT_NEAR(detector.centre().y, c.centre.y, exact) << label;
            EXPECT_NEAR(detector.radius(), c.radius, exact) << label;
            EXPECT_NEAR(detector.stepAngle(), c.step, 1e-6) << label;
            EXPECT_EQ(detector.counterClockwise(), c.counterClockwise) << label;
            pageMemC<int32_t> indices;
            ASSERT_TRUE(detector.getInstanceIndices(indices)) << label;
            EXPECT_EQ(listed(indices), c.indices) << label;
            EXPECT_EQ(detector.getInstanceCount(), c.count) << label;
            EXPECT_EQ(detector.isComplete(), c.complete) << label;
            // Both forms must agree: one works without the caller's list, the other gets the list
            // read above.
            EXPECT_EQ(detector.isComplete(&indices), c.complete) << label;
        }
    }
}

TEST_F(featPatternGeomDetectionTest, nearMissesAreNoCircle) {
    struct caseS {
        const char* label;
        layoutS layout;
        bool detected;
    };
    layoutS moved = circle({0, 0}, 10, 0, 90, 4, 1);
    // Instance 3 belongs at (0, -10) and is moved outwards by 2e-6. Deviations of 1e-8 are
    // accepted in the test above, so the limit lies between the two.
    moved.instances.back() = vec2d(0, -10.000002);
    const caseS cases[] = {
        {"one point moved radially by 2e-6", moved, false},
        {"two points", circle({0, 0}, 10, 0, 90, 2, 1), false},
        {"three in line", grid({0, 0}, 0, 90, 10, 10, 3, 1), false},
        {"a step of 0.4 degrees", circle({0, 0}, 100, 10, 0.4, 3, 1), false},
        {"a step of 0.5 degrees", circle({0, 0}, 100, 10, 0.5, 3, 1), true},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(layoutPatternText(c.layout));
        m3dFeatGenC pattern(tree.getNodeHandle(), 0);
        featPatternGeomCircleC detector(pattern, 1, kMinimumStep);
        detector.reset();
        EXPECT_EQ(detector.detect(), c.detected) << c.label;
        EXPECT_EQ(detector.detected(), c.detected ? 1 : 0) << c.label;
        // After a refusal the instance list must be refused as well, and not come back as an empty
        // success.
        pageMemC<int32_t> indices;
        EXPECT_EQ(detector.getInstanceIndices(indices), c.detected) << c.label;
    }
}

// A single row has count 1 and spacing 0 in the second direction, yet that direction is still
// given, perpendicular to the first. With positions 1 and 5 missing the spacing of 10 is still
// found, because position 4 stands in the middle column of the second row.
TEST_F(featPatternGeomDetectionTest, linearLayoutsAreRecovered) {
    struct caseS {
        const char* label;
        layoutS layout;
        double angle1;
        double angle2;
        double spacing1;
        double spacing2;
        int32_t count1;
        int32_t count2;
        std::vector<int32_t> indices;
        bool complete;
    };
    // Direction 1 lies at 30 degrees and direction 2 a further 90 on, hence the 120 expected
    // below. The tilted frame and the changed order come on top.
    layoutS tilted = grid({4, 1}, 30, 90, 10, 5, 3, 2);
    tilted.frame = tiltedFrame();
    tilted.rotate = 3;
    const caseS cases[] = {
        {"the 2 x 3 grid", grid({0, 0}, 0, 90, 10, 5, 3, 2), 0, 90, 10, 5, 3, 2, upTo(6), true},
        {"at 30 degrees in a tilted frame", tilted, 30, 120, 10, 5, 3, 2, upTo(6), true},
        {"a single row", grid({0, 0}, 0, 90, 10, 5, 3, 1), 0, 90, 10, 0, 3, 1, upTo(3), true},
        {"two missing",
         grid({0, 0}, 0, 90, 10, 5, 3, 2, {1, 5}),
         0,
         90,
         10,
         5,
         3,
         2,
         {0, 2, 3, 4},
         false},
    };
    for (const caseS& c : cases) {
        for (const double noise : {0.0, 1e-8}) {
            layoutS layout = c.layout;
            layout.noise = noise;
            metaObjectC tree = parsed(layoutPatternText(layout));
            m3dFeatGenC pattern(tree.getNodeHandle(), 0);
            featPatternGeomLinearC detector(pattern, 1);
            detector.reset();
            const std::string label = std::string(c.label) + (noise > 0 ? ", noisy" : "");
            ASSERT_TRUE(detector.detect()) << label;
            const double a1 = c.angle1 * kPi / 180.0;
            const double a2 = c.angle2 * kPi / 180.0;
            EXPECT_NEAR(detector.direction1().x, std::cos(a1), 1e-9) << label;
            EXPECT_NEAR(detector.direction1().y, std::sin(a1), 1e-9) << label;
            EXPECT_NEAR(detector.direction2().x, std::cos(a2), 1e-9) << label;
            EXPECT_NEAR(detector.direction2().y, std::sin(a2), 1e-9) << label;
            EXPECT_NEAR(detector.spacing1(), c.spacing1, 1e-6) << label;
            EXPECT_NEAR(detector.spacing2(), c.spacing2, 1e-6) << label;
            EXPECT_EQ(detector.count1(), c.count1) << label;
            EXPECT_EQ(detector.count2(), c.count2) << label;
            pageMemC<int32_t> indices;
            ASSERT_TRUE(detector.getInstanceIndices(indices)) << label;
            EXPECT_EQ(listed(indices), c.indices) << label;
            EXPECT_EQ(detector.isComplete(), c.complete) << label;
        }
    }
}

// A grid along the axes steps along them exactly: a rounding error in a direction (cos 90° in
// radians is 6e-17) would set every copy in NX a little off its row, and the copies no longer
// line up with each other.
TEST_F(featPatternGeomDetectionTest, gridsAlongTheAxesGetExactAxisDirections) {
    // Starting angles of 0, 90 and 180 degrees give directions along both axes and against them.
    const layoutS layouts[] = {grid({0, 0}, 0, 90, 10, 5, 3, 2), grid({0, 0}, 90, 90, 10, 5, 3, 2),
                               grid({0, 0}, 180, 90, 10, 5, 3, 2)};
    for (const layoutS& layout : layouts) {
        metaObjectC tree = parsed(layoutPatternText(layout));
        m3dFeatGenC pattern(tree.getNodeHandle(), 0);
        featPatternGeomLinearC detector(pattern, 1);
        detector.reset();
        ASSERT_TRUE(detector.detect());
        for (const vec2d& direction : {detector.direction1(), detector.direction2()}) {
            // Compared without tolerance: a product of exactly 0 means one component is exactly 0,
            // and the sum of 1 below then makes the other exactly 1 or -1.
            EXPECT_EQ(direction.x * direction.y, 0.0);
            EXPECT_EQ(std::fabs(direction.x) + std::fabs(direction.y), 1.0);
        }
    }
}

// Exposes the collected points, so that a detector can meet other points on a later detect.
class editableLinearC : public featPatternGeomLinearC {
public:
    using featPatternGeomLinearC::featPatternGeomLinearC;
    // Gives a reference to the detector's own list, so whatever is appended takes part in the next
    // detect.
    pageMemC<vec2d>& editablePoints() { return m_points; }
};

TEST_F(featPatternGeomDetectionTest, layoutsThatAreNoGridAreRefused) {
    // The points lie at 0, 10 and -10: evenly spaced, but the base point is in the middle of the
    // row and not at its start.
    layoutS behind = grid({0, 0}, 0, 90, 10, 5, 2, 1);
    behind.instances.push_back({-10, 0});
    layoutS centred = grid({0, 0}, 0, 90, 10, 5, 3, 2);
    // The points themselves form the same grid that is accepted elsewhere; the rotation centre is
    // the one difference.
    centred.rotationCentre = true;
    struct caseS {
        const char* label;
        layoutS layout;
        int32_t includesBasePoint;
    };
    const caseS cases[] = {
        {"a point behind the base", behind, 1},
        {"a rotation centre", centred, 1},
        {"no base point", grid({0, 0}, 0, 90, 10, 5, 3, 2), 0},
        {"only the base point", grid({0, 0}, 0, 90, 10, 5, 1, 1), 1},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(layoutPatternText(c.layout));
        m3dFeatGenC pattern(tree.getNodeHandle(), 0);
        featPatternGeomLinearC detector(pattern, c.includesBasePoint);
        detector.reset();
        EXPECT_FALSE(detector.detect()) << c.label;
        pageMemC<int32_t> indices;
        EXPECT_FALSE(detector.getInstanceIndices(indices)) << c.label;
        featPatternGeomCircleC circleDetector(pattern, c.includesBasePoint, kMinimumStep);
        // The circle is tried just where there are no instances; whether the other layouts form a
        // circle is left open.
        if (c.layout.instances.empty()) {
            EXPECT_FALSE(circleDetector.detect()) << c.label << ": no circle either";
        }
    }
    // A detection that fails after one that succeeded leaves nothing standing.
    metaObjectC tree = parsed(layoutPatternText(grid({0, 0}, 0, 90, 10, 5, 3, 2)));
    m3dFeatGenC pattern(tree.getNodeHandle(), 0);
    editableLinearC detector(pattern, 1);
    detector.reset();
    ASSERT_TRUE(detector.detect());
    // Puts a point behind the base, as in the first case of the table. The points already
    // collected are kept between two calls of detect, so the second call sees the old grid and the
    // new point together.
    detector.editablePoints().append(vec2d(-10, 0));
    EXPECT_FALSE(detector.detect());
    // The state must fall back to not detected; otherwise the indices of the first success could
    // still be read for points they no longer describe.
    EXPECT_EQ(detector.detected(), 0);
    pageMemC<int32_t> indices;
    EXPECT_FALSE(detector.getInstanceIndices(indices));
}

TEST_F(featPatternGeomDetectionTest, resetGivesTheDetectorsTheirStartingValues) {
    metaObjectC arc = parsed(layoutPatternText(circle({0, 0}, 10, 0, 100, 3, -1)));
    m3dFeatGenC arcPattern(arc.getNodeHandle(), 0);
    featPatternGeomCircleC circular(arcPattern, 1, kMinimumStep);
    ASSERT_TRUE(circular.detect());
    // Checked before the reset, because a sense that was 1 all along could not show that reset
    // restores it.
    ASSERT_EQ(circular.counterClockwise(), 0);
    circular.reset();
    EXPECT_EQ(circular.radius(), -1.0);
    EXPECT_EQ(circular.counterClockwise(), 1);
    EXPECT_EQ(circular.detected(), 0);
    EXPECT_EQ(circular.stepAngle(), 0.0);
    // The minimum step comes from the constructor and belongs to the caller, so reset leaves it in
    // place.
    EXPECT_EQ(circular.minimumStep(), kMinimumStep);

    // The spacings 5 and 7 both differ from the starting value 1, so the reset is visible in each.
    metaObjectC rows = parsed(layoutPatternText(grid({0, 0}, 0, 90, 5, 7, 3, 2)));
    m3dFeatGenC gridPattern(rows.getNodeHandle(), 0);
    featPatternGeomLinearC linear(gridPattern, 1);
    EXPECT_EQ(linear.direction1(), vec2d(0, 0));
    EXPECT_EQ(linear.direction2(), vec2d(0, 0));
    // Detects without a call of reset first: the constructor's values are enough to start from.
    ASSERT_TRUE(linear.detect());
    ASSERT_NEAR(linear.spacing1(), 5.0, 1e-9);
    linear.reset();
    EXPECT_EQ(linear.spacing1(), 1.0);
    EXPECT_EQ(linear.spacing2(), 1.0);
    EXPECT_EQ(linear.detected(), 0);
}

// The step is found by repeated remainders: for 260 and 160 they run 100, 60, 40, 20 and then 0,
// which gives 20. Zero, negative and tiny values such as 1e-9 contribute nothing, and a list with
// no others has the step 0.
TEST(patternSteps, theCommonStepIsTheLargestWholeDivisor) {
    struct caseS {
        std::vector<double> values;
        double step;
        double tolerance;
    };
    const caseS cases[] = {
        {{90, 180, 270}, 90, 1e-9},   {{100, 200}, 100, 1e-9}, {{260, 160}, 20, 1e-6},
        {{26.5, 13.25}, 13.25, 1e-9}, {{1e-9, 0, -5}, 0, 0},   {{0, 45, 90}, 45, 1e-9},
    };
    for (const caseS& c : cases) {
        EXPECT_NEAR(patternSteps::approximateCommonStep(c.values.data(),
                                                        static_cast<int32_t>(c.values.size())),
                    c.step, c.tolerance)
            << c.values.front();
    }
    // 10 and 10 times the root of 2 have no common divisor. The remainders shrink until the
    // tolerance ends the search, so the step is positive but meaningless, and callers must judge
    // it by the number of positions it implies.
    const double irrational[] = {10.0, 10.0 * std::sqrt(2.0)};
    const double step = patternSteps::approximateCommonStep(irrational, 2);
    EXPECT_GT(step, 0.0) << "terminates with some tiny step";
    EXPECT_GT(10.0 * std::sqrt(2.0) / step, 8.0) << "more positions than four per point";

    // With a zero on either side the other value is the divisor.
    EXPECT_EQ(patternSteps::approximateCommonDivisor(0, 7), 7);
    EXPECT_EQ(patternSteps::approximateCommonDivisor(7, 0), 7);
    EXPECT_NEAR(patternSteps::approximateCommonDivisor(30, 12), 6, 1e-9);
    // A plain remainder would be 9.9999998, almost a full step. It is taken as 0, since the value
    // is a multiple within tolerance; 25 against 10 still leaves 5.
    EXPECT_EQ(patternSteps::tolerantRemainder(30, 10.0000001), 0.0);
    EXPECT_NEAR(patternSteps::tolerantRemainder(25, 10), 5, 1e-9);
    // The same idea with a much finer deviation: just under 30 the remainder would be nearly 10
    // and is snapped to 0.
    EXPECT_EQ(patternSteps::snappedFmod(30 - 1e-12, 10), 0.0);
    EXPECT_NEAR(patternSteps::snappedFmod(25, 10), 5, 1e-12);
    // The line from (0, 0) along (1, 0) meets the line through (3, 7) along (0, 1) at (3, 0),
    // which is 3 away from the first point.
    EXPECT_NEAR(patternSteps::lineIntersectionDistance({0, 0}, {0, 1}, {1, 0}, {3, 7}), 3, 1e-12);
    // Parallel lines have no meeting point; (0, 0) stands in for it, and its distance from (1, 1)
    // is the root of 2. Callers have to rule out parallel directions themselves if that matters to
    // them.
    EXPECT_NEAR(patternSteps::lineIntersectionDistance({1, 1}, {1, 0}, {1, 0}, {3, 7}),
                std::sqrt(2.0), 1e-12)
        << "parallel lines meet at (0, 0)";
}

TEST_F(featPatternGeomDetectionTest, aGridWithoutCommonStepIsRefusedByItsPositionBound) {
    layoutS layout;
    // All points lie on one row, at 0, 10 and about 14.14. The common step is then so small that
    // the row would need far more positions than the points justify, and the layout is refused.
    layout.instances = {{10, 0}, {10 * std::sqrt(2.0), 0}};
    metaObjectC tree = parsed(layoutPatternText(layout));
    m3dFeatGenC pattern(tree.getNodeHandle(), 0);
    featPatternGeomLinearC detector(pattern, 1);
    detector.reset();
    EXPECT_FALSE(detector.detect());
}

} // namespace
