// Tests of the shape list and the operations on a container of shapes: scaling (a factor of 0
// changes nothing), moving and boxing every shape through its class, skipping children that
// have none, and converting or copying the children by mode and keyword list in their order.

#include "model/m2d/mBaseShapes2dC.h"

#include "model/meta/pageMemC.h"

#include "kivoCoreTestAccess.h"
#include "m2dTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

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

mShapeKeywordListT keywordsOf(const std::vector<const char*>& keywords) {
    mShapeKeywordListT list;
    for (const char* keyword : keywords) {
        list.append(text(keyword));
    }
    return list;
}

const std::vector<const char*> kBuilderKeywords = {"SHAPEATTR", "LINE", "ARC",       "CIRCLE",
                                                   "ELLIPSE",   "TEXT", "M2DHATCHES"};

TEST_F(mBaseShapes2dCTest, convertShapes2dConvertsOrCopiesByModeAndKeyword) {
    const char* const source =
        "ITEMS(SHAPEATTR(SHAPETYP(2)) LINE(POINT(0 0) POINT(1 0) HATCHIDX(3)) "
        "SPOINT(POINT(5 5)) TEXT(TEXT(\"A\")) FOO(POINT(1 1) POINT(2 2)) 7)";
    const std::string copies = "SHAPEATTR(SHAPETYP(2)) LINE(POINT(0 0) POINT(1 0) HATCHIDX(3)) "
                               "SPOINT(POINT(5 5)) TEXT(TEXT(\"A\")) FOO(POINT(1 1) POINT(2 2)) 7";
    const std::string converted = "LINE(POINT(0.0 0.0) POINT(1.0 0.0))";
    struct caseS {
        const char* m_label;
        int32_t m_mode;
        std::vector<const char*> m_keywords;
        std::string m_added;
        int32_t m_count;
    };
    const std::vector<caseS> cases = {
        {"mode 1, the builder's list", 1, kBuilderKeywords,
         "SHAPEATTR(SHAPETYP(2)) LINE(POINT(0 0) POINT(1 0) HATCHIDX(3)) TEXT(TEXT(\"A\"))", 0},
        {"mode 0, LINE listed",
         0,
         {"LINE"},
         "SHAPEATTR(SHAPETYP(2)) " + converted +
             " SPOINT(POINT(5 5)) TEXT(TEXT(\"A\")) FOO(POINT(1 1) POINT(2 2)) 7",
         1},
        {"mode 2", 2, kBuilderKeywords, copies, 0},
        {"mode -1", -1, {"LINE"}, copies, 0},
        {"mode 0, empty list", 0, {}, copies, 0},
        {"mode 1, empty list", 1, {}, converted, 1},
        {"mode 0, the empty keyword listed", 0, {""}, copies.substr(0, copies.size() - 2), 0},
    };
    for (const caseS& c : cases) {
        metaObjectC items = parsed(source);
        const std::string before = rendered(items.getNodeHandle());
        metaObjectC target = parsed("T(OLD(1))");
        EXPECT_EQ(convertShapes2d(items, c.m_mode, keywordsOf(c.m_keywords), 0.01, 1e-5, target),
                  c.m_count)
            << c.m_label;
        EXPECT_EQ(rendered(target.getNodeHandle()), "T(OLD(1) " + c.m_added + ")") << c.m_label;
        EXPECT_EQ(rendered(items.getNodeHandle()), before) << c.m_label << ": the source stays";
    }
}

TEST_F(mBaseShapes2dCTest, convertShapes2dOfNothingChangesNothing) {
    metaObjectC empty = parsed("ITEMS()");
    metaObjectC target = parsed("T(OLD(1))");
    EXPECT_EQ(convertShapes2d(empty, 1, keywordsOf(kBuilderKeywords), 0.01, 1e-5, target), 0);
    EXPECT_EQ(rendered(target.getNodeHandle()), "T(OLD(1))");

    metaObjectC items = parsed("ITEMS(LINE(POINT(0 0) POINT(1 0)))");
    metaObjectC none;
    EXPECT_EQ(convertShapes2d(items, 1, keywordsOf({}), 0.01, 1e-5, none), 0);
}

// A tolerance that no fit can meet (0, below 0, not a number) would turn every sample of a curve
// into a piece of its own (a half ellipse into 200,000 lines): it is refused with an error line,
// and neither the target nor the source changes.
TEST_F(mBaseShapes2dCTest, convertShapes2dRefusesAToleranceThatIsNotAboveZero) {
    const double refused[] = {0.0, -1e-5, -0.0, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()};
    for (const double tolerance : refused) {
        metaObjectC items =
            parsed("ITEMS(ELLIPSEARC(POINT(0 0) RAD1(1000) RAD2(1) ANGLE(0) ANGLE1(0) ANGLE2(180)) "
                   "LINE(POINT(0 0) POINT(1 0)))");
        metaObjectC target = parsed("T(OLD(1))");
        const std::string source = rendered(items.getNodeHandle());
        const kivoCoreTestAccess::logLevelGuardC level("quentar.codetrack", 40000);
        const kivoCoreTestAccess::logCaptureC log;
        EXPECT_EQ(convertShapes2d(items, 1, keywordsOf(kBuilderKeywords), 0.01, tolerance, target),
                  0)
            << tolerance;
        EXPECT_EQ(rendered(target.getNodeHandle()), "T(OLD(1))") << tolerance;
        EXPECT_EQ(rendered(items.getNodeHandle()), source) << tolerance;
        ASSERT_EQ(log.texts().size(), 1U) << tolerance;
        EXPECT_NE(log.texts()[0].find("tolerance"), std::string::npos) << log.texts()[0];
    }
}

TEST_F(mBaseShapes2dCTest, convertShapes2dIntoItsOwnSourceWalksOnlyTheChildrenItHad) {
    metaObjectC items = parsed("ITEMS(LINE(POINT(0 0) POINT(1 0) HATCHIDX(3)) SPOINT(POINT(5 5)))");
    EXPECT_EQ(convertShapes2d(items, 0, keywordsOf({"LINE"}), 0.01, 1e-5, items), 1);
    EXPECT_EQ(rendered(items.getNodeHandle()),
              "ITEMS(LINE(POINT(0 0) POINT(1 0) HATCHIDX(3)) SPOINT(POINT(5 5)) "
              "LINE(POINT(0.0 0.0) POINT(1.0 0.0)) SPOINT(POINT(5 5)))");
}

// The distance from the point to the line segment, or to the circle of an arc or a circle.
double distanceToPiece(const writtenShapeS& piece, const vec2d& point) {
    if (piece.m_tag == "LINE") {
        const vec2d a = piece.m_points[0];
        const vec2d d = piece.m_points[1] - a;
        const double length2 = d.x * d.x + d.y * d.y;
        double t = length2 > 0.0 ? ((point.x - a.x) * d.x + (point.y - a.y) * d.y) / length2 : 0.0;
        t = std::fmax(0.0, std::fmin(1.0, t));
        const vec2d foot = a + d * t;
        return std::hypot(point.x - foot.x, point.y - foot.y);
    }
    vec2d centre = piece.m_points[0];
    double radius = piece.m_radius;
    if (piece.m_tag == "ARC") {
        EXPECT_EQ(circleCentreFromPoints(piece.m_points[0], piece.m_points[1], piece.m_points[2],
                                         &centre),
                  1);
        radius = std::hypot(piece.m_points[0].x - centre.x, piece.m_points[0].y - centre.y);
    }
    return std::fabs(std::hypot(point.x - centre.x, point.y - centre.y) - radius);
}

// How far a sample may lie from the pieces fitted with the tolerance 1e-5: the tolerance itself
// (and a rounding), since every piece is checked against the curve and split where it strays.
constexpr double kSampleDeviation = 1e-5 + 1e-12;

// The pieces run from the shape's first sample to its last, each starting where the one before
// ended, and every sample lies near one of them.
void expectPiecesFollowTheSamples(const char* shapeText, const std::vector<writtenShapeS>& pieces) {
    metaObjectC shape = parsed(shapeText);
    mPointList2dT samples;
    ASSERT_GT(mBaseShape2dC(shape.getNodeHandle(), 0).appendPoints(samples, 0.01), 4);
    ASSERT_FALSE(pieces.empty());
    for (const writtenShapeS& piece : pieces) {
        EXPECT_TRUE(piece.m_tag == "LINE" || piece.m_tag == "ARC") << piece.m_tag;
    }
    EXPECT_TRUE(near(pieces.front().m_points.front(), samples.at(0), 1e-12));
    EXPECT_TRUE(near(pieces.back().m_points.back(), samples.at(samples.count() - 1), 1e-12));
    for (size_t i = 1; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].m_points.front(), pieces[i - 1].m_points.back()) << "piece " << i;
    }
    for (uint64_t i = 0; i < samples.count(); ++i) {
        double nearest = 1e10;
        for (const writtenShapeS& piece : pieces) {
            nearest = std::fmin(nearest, distanceToPiece(piece, samples.at(i)));
        }
        EXPECT_LE(nearest, kSampleDeviation) << "sample " << i;
    }
}

TEST_F(mBaseShapes2dCTest, convertShapes2dPutsTheEllipseArcsPiecesAtItsPlace) {
    const char* const ellipseArc =
        "ELLIPSEARC(POINT(1 2) RAD1(4) RAD2(1.5) ANGLE(30) ANGLE1(10) ANGLE2(200))";
    metaObjectC items =
        parsed(std::string("ITEMS(SHAPEATTR(SHAPETYP(1)) LINE(POINT(0 0) POINT(1 0)) ") +
               ellipseArc + " TEXT(TEXT(\"A\") POINT(3 3)))");
    metaObjectC target = parsed("T()");
    const int32_t count =
        convertShapes2d(items, 1, keywordsOf(kBuilderKeywords), 0.01, 1e-5, target);
    const std::vector<writtenShapeS> shapes = shapesOf(target.getNodeHandle());
    ASSERT_GE(shapes.size(), 4u) << tagsOf(shapes);
    EXPECT_EQ(count, static_cast<int32_t>(shapes.size()) - 3) << "only the pieces count";
    EXPECT_EQ(rendered(target.childAtPosition(0)), "SHAPEATTR(SHAPETYP(1))");
    EXPECT_EQ(rendered(target.childAtPosition(1)), "LINE(POINT(0 0) POINT(1 0))");
    EXPECT_EQ(rendered(target.childAtPosition(static_cast<uint32_t>(shapes.size() - 1))),
              "TEXT(TEXT(\"A\") POINT(3 3))");
    expectPiecesFollowTheSamples(ellipseArc,
                                 std::vector<writtenShapeS>(shapes.begin() + 2, shapes.end() - 1));
}

TEST_F(mBaseShapes2dCTest, convertShapes2dInMode0ConvertsOnlyTheListedEllipses) {
    const char* const ellipse = "ELLIPSE(POINT(-1 1) RAD1(3) RAD2(2) ANGLE(-20))";
    metaObjectC items = parsed(std::string("ITEMS(LINE(POINT(0 0) POINT(1 0)) ") + ellipse +
                               " ELLIPSEARC(POINT(0 0) RAD1(2) RAD2(1) ANGLE(0) ANGLE1(0) "
                               "ANGLE2(90)))");
    metaObjectC target = parsed("T()");
    const int32_t count = convertShapes2d(items, 0, keywordsOf({"ELLIPSE"}), 0.01, 1e-5, target);
    const std::vector<writtenShapeS> shapes = shapesOf(target.getNodeHandle());
    ASSERT_GE(shapes.size(), 3u) << tagsOf(shapes);
    EXPECT_EQ(count, static_cast<int32_t>(shapes.size()) - 2);
    EXPECT_EQ(rendered(target.childAtPosition(0)), "LINE(POINT(0 0) POINT(1 0))");
    EXPECT_EQ(shapes.back().m_tag, "ELLIPSEARC");
    expectPiecesFollowTheSamples(ellipse,
                                 std::vector<writtenShapeS>(shapes.begin() + 1, shapes.end() - 1));
}

// The distance from the point to the piece itself: to a line segment, or to an arc between its
// ends (the nearer end for a point beyond them), or to a circle.
double distanceToPieceItself(const writtenShapeS& piece, const vec2d& point) {
    if (piece.m_tag != "ARC") {
        return distanceToPiece(piece, point);
    }
    constexpr double kTurn = 6.283185307179586;
    vec2d centre;
    if (circleCentreFromPoints(piece.m_points[0], piece.m_points[1], piece.m_points[2], &centre) ==
        0) {
        return 1e10;
    }
    auto angle = [&](const vec2d& p) { return std::atan2(p.y - centre.y, p.x - centre.x); };
    auto turn = [&](double a) { return a - kTurn * std::floor(a / kTurn); };
    const double start = angle(piece.m_points[0]);
    const double span = turn(angle(piece.m_points[2]) - start);
    const bool counterClockwise = turn(angle(piece.m_points[1]) - start) < span;
    const double along = counterClockwise ? turn(angle(point) - start) : turn(start - angle(point));
    if (along <= (counterClockwise ? span : kTurn - span)) {
        return distanceToPiece(piece, point);
    }
    return std::fmin(std::hypot(point.x - piece.m_points[0].x, point.y - piece.m_points[0].y),
                     std::hypot(point.x - piece.m_points[2].x, point.y - piece.m_points[2].y));
}

// Every point of the curve, between the samples too, lies within the tolerance of the pieces its
// conversion wrote: for large, flat and small curves alike (a chord between samples of a large
// curve, or an arc through samples of a flat one, would stray farther).
TEST_F(mBaseShapes2dCTest, convertedPiecesStayWithinTheToleranceOfTheTrueCurve) {
    const char* const curves[] = {
        "ELLIPSEARC(POINT(0 0) RAD1(50) RAD2(20) ANGLE(0) ANGLE1(0) ANGLE2(180))",
        "ELLIPSEARC(POINT(0 0) RAD1(500) RAD2(20) ANGLE(0) ANGLE1(-90) ANGLE2(90))",
        "ELLIPSEARC(POINT(1 2) RAD1(0.5) RAD2(0.2) ANGLE(30) ANGLE1(10) ANGLE2(300))",
        "ELLIPSE(POINT(3 4) RAD1(50) RAD2(20) ANGLE(30))",
        "CIRCLE(POINT(0 0) RAD(200))",
    };
    constexpr double kFitTolerance = 1e-5;
    for (const char* curve : curves) {
        metaObjectC items = parsed(std::string("ITEMS(") + curve + ")");
        metaObjectC target = parsed("T()");
        ASSERT_GT(convertShapes2d(items, 1, keywordsOf({}), 0.01, kFitTolerance, target), 0)
            << curve;
        const std::vector<writtenShapeS> pieces = shapesOf(target.getNodeHandle());
        metaObjectC shape = parsed(curve);
        mPointList2dT truth;
        ASSERT_GT(mBaseShape2dC(shape.getNodeHandle(), 0).appendPoints(truth, 1e-4), 1000);
        double worst = 0.0;
        size_t at = 0;
        for (uint64_t i = 0; i < truth.count(); ++i) {
            const vec2d& point = truth.at(i);
            // The pieces follow the curve in order: the nearest one is at or after the last.
            while (at + 1 < pieces.size() && distanceToPieceItself(pieces[at + 1], point) <=
                                                 distanceToPieceItself(pieces[at], point)) {
                ++at;
            }
            worst = std::fmax(worst, distanceToPieceItself(pieces[at], point));
        }
        EXPECT_LE(worst, kFitTolerance * (1.0 + 1e-6))
            << curve << ": " << pieces.size() << " pieces";
    }
}

} // namespace
