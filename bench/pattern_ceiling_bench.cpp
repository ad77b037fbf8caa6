// A feature pattern at the ceiling of its instance points, as a user's conversion meets it:
// `nxhost convert` of a plate with one hole patterned to kMaxPatternInstances places, (a) holes
// of 1 mm on a grid of 2 mm pitch, (b) every point within a ten-thousandth of a millimetre of the
// first (the points coincide: merged into one hole, with a warning naming the pattern), (c) holes
// of 2 mm on the grid of 2 mm pitch (each touches its neighbours: the copies overlap). A build
// at the ceiling is to end within a minute on one core: run by hand in the optimised build with
// taskset -c N build/default/bin/pattern_ceiling_bench. Reported: the conversion's wall time
// (the benchmark's time, seconds), its CPU time ("cpu_s", user and system: what a quiet core
// would take) and "ok" (1 when the model converted).
#include "geomcore/features/featureLimits.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

enum class layoutE { grid, coincident, touching };

constexpr double kPitch = 2.0;
constexpr double kHoleRadius = 0.5;
constexpr double kTouchingHoleRadius = 1.0; // half the pitch
constexpr double kThickness = 5.0;
constexpr double kMargin = 5.0;
constexpr double kCoincidentStep = 1e-8; // far below NX's distance tolerance

std::string plateWithPattern(layoutE layout, int32_t places) {
    const auto side = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(places))));
    const double size = 2 * kMargin + kPitch * side;
    std::ostringstream points;
    points.precision(12);
    for (int32_t k = 0; k < places; ++k) {
        const bool onGrid = layout != layoutE::coincident;
        const double x = onGrid ? kMargin + kPitch * (k / side) : kMargin + kCoincidentStep * k;
        const double y = onGrid ? kMargin + kPitch * (k % side) : kMargin;
        points << "        POINT(" << x << " " << y << ")\n";
    }
    std::ostringstream model;
    model << "PART(\n  NAME(\"ceiling\")\n"
          << "  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"ceiling.prt\"))))\n"
          << "  UNITBASE(1)\n  ITEMS(\n"
          << "    SKETCH(NAME(\"S1\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1) LOOP(\n"
          << "      LINE(POINT(0 0) POINT(" << size << " 0))\n"
          << "      LINE(POINT(" << size << " 0) POINT(" << size << " " << size << "))\n"
          << "      LINE(POINT(" << size << " " << size << ") POINT(0 " << size << "))\n"
          << "      LINE(POINT(0 " << size << ") POINT(0 0))))\n"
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
          << points.str() << "      )))\n  )\n)\n";
    return model.str();
}

double childrenCpuSeconds() {
    rusage usage{};
    (void)getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Converts a pattern of state.range(0) places.
void convertAtTheCeiling(benchmark::State& state, layoutE layout) {
    const auto places = static_cast<int32_t>(state.range(0));
    const fs::path folder = fs::temp_directory_path() / "pattern-ceiling-bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "ceiling.kv3", std::ios::binary) << plateWithPattern(layout, places);
    const std::string command = std::string(VORMNX_NXHOST) + " convert " +
                                (folder / "ceiling.kv3").string() + " --target " +
                                (folder / "out").string() + " >/dev/null 2>&1";
    bool ok = false;
    double cpu = 0;
    for (auto _ : state) {
        fs::remove_all(folder / "out");
        const auto start = std::chrono::steady_clock::now();
        const double cpuBefore = childrenCpuSeconds();
        ok = std::system(command.c_str()) == 0;
        cpu = childrenCpuSeconds() - cpuBefore;
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["ok"] = ok ? 1 : 0;
    state.counters["cpu_s"] = cpu;
    state.counters["places"] = places;
    fs::remove_all(folder);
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
// Touching holes below the ceiling too, to show how the time grows with the places.
BENCHMARK(BM_PatternTouchingAtTheCeiling)
    ->Arg(100)
    ->Arg(400)
    ->Arg(kMaxPatternInstances)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
