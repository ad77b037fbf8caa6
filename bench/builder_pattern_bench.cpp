// Cost of the FEATPATTERN builder against the NX calls it makes: a 200 x 200 x 10 plate with one
// Ø2 hole patterned to N positions of a grid, once converted from the parsed neutral tree by the
// item walk of a 3D reader with the build's commands (sketches, BASE, CUT, FEATPATTERN), and once
// as the same plate (sketched and extruded), sketch, cut and pattern feature made directly on the
// NX stand-in. The builders' own share is the difference. Run by hand in the optimised build
// (its product folder is found by itself), several repetitions (--benchmark_repetitions=3),
// reading the medians.
//
// Each iteration makes every part three times on each side, the sides taking turns (conversion,
// bare, bare, conversion, conversion, bare), and also both sides of the 10-place grid the cost
// per hole is compared with. A side's figures are its least wall and least CPU time over its
// turns: work on a shared machine only ever adds to a part's time, so the least is the cost of
// the work itself, while one turn each lets a burst of other work fall on one side alone and
// moves the share by more than the product's own code costs. The time column is the
// conversion's wall time. The counters: each side's wall time ("conv_ms", "bare_ms") and the
// process's CPU time over the same part ("conv_cpu_ms", "bare_cpu_ms"); the
// product's share, conversion over bare calls, in wall and CPU time ("share", "share_cpu"); the
// bare calls' cost per hole ("bare_ms_per_hole"); and the growth of the cost per hole against the
// 10-place grid, for each side in wall and CPU time ("bare_growth", "conv_growth", "..._cpu": 1
// is linear). Before all, both sides of the 10-place grid and of the measured size are made once
// untimed, with freed memory kept mapped: the first calls of a process bind the kernel's symbols
// and fault in its code, and the first large part grows the heap, costs that would otherwise fall
// on whichever side runs first. After each measured part, untimed, the side must have made the
// expected solid, one plate with N holes cut by one pattern feature of N - 1 copies, else the
// benchmark reports an error instead of comparing different work.
#include "geomcore/meta3dCommands.h"
#include "geomcore/ugReader3dC.h"

#include "vormlib/ugPartC.h"

#include "model/meta/metaObjectC.h"

#include "NXOpen/Body.h"
#include "nxstandin/TestQueries.h"
#include "uf_assem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <malloc.h>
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

// The grid every size's cost per hole is compared with, also the untimed warm-up part's.
constexpr int32_t kReferencePlaces = 10;

double processCpuSeconds() {
    timespec now{};
    (void)clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Keeps the memory a part was made in mapped once freed: with the untimed parts of the measured
// size made first, neither side then pays the page faults of growing the heap, which would
// otherwise fall on the side that runs first (in the process's CPU time) and spare the other.
void keepFreedMemory() {
    static const bool kept = [] {
        (void)mallopt(M_TRIM_THRESHOLD, 1 << 30);
        (void)mallopt(M_MMAP_THRESHOLD, 32 << 20);
        return true;
    }();
    (void)kept;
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

// Both sides' wall and CPU time of one grid, each checked to have made the patterned plate.
struct sidesS {
    spentS converted;
    spentS bare;
};

// The turns each side takes at a grid in one iteration.
constexpr int32_t kTurns = 3;

// The grid's part made by one side, then checked; false (with the error reported) when the side
// failed.
bool makeSide(benchmark::State& state, bool converted, const gridS& grid,
              const mzComStringC& source, spentS* spent) {
    if (converted && !convertPart(source, spent)) {
        state.SkipWithError("the part text did not parse");
        return false;
    }
    if (!converted) {
        *spent = makeBarePart(grid);
    }
    if (!madeThePatternedPlate(grid)) {
        state.SkipWithError(converted ? "the conversion did not make the patterned plate"
                                      : "the bare calls did not make the patterned plate");
        return false;
    }
    return true;
}

void keepLeast(spentS* least, const spentS& spent) {
    least->wall = std::min(least->wall, spent.wall);
    least->cpu = std::min(least->cpu, spent.cpu);
}

// Converts the grid's part and makes it by the bare calls, turns times each, the side that goes
// first alternating with every turn (so that neither always follows the other), keeping each
// side's least wall and CPU time; false (with the error reported) when either side failed.
bool measureBothSides(benchmark::State& state, const gridS& grid, const mzComStringC& source,
                      int32_t turns, sidesS* sides) {
    constexpr double kNone = std::numeric_limits<double>::infinity();
    *sides = {{kNone, kNone}, {kNone, kNone}};
    for (int32_t turn = 0; turn < turns; ++turn) {
        const bool convertedFirst = turn % 2 == 0;
        for (const bool converted : {convertedFirst, !convertedFirst}) {
            spentS spent;
            if (!makeSide(state, converted, grid, source, &spent)) {
                return false;
            }
            keepLeast(converted ? &sides->converted : &sides->bare, spent);
        }
    }
    return true;
}

void setCounter(benchmark::State& state, const char* name, double value) {
    state.counters[name] = benchmark::Counter(value);
}

// The counters of one measured grid of n places against the reference grid of kReferencePlaces
// measured in the same iteration: each side's wall and CPU time, the conversion's share of the
// bare calls (wall and CPU), and how the cost per hole grew from the reference grid.
void reportSides(benchmark::State& state, int32_t places, const sidesS& measured,
                 const sidesS& reference) {
    setCounter(state, "conv_ms", measured.converted.wall * 1e3);
    setCounter(state, "conv_cpu_ms", measured.converted.cpu * 1e3);
    setCounter(state, "bare_ms", measured.bare.wall * 1e3);
    setCounter(state, "bare_cpu_ms", measured.bare.cpu * 1e3);
    setCounter(state, "share", measured.converted.wall / measured.bare.wall);
    setCounter(state, "share_cpu", measured.converted.cpu / measured.bare.cpu);
    const double scale = static_cast<double>(kReferencePlaces) / places;
    setCounter(state, "bare_ms_per_hole", measured.bare.wall * 1e3 / places);
    setCounter(state, "bare_growth", measured.bare.wall * scale / reference.bare.wall);
    setCounter(state, "bare_growth_cpu", measured.bare.cpu * scale / reference.bare.cpu);
    setCounter(state, "conv_growth", measured.converted.wall * scale / reference.converted.wall);
    setCounter(state, "conv_growth_cpu", measured.converted.cpu * scale / reference.converted.cpu);
}

void BM_PatternShare(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    const gridS grid = gridOf(static_cast<int32_t>(state.range(0)));
    const gridS referenceGrid = gridOf(kReferencePlaces);
    const mzComStringC source = metaBenchSupport::text(partText(grid));
    const mzComStringC referenceSource = metaBenchSupport::text(partText(referenceGrid));
    keepFreedMemory();
    sidesS warmUp;
    if (!measureBothSides(state, referenceGrid, referenceSource, 1, &warmUp) ||
        !measureBothSides(state, grid, source, 1, &warmUp)) {
        return;
    }
    for (auto _ : state) {
        sidesS reference;
        sidesS measured;
        if (!measureBothSides(state, referenceGrid, referenceSource, kTurns, &reference) ||
            !measureBothSides(state, grid, source, kTurns, &measured)) {
            break;
        }
        state.SetIterationTime(measured.converted.wall);
        reportSides(state, grid.columns * grid.rows, measured, reference);
    }
    nxstandin::testctl::resetSession();
}

// One run per N: the larger patterns take seconds each.
void patternSizes(benchmark::internal::Benchmark* run) {
    run->Arg(10)->Arg(100)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(
        benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_PatternShare)->Apply(patternSizes);
