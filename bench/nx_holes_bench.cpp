// Modelling cost in the NX stand-in: a plate with N sketched holes cut one after the other, each
// hole a sketch with a circle and a subtracting extrude, as a caller builds them. Reports the
// wall and CPU time per hole over all N, the wall time per hole over the first and last tenth,
// and their ratio ("last_vs_first"), to show how the cost grows: each cut works on a body that
// holds every hole before it, so its cost grows with their number (the kernel splits the plate's
// faces that hold them all), and the whole run grows faster than N.
#include "NXOpen/Body.h"

#include "nxBenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace {

using clockT = std::chrono::steady_clock;

constexpr double kPitch = 10.0;
// The holes' diameter is 4.
constexpr double kHoleRadius = 2.0;

double processCpuSeconds() {
    timespec now{};
    (void)clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_SketchedHoles(benchmark::State& state) {
    const int holes = static_cast<int>(state.range(0));
    int side = 1;
    while (side * side < holes) {
        ++side;
    }
    double total = 0.0;
    double cpu = 0.0;
    double firstTenth = 0.0;
    double lastTenth = 0.0;
    for (auto _ : state) {
        NXOpen::Part* part = nxBenchSupport::newPlate(side * kPitch, side * kPitch);
        const tag_t matrix = nxBenchSupport::identityMatrix();
        const int tenth = std::max(1, holes / 10);
        const double cpuStart = processCpuSeconds();
        for (int i = 0; i < holes; ++i) {
            clockT::time_point start = clockT::now();
            nxBenchSupport::cutHole(part, matrix, (i % side + 0.5) * kPitch,
                                    (i / side + 0.5) * kPitch, kHoleRadius);
            double seconds = std::chrono::duration<double>(clockT::now() - start).count();
            total += seconds;
            firstTenth += i < tenth ? seconds : 0.0;
            lastTenth += i >= holes - tenth ? seconds : 0.0;
        }
        cpu += processCpuSeconds() - cpuStart;
        state.SetIterationTime(total);
        benchmark::DoNotOptimize(part->Bodies()->ToArray().size());
    }
    const double tenth = std::max(1, holes / 10);
    const double runs = static_cast<double>(state.iterations());
    state.counters["ms_per_hole"] = 1e3 * total / holes / runs;
    state.counters["cpu_ms_per_hole"] = 1e3 * cpu / holes / runs;
    state.counters["ms_per_hole_first_tenth"] = 1e3 * firstTenth / tenth / runs;
    state.counters["ms_per_hole_last_tenth"] = 1e3 * lastTenth / tenth / runs;
    state.counters["last_vs_first"] = lastTenth / firstTenth;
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
