// Tests of the profile queries of sketches: whether the profile is one circle (a circle, or two
// arcs about one centre), the box of the loops and the centre line in model space.

#include "model/features/m3dSketchBaseC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dSketchBaseCProfileTest = metaTreeTestC;

TEST_F(m3dSketchBaseCProfileTest, aProfileIsCircularForOneCircleOrTwoArcsAboutOneCentre) {
    struct caseS {
        const char* label;
        const char* text;
        int32_t circular;
        // For a profile that is not circular, the expected centre (9, 9) and radius 9 are the
        // values preset before the call, so these rows also check that the outputs stay unwritten.
        vec2d center;
        double radius;
    };
    // clang-format off
    const caseS cases[] = {
        {"one circle",            "SKETCH(LOOP(CIRCLE(POINT(1 2) RAD(3))))", 1, {1, 2}, 3},
        {"two halves",            "SKETCH(LOOP(ARC(POINT(4 2) POINT(1 5) POINT(-2 2)) "
                                  "ARC(POINT(-2 2) POINT(1 -1) POINT(4 2))))", 1, {1, 2}, 3},
        {"centres 5e-7 apart",    "SKETCH(LOOP(ARC(POINT(1 0) POINT(0 1) POINT(-1 0)) "
                                  "ARC(POINT(-0.9999995 0) POINT(0.0000005 -1) POINT(1.0000005 0))))",
                                  1, {0, 0}, 1},
        {"centres 2e-6 apart",    "SKETCH(LOOP(ARC(POINT(1 0) POINT(0 1) POINT(-1 0)) "
                                  "ARC(POINT(-0.999998 0) POINT(0.000002 -1) POINT(1.000002 0))))",
                                  0, {9, 9}, 9},
        {"two loops",             "SKETCH(LOOP(CIRCLE(POINT(0 0) RAD(1))) LOOP(CIRCLE(POINT(5 0) RAD(1))))",
                                  0, {9, 9}, 9},
        {"one arc",               "SKETCH(LOOP(ARC(POINT(1 0) POINT(0 1) POINT(-1 0))))", 0, {9, 9}, 9},
        {"arc and line",          "SKETCH(LOOP(ARC(POINT(1 0) POINT(0 1) POINT(-1 0)) "
                                  "LINE(POINT(-1 0) POINT(1 0))))", 0, {9, 9}, 9},
        {"circle and line",       "SKETCH(LOOP(CIRCLE(POINT(0 0) RAD(1)) LINE(POINT(0 0) POINT(1 0))))",
                                  0, {9, 9}, 9},
        {"no loop",               "SKETCH(CIRCLE(POINT(0 0) RAD(1)))", 0, {9, 9}, 9},
    };
    // clang-format on
    for (const caseS& c : cases) {
        // The two rows with slightly shifted arcs bracket the tolerance on the centres: 5e-7 apart
        // still counts as one circle, 2e-6 does not. In the accepted row the centre reported is
        // (0, 0), that of the first arc, and not a mean, which would lie 2.5e-7 away and fail the
        // 1e-12 check below. In the row "no loop" the circle hangs directly under SKETCH and is
        // not found.
        metaObjectC tree = parsed(c.text);
        m3dSketchBaseC sketch(tree.getNodeHandle(), 0);
        vec2d center(9, 9);
        double radius = 9;
        EXPECT_EQ(sketch.isCircularProfile(&center, &radius), c.circular) << c.label;
        EXPECT_NEAR(center.x, c.center.x, 1e-12) << c.label;
        EXPECT_NEAR(center.y, c.center.y, 1e-12) << c.label;
        EXPECT_NEAR(radius, c.radius, 1e-12) << c.label;
        // Both outputs may be omitted, and the verdict must not depend on them.
        EXPECT_EQ(sketch.isCircularProfile(), c.circular) << c.label << ", without outputs";
    }
}

TEST_F(m3dSketchBaseCProfileTest, theLoopsBoxSpansEveryLoopAndIsLeftAloneWithoutLoops) {
    metaObjectC none = parsed("SKETCH(SKETCHSHAPECOL(LINE(POINT(0 0) POINT(1 1))))");
    // Preset to values that the box of the line below, (0, 0) to (1, 1), could not give.
    vec2d min(7, 7);
    vec2d max(8, 8);
    // A SKETCHSHAPECOL is not a loop, so its line gives no box: the result is 0 and both corners
    // keep their values.
    EXPECT_EQ(m3dSketchBaseC(none.getNodeHandle(), 0).getLoopsBoundingBox(&min, &max), 0);
    EXPECT_EQ(min, vec2d(7, 7));
    EXPECT_EQ(max, vec2d(8, 8));

    metaObjectC empty = parsed("SKETCH(LOOP())");
    // One empty loop is enough for a result of 1, yet nothing narrows the box. The corners come
    // out inverted, min at 1e10 and max at -1e10, so a result of 1 alone does not promise a usable
    // box.
    EXPECT_EQ(m3dSketchBaseC(empty.getNodeHandle(), 0).getLoopsBoundingBox(&min, &max), 1);
    EXPECT_EQ(min, vec2d(1e10, 1e10));
    EXPECT_EQ(max, vec2d(-1e10, -1e10));

    // The first loop covers (0, 0) to (4, 1) and the circle about (5, 5) with radius 2 covers (3,
    // 3) to (7, 7); the empty loop between them adds nothing. Together they give (0, 0) to (7, 7).
    // Had the centre line counted, min.x would be -9.
    metaObjectC two =
        parsed("SKETCH(LOOP(LINE(POINT(0 0) POINT(4 1)) LINE(POINT(4 1) POINT(0 0))) "
               "LOOP() LOOP(CIRCLE(POINT(5 5) RAD(2))) CENTER(POINT(-9 0) POINT(-9 1)))");
    EXPECT_EQ(m3dSketchBaseC(two.getNodeHandle(), 0).getLoopsBoundingBox(&min, &max), 1);
    EXPECT_EQ(min, vec2d(0, 0));
    EXPECT_EQ(max, vec2d(7, 7)) << "the centre line is no part of the profile";
}

TEST_F(m3dSketchBaseCProfileTest, theCentreLineAxisIsMappedThroughThePlacement) {
    struct caseS {
        const char* label;
        const char* text;
        vec3d start, end;
    };
    // The first row has no MAT, so the points keep their coordinates and get z = 0. In the second,
    // the drawing's y axis points along model z and the origin is (0, 5, 0), so (0, 3) becomes 3 *
    // (0, 0, 1) + (0, 5, 0) = (0, 5, 3).
    const caseS cases[] = {
        {"identity", "SKETCH(CENTER(POINT(1 2) POINT(3 4)))", {1, 2, 0}, {3, 4, 0}},
        {"upright on x",
         "SKETCH(MAT(1 0 0 0 0 0 1 0 0 -1 0 0 0 5 0 1) CENTER(POINT(0 0) POINT(0 3)))",
         {0, 5, 0},
         {0, 5, 3}},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.text);
        vec3d start;
        vec3d end;
        EXPECT_EQ(m3dSketchBaseC(tree.getNodeHandle(), 0).getCenterLineAxis3d(&start, &end), 1)
            << c.label;
        EXPECT_EQ(start, c.start) << c.label;
        EXPECT_EQ(end, c.end) << c.label;
    }

    // Without a CENTER the result is 0 and both outputs are kept. The rendered text shows that the
    // query adds neither a CENTER nor a MAT.
    metaObjectC noAxis = parsed("SKETCH(LOOP())");
    vec3d start(1, 1, 1);
    vec3d end(2, 2, 2);
    EXPECT_EQ(m3dSketchBaseC(noAxis.getNodeHandle(), 0).getCenterLineAxis3d(&start, &end), 0);
    EXPECT_EQ(start, vec3d(1, 1, 1));
    EXPECT_EQ(end, vec3d(2, 2, 2));
    EXPECT_EQ(rendered(noAxis.getNodeHandle()), "SKETCH(LOOP())");
}

} // namespace
