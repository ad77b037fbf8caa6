// Cost of the FEATPATTERN builder against the NX calls it makes: a 200 x 200 x 10 plate with one
// Ø2 hole patterned to N positions of a grid, once converted from the parsed neutral tree by the
// item walk of a 3D reader with the build's commands (sketches, BASE, CUT, FEATPATTERN), and once
// as the same plate (sketched and extruded), sketch, cut and pattern feature made directly on the
// NX stand-in. The
// builders' own share is the difference. Run by hand in the optimised build with its product
// folder.
#include "geomcore/meta3dCommands.h"
#include "geomcore/ugReader3dC.h"

#include "vormlib/ugPartC.h"

#include "model/meta/metaObjectC.h"

#include "NXOpen/Body.h"
#include "uf_assem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "metaBenchSupport.h"
#include "nxBenchSupport.h"

namespace {

using clockT = std::chrono::steady_clock;
using metaBenchSupport::serviceIsBound;

constexpr double kPlate = 200.0;
constexpr double kPitch = 4.5;
constexpr double kHoleRadius = 1.0;
// The grid's first position.
constexpr double kStart = 10.0;

using nxBenchSupport::gridOf;
using nxBenchSupport::gridS;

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

void BM_PatternConversion(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    const gridS grid = gridOf(static_cast<int32_t>(state.range(0)));
    const mzComStringC source = metaBenchSupport::text(partText(grid));
    for (auto _ : state) {
        nxstandin::testctl::resetSession();
        (void)NXOpen::Session::GetSession()->Parts()->NewBase(
            "/tmp/nxstandin-bench-never-saved.prt", NXOpen::BasePart::UnitsMillimeters);
        metaObjectC tree = metaObjectC::loadFromString(source, 1, 0);
        const metaTreePtrT items = tree.childNamedAt(mzComStringC("ITEMS", -1));
        if (items == 0) {
            state.SkipWithError("the part text did not parse");
            break;
        }
        const clockT::time_point start = clockT::now();
        ugPartC part(metaObjectC(tree.getNodeHandle(), 0), -1);
        part.ugActivePart = UF_ASSEM_ask_work_part();
        ugReader3dC reader;
        registerBuild3dCommands(reader);
        reader.exeNode(items, &part, 0);
        state.SetIterationTime(std::chrono::duration<double>(clockT::now() - start).count());
        benchmark::DoNotOptimize(part.featureTags.count());
    }
    nxstandin::testctl::resetSession();
}

void BM_PatternBareCalls(benchmark::State& state) {
    const gridS grid = gridOf(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        NXOpen::Part* part = nxBenchSupport::newPart();
        const clockT::time_point start = clockT::now();
        (void)nxBenchSupport::sketchedPlate(part, kPlate, kPlate);
        // The converted cut ends on both faces of the plate: so does this one.
        NXOpen::Features::Feature* hole = nxBenchSupport::cutHole(
            part, nxBenchSupport::identityMatrix(), kStart, kStart, kHoleRadius, {"0", "10"});
        NXOpen::Features::Feature* pattern =
            nxBenchSupport::patternOverGrid(part, hole, grid, kPitch);
        state.SetIterationTime(std::chrono::duration<double>(clockT::now() - start).count());
        benchmark::DoNotOptimize(pattern);
    }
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
