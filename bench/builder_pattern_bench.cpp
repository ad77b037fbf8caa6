// Cost of the FEATPATTERN builder against the NX calls it makes: a 200 x 200 x 10 plate with one
// Ø2 hole patterned to N positions of a grid, once converted from the parsed neutral tree by the
// item walk of a 3D reader with the build's commands (sketches, BASE, CUT, FEATPATTERN), and once
// as the same plate (sketched and extruded), sketch, cut and pattern feature made directly on the
// NX stand-in. The builders' own share is the difference. Run by hand in the optimised build
// with its product folder, several repetitions (--benchmark_repetitions=5), reading the medians.
//
// Each benchmark first makes one small part of its own kind untimed: the first calls of a
// process bind the kernel's symbols and fault in its code, which would otherwise fall on
// whichever benchmark runs first. The time is the measured part's wall time; "cpu_ms" is the
// process's CPU time over that same part (the CPU column also holds the untimed set-up: the
// tree's parse and the session's reset). After each measured part, untimed, both sides must
// have made the same solid, one plate with N holes cut by one pattern feature of N - 1 copies,
// else the benchmark reports an error instead of comparing different work.
#include "geomcore/meta3dCommands.h"
#include "geomcore/ugReader3dC.h"

#include "vormlib/ugPartC.h"

#include "model/meta/metaObjectC.h"

#include "NXOpen/Body.h"
#include "nxstandin/TestQueries.h"
#include "uf_assem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "metaBenchSupport.h"
#include "nxBenchSupport.h"

namespace {

using clockT = std::chrono::steady_clock;
using metaBenchSupport::serviceIsBound;

constexpr double kPlate = 200.0;
constexpr double kPitch = 4.5;
constexpr double kHoleRadius = 1.0;
constexpr double kThickness = 10.0;
// The grid's first position.
constexpr double kStart = 10.0;

using nxBenchSupport::gridOf;
using nxBenchSupport::gridS;

// The grid of the untimed warm-up part.
constexpr int32_t kWarmUpPlaces = 10;

double processCpuSeconds() {
    timespec now{};
    (void)clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Wall and CPU time of one measured part.
struct spentS {
    double wall = 0.0;
    double cpu = 0.0;
};

class stopwatchC {
public:
    spentS stop() const {
        return {std::chrono::duration<double>(clockT::now() - m_wall).count(),
                processCpuSeconds() - m_cpu};
    }

private:
    clockT::time_point m_wall = clockT::now();
    double m_cpu = processCpuSeconds();
};

// Sets the iteration's manual time and adds its CPU time to the total.
void record(benchmark::State& state, const spentS& spent, double& cpuTotal) {
    state.SetIterationTime(spent.wall);
    cpuTotal += spent.cpu;
}

void reportCpu(benchmark::State& state, double cpuTotal) {
    state.counters["cpu_ms"] =
        benchmark::Counter(cpuTotal * 1e3, benchmark::Counter::kAvgIterations);
}

std::string number(double value) {
    return std::to_string(value);
}

std::string partText(const gridS& grid) {
    const std::string identity = "MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)";
    std::string points;
    for (int32_t x = 0; x < grid.columns; ++x) {
        for (int32_t y = 0; y < grid.rows; ++y) {
            points +=
                "POINT(" + number(kStart + x * kPitch) + " " + number(kStart + y * kPitch) + ") ";
        }
    }
    const std::string p = number(kPlate);
    return "PART(NAME(\"plate\") ITEMS(SKETCH(NAME(\"S1\") " + identity +
           " LOOP(LINE(POINT(0 0) POINT(" + p + " 0)) LINE(POINT(" + p + " 0) POINT(" + p + " " +
           p + ")) LINE(POINT(" + p + " " + p + ") POINT(0 " + p + ")) LINE(POINT(0 " + p +
           ") POINT(0 0)))) BASE(NAME(\"B1\") TYP(EXTRUDE) USED(\"S1\") "
           "PARAM(10 0 0)) SKETCH(NAME(\"S2\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 10 1) LOOP(CIRCLE("
           "POINT(" +
           number(kStart) + " " + number(kStart) + ") RAD(" + number(kHoleRadius) +
           ")))) CUT(NAME(\"H1\") TYP(EXTRUDE) USED(\"S2\") PARAM(10 1 0)) "
           "FEATPATTERN(NAME(\"P1\") "
           "FPBASEFEAT(NAME(\"H1\") POINT3D(" +
           number(kStart) + " " + number(kStart) +
           " 10)) FPSKETCH(MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 10 1) FPSKETCHPOINTS(" + points +
           ")))))";
}

// Whether the work part holds what both sides make of the grid: one plate of the expected volume
// with a hole at every place, and one pattern feature of the base hole with a member per copy.
bool madeThePatternedPlate(const gridS& grid) {
    const tag_t part = UF_ASSEM_ask_work_part();
    const std::vector<nxstandin::inspect::bodyInfoC> bodies = nxstandin::inspect::bodies(part);
    const int32_t places = grid.columns * grid.rows;
    const double expected =
        kPlate * kPlate * kThickness - places * M_PI * kHoleRadius * kHoleRadius * kThickness;
    if (bodies.size() != 1 || std::fabs(bodies[0].volume - expected) > 1e-6 * expected ||
        bodies[0].faceCount != 6 + places) {
        return false;
    }
    int32_t patterns = 0;
    int32_t copies = 0;
    for (const nxstandin::inspect::featureInfoC& feature : nxstandin::inspect::features(part)) {
        patterns += feature.type == "Pattern Feature" ? 1 : 0;
        copies += feature.type == "Instance Feature" ? 1 : 0;
    }
    return patterns == 1 && copies == places - 1;
}

// The part converted from its parsed tree into a fresh session; false when the text did not
// parse.
bool convertPart(const mzComStringC& source, spentS* spent) {
    nxstandin::testctl::resetSession();
    (void)NXOpen::Session::GetSession()->Parts()->NewBase("/tmp/nxstandin-bench-never-saved.prt",
                                                          NXOpen::BasePart::UnitsMillimeters);
    metaObjectC tree = metaObjectC::loadFromString(source, 1, 0);
    const metaTreePtrT items = tree.childNamedAt(mzComStringC("ITEMS", -1));
    if (items == 0) {
        return false;
    }
    const stopwatchC watch;
    ugPartC part(metaObjectC(tree.getNodeHandle(), 0), -1);
    part.ugActivePart = UF_ASSEM_ask_work_part();
    ugReader3dC reader;
    registerBuild3dCommands(reader);
    reader.exeNode(items, &part, 0);
    *spent = watch.stop();
    benchmark::DoNotOptimize(part.featureTags.count());
    return true;
}

void BM_PatternConversion(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    const gridS grid = gridOf(static_cast<int32_t>(state.range(0)));
    const mzComStringC source = metaBenchSupport::text(partText(grid));
    spentS spent;
    if (!convertPart(metaBenchSupport::text(partText(gridOf(kWarmUpPlaces))), &spent)) {
        state.SkipWithError("the part text did not parse");
        return;
    }
    double cpuTotal = 0.0;
    for (auto _ : state) {
        if (!convertPart(source, &spent)) {
            state.SkipWithError("the part text did not parse");
            break;
        }
        record(state, spent, cpuTotal);
        if (!madeThePatternedPlate(grid)) {
            state.SkipWithError("the conversion did not make the patterned plate");
            break;
        }
    }
    reportCpu(state, cpuTotal);
    nxstandin::testctl::resetSession();
}

// The same plate, hole and pattern made by the bare NX calls in a fresh session.
spentS makeBarePart(const gridS& grid) {
    NXOpen::Part* part = nxBenchSupport::newPart();
    const stopwatchC watch;
    (void)nxBenchSupport::sketchedPlate(part, kPlate, kPlate);
    // As the converted cut: sketched on the plate's top face, ending on its bottom face.
    NXOpen::Features::Feature* hole =
        nxBenchSupport::cutHole(part, nxBenchSupport::identityMatrix(), kStart, kStart, kHoleRadius,
                                {"0", "-10", kThickness});
    NXOpen::Features::Feature* pattern = nxBenchSupport::patternOverGrid(part, hole, grid, kPitch);
    const spentS spent = watch.stop();
    benchmark::DoNotOptimize(pattern);
    return spent;
}

void BM_PatternBareCalls(benchmark::State& state) {
    const gridS grid = gridOf(static_cast<int32_t>(state.range(0)));
    (void)makeBarePart(gridOf(kWarmUpPlaces));
    double cpuTotal = 0.0;
    for (auto _ : state) {
        record(state, makeBarePart(grid), cpuTotal);
        if (!madeThePatternedPlate(grid)) {
            state.SkipWithError("the bare calls did not make the patterned plate");
            break;
        }
    }
    reportCpu(state, cpuTotal);
    nxstandin::testctl::resetSession();
}

// One run per N: the larger patterns take seconds each.
void patternSizes(benchmark::internal::Benchmark* run) {
    run->Arg(10)->Arg(100)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(
        benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_PatternConversion)->Apply(patternSizes);
BENCHMARK(BM_PatternBareCalls)->Apply(patternSizes);
