// Modelling cost in the NX stand-in: a plate with N sketched holes cut one after the other, each
// hole a sketch with a circle and a subtracting extrude, as a caller builds them. Reports the
// time per hole over all N and over the first and last tenth, to show how the cost grows.
#include "NXOpen/Body.h"

#include "nxBenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using clockT = std::chrono::steady_clock;

constexpr double kPitch = 10.0;
// The holes' diameter is 4.
constexpr double kHoleRadius = 2.0;

void BM_SketchedHoles(benchmark::State& state) {
    const int holes = static_cast<int>(state.range(0));
    int side = 1;
    while (side * side < holes) {
        ++side;
    }
    double total = 0.0;
    double firstTenth = 0.0;
    double lastTenth = 0.0;
    for (auto _ : state) {
        NXOpen::Part* part = nxBenchSupport::newPlate(side * kPitch, side * kPitch);
        const tag_t matrix = nxBenchSupport::identityMatrix();
        const int tenth = std::max(1, holes / 10);
        for (int i = 0; i < holes; ++i) {
            clockT::time_point start = clockT::now();
            nxBenchSupport::cutHole(part, matrix, (i % side + 0.5) * kPitch,
                                    (i / side + 0.5) * kPitch, kHoleRadius);
            double seconds = std::chrono::duration<double>(clockT::now() - start).count();
            total += seconds;
            firstTenth += i < tenth ? seconds : 0.0;
            lastTenth += i >= holes - tenth ? seconds : 0.0;
        }
        state.SetIterationTime(total);
        benchmark::DoNotOptimize(part->Bodies()->ToArray().size());
    }
    const double tenth = std::max(1, holes / 10);
    state.counters["ms_per_hole"] = 1e3 * total / holes / static_cast<double>(state.iterations());
    state.counters["ms_per_hole_first_tenth"] =
        1e3 * firstTenth / tenth / static_cast<double>(state.iterations());
    state.counters["ms_per_hole_last_tenth"] =
        1e3 * lastTenth / tenth / static_cast<double>(state.iterations());
    nxstandin::testctl::resetSession();
}

} // namespace

BENCHMARK(BM_SketchedHoles)
    ->Arg(10)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
