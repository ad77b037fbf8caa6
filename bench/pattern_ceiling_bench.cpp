// A feature pattern at the ceiling of its instance points, as a user's conversion meets it:
// `nxhost convert` of a plate with one hole patterned to kMaxPatternInstances places, (a) holes
// of 1 mm on a grid of 2 mm pitch, (b) every point within a ten-thousandth of a millimetre of the
// first (the points coincide: merged into one hole, with a warning naming the pattern), (c) holes
// of 2 mm on the grid of 2 mm pitch (each touches its neighbours: the copies overlap), (d) holes
// of 1 mm on a grid of 16 um pitch (every copy overlaps every other without coinciding), (e)
// holes of 1 mm on a line 2 um apart (just above the merging distance of a micrometre: the
// dearest copies to cut), the last three at kMaxOverlappingInstances copies that touch or
// overlap an earlier one (one place more: the first touches none before it), (f) holes of 1 mm
// on a circle at 2 mm from one another with the rotation centre off the circle's centre, so
// that the pattern is resolved into copies of the hole, each cut on its own; a sketch at the
// ceiling of its curves, kMaxSketchCurves, extruded alone: a plate's outline with small circles,
// each a hole, and one polygon of lines; and a polygon of kMaxCombinedSketchCurves lines on a
// plate's top face cut through it or joined to it. A build at the ceiling is to end within a
// minute on one core: run by hand in the optimised build with taskset -c N
// build/default/bin/pattern_ceiling_bench. Reported: the conversion's wall time (the
// benchmark's time, seconds), its CPU time ("cpu_s", user and system: what a quiet core would
// take) and "ok" (1 when the model converted).
#include "nxhostConvertBench.h"

#include "geomcore/features/featureLimits.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

enum class layoutE { grid, coincident, touching, overlapping, nearlyCoincident, resolved };

constexpr double kPitch = 2.0;
constexpr double kHoleRadius = 0.5;
constexpr double kTouchingHoleRadius = 1.0; // half the pitch
constexpr double kThickness = 5.0;
constexpr double kMargin = 5.0;
constexpr double kCoincidentStep = 1e-8;        // far below NX's distance tolerance
constexpr double kOverlappingPitch = 0.016;     // far above the merging distance of a micrometre
constexpr double kNearlyCoincidentStep = 0.002; // just above it: the dearest copies to cut
constexpr double kPi = 3.14159265358979323846;

// The place of the k-th of `places` points: on the grid of `pitch` of `side` columns, or on the
// circle of `radius` from the base hole's place, the first point, at kPitch from one another.
struct placeC {
    double x;
    double y;
};
placeC placeOf(layoutE layout, int32_t k, int32_t places, int32_t side, double radius) {
    if (layout == layoutE::coincident || layout == layoutE::nearlyCoincident) {
        const double step = layout == layoutE::coincident ? kCoincidentStep : kNearlyCoincidentStep;
        return {kMargin + step * k, kMargin};
    }
    if (layout == layoutE::resolved) {
        const double angle = 2 * kPi * k / places;
        return {kMargin + radius - radius * std::cos(angle), kMargin - radius * std::sin(angle)};
    }
    const double pitch = layout == layoutE::overlapping ? kOverlappingPitch : kPitch;
    return {kMargin + pitch * (k / side), kMargin + pitch * (k % side)};
}

std::string plateWithPattern(layoutE layout, int32_t places) {
    const auto side = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(places))));
    const bool isCircle = layout == layoutE::resolved;
    const double radius = kPitch * places / (2 * kPi);
    const double size = isCircle ? 2 * (kMargin + radius) : 2 * kMargin + kPitch * side;
    const double low = isCircle ? -radius : 0.0; // the plate's sides in y
    const double high = low + size;
    std::ostringstream points;
    points.precision(12);
    for (int32_t k = 0; k < places; ++k) {
        const placeC at = placeOf(layout, k, places, side, radius);
        points << "        POINT(" << at.x << " " << at.y << ")\n";
    }
    // Off the circle's centre by a millimetre: NX makes no circular pattern of it.
    const std::string rotationCentre = isCircle ? "      FPSKETCHROTCP(" +
                                                      std::to_string(kMargin + radius + 1) + " " +
                                                      std::to_string(kMargin) + ")\n"
                                                : std::string();
    std::ostringstream model;
    model << "PART(\n  NAME(\"ceiling\")\n"
          << "  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"ceiling.prt\"))))\n"
          << "  UNITBASE(1)\n  ITEMS(\n"
          << "    SKETCH(NAME(\"S1\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1) LOOP(\n"
          << "      LINE(POINT(0 " << low << ") POINT(" << size << " " << low << "))\n"
          << "      LINE(POINT(" << size << " " << low << ") POINT(" << size << " " << high
          << "))\n"
          << "      LINE(POINT(" << size << " " << high << ") POINT(0 " << high << "))\n"
          << "      LINE(POINT(0 " << high << ") POINT(0 " << low << "))))\n"
          << "    BASE(NAME(\"B1\") TYP(EXTRUDE) USED(\"S1\") PARAM(" << kThickness
          << " 0.0 0.0))\n"
          << "    SKETCH(NAME(\"S2\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 " << kThickness << " 1)\n"
          << "      SKETCHON(FACE(POINT3D(" << kMargin << " " << kMargin << " " << kThickness
          << ") VEC3D(0 0 1)))\n"
          << "      LOOP(CIRCLE(POINT(" << kMargin << " " << kMargin << ") RAD("
          << (layout == layoutE::touching ? kTouchingHoleRadius : kHoleRadius) << "))))\n"
          << "    CUT(NAME(\"HOLE1\") TYP(EXTRUDE) USED(\"S2\") PARAM(" << kThickness
          << " 1.0 0.0))\n"
          << "    FEATPATTERN(NAME(\"PAT1\")\n"
          << "      FPBASEFEAT(NAME(\"HOLE1\") POINT3D(" << kMargin << " " << kMargin << " "
          << kThickness << "))\n"
          << "      FPSKETCH(MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 " << kThickness << " 1)\n"
          << "      FPSKETCHPOINTS(\n"
          << points.str() << "      )\n"
          << rotationCentre << "      ))\n  )\n)\n";
    return model.str();
}

// One loop of `lines` lines round a circle of 40 mm about (50, 50), a polygon.
std::string polygonLoop(int32_t lines) {
    std::ostringstream loop;
    loop.precision(12);
    loop << "      LOOP(\n";
    for (int32_t k = 0; k < lines; ++k) {
        const double from = 2 * kPi * k / lines;
        const double to = 2 * kPi * ((k + 1) % lines) / lines;
        loop << "        LINE(POINT(" << 50 + 40 * std::cos(from) << " " << 50 + 40 * std::sin(from)
             << ") POINT(" << 50 + 40 * std::cos(to) << " " << 50 + 40 * std::sin(to) << "))\n";
    }
    loop << "      )\n";
    return loop.str();
}

// A plate of 100 x 100 mm and kThickness with a polygon of kMaxCombinedSketchCurves lines,
// sketched on its top face, cut through it (a hole) or extruded from the face and joined to it
// (a boss): the sketch at its ceiling where a feature cuts it from or joins it to the body.
std::string plateWithPolygon(bool cuts) {
    std::ostringstream model;
    model << "PART(\n  NAME(\"ceiling\")\n"
          << "  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"ceiling.prt\"))))\n"
          << "  UNITBASE(1)\n  ITEMS(\n"
          << "    SKETCH(NAME(\"S1\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1) LOOP(\n"
          << "      LINE(POINT(0 0) POINT(100 0)) LINE(POINT(100 0) POINT(100 100))\n"
          << "      LINE(POINT(100 100) POINT(0 100)) LINE(POINT(0 100) POINT(0 0))))\n"
          << "    BASE(NAME(\"B1\") TYP(EXTRUDE) USED(\"S1\") PARAM(" << kThickness
          << " 0.0 0.0))\n"
          << "    SKETCH(NAME(\"S2\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 " << kThickness << " 1)\n"
          << "      SKETCHON(FACE(POINT3D(2 2 " << kThickness << ") VEC3D(0 0 1)))\n"
          << polygonLoop(kMaxCombinedSketchCurves) << "    )\n"
          << (cuts ? "    CUT(NAME(\"HOLE1\")" : "    BASE(NAME(\"BOSS1\")")
          << " TYP(EXTRUDE) USED(\"S2\") PARAM(" << kThickness << (cuts ? " 1.0" : " 0.0")
          << " 0.0))\n  )\n)\n";
    return model.str();
}

// A plate of kThickness extruded from one sketch of kMaxSketchCurves curves: its outline and
// circles of 0.6 mm on a grid of 1 mm pitch, each a loop of its own (holes), or one loop of
// lines round a circle of 40 mm (a polygon).
std::string plateOfOneSketch(bool isPolygon) {
    std::ostringstream loops;
    loops.precision(12);
    if (isPolygon) {
        loops << polygonLoop(kMaxSketchCurves);
    } else {
        const int32_t circles = kMaxSketchCurves - 4;
        const auto side = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(circles))));
        const double size = side + 3.0;
        loops << "      LOOP(LINE(POINT(0 0) POINT(" << size << " 0)) LINE(POINT(" << size
              << " 0) POINT(" << size << " " << size << ")) LINE(POINT(" << size << " " << size
              << ") POINT(0 " << size << ")) LINE(POINT(0 " << size << ") POINT(0 0)))\n";
        for (int32_t k = 0; k < circles; ++k) {
            loops << "      LOOP(CIRCLE(POINT(" << 2 + k / side << " " << 2 + k % side
                  << ") RAD(0.3)))\n";
        }
    }
    std::ostringstream model;
    model << "PART(\n  NAME(\"ceiling\")\n"
          << "  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"ceiling.prt\"))))\n"
          << "  UNITBASE(1)\n  ITEMS(\n"
          << "    SKETCH(NAME(\"S1\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)\n"
          << loops.str() << "    )\n"
          << "    BASE(NAME(\"B1\") TYP(EXTRUDE) USED(\"S1\") PARAM(" << kThickness
          << " 0.0 0.0))\n  )\n)\n";
    return model.str();
}

// Converts the model once per iteration.
void convertModel(benchmark::State& state, const std::string& text) {
    nxhostBench::convertEachIteration(state, VORMNX_NXHOST, "pattern-ceiling", text);
}

// Converts a pattern of state.range(0) places.
void convertAtTheCeiling(benchmark::State& state, layoutE layout) {
    const auto places = static_cast<int32_t>(state.range(0));
    convertModel(state, plateWithPattern(layout, places));
    state.counters["places"] = places;
}

void BM_SketchOfHolesAtTheCeiling(benchmark::State& state) {
    convertModel(state, plateOfOneSketch(false));
}
void BM_SketchPolygonAtTheCeiling(benchmark::State& state) {
    convertModel(state, plateOfOneSketch(true));
}

void BM_SketchPolygonCutAtTheCeiling(benchmark::State& state) {
    convertModel(state, plateWithPolygon(true));
}
void BM_SketchPolygonJoinedAtTheCeiling(benchmark::State& state) {
    convertModel(state, plateWithPolygon(false));
}

void BM_PatternGridAtTheCeiling(benchmark::State& state) {
    convertAtTheCeiling(state, layoutE::grid);
}
void BM_PatternCoincidentAtTheCeiling(benchmark::State& state) {
    convertAtTheCeiling(state, layoutE::coincident);
}
void BM_PatternTouchingAtTheCeiling(benchmark::State& state) {
    convertAtTheCeiling(state, layoutE::touching);
}
void BM_PatternOverlappingAtTheCeiling(benchmark::State& state) {
    convertAtTheCeiling(state, layoutE::overlapping);
}
void BM_PatternNearlyCoincidentAtTheCeiling(benchmark::State& state) {
    convertAtTheCeiling(state, layoutE::nearlyCoincident);
}
void BM_PatternResolvedAtTheCeiling(benchmark::State& state) {
    convertAtTheCeiling(state, layoutE::resolved);
}

} // namespace

BENCHMARK(BM_PatternGridAtTheCeiling)
    ->Arg(kMaxPatternInstances)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_PatternCoincidentAtTheCeiling)
    ->Arg(kMaxPatternInstances)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
// Touching holes at the ceiling of copies that touch or overlap (its places one more than
// such copies: the first lies close to none before it), and below it, to show how the time
// grows with the places.
BENCHMARK(BM_PatternTouchingAtTheCeiling)
    ->Arg(100)
    ->Arg(kMaxOverlappingInstances + 1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_SketchOfHolesAtTheCeiling)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_SketchPolygonAtTheCeiling)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_SketchPolygonCutAtTheCeiling)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_SketchPolygonJoinedAtTheCeiling)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
// Copies that all overlap, at the ceiling of such copies (its places one more: the first lies
// close to none before it) and below it, and copies resolved into features of their own.
BENCHMARK(BM_PatternOverlappingAtTheCeiling)
    ->Arg(100)
    ->Arg(kMaxOverlappingInstances + 1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_PatternNearlyCoincidentAtTheCeiling)
    ->Arg(101)
    ->Arg(kMaxOverlappingInstances + 1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_PatternResolvedAtTheCeiling)
    ->Arg(100)
    ->Arg(kMaxPatternInstances)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
