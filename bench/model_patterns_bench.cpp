// Speed of unrolling a feature pattern of n instances over an extrude and putting the copies in
// its place (m3dPartItemsC::expandPatterns), once with every instance on a plane of its own (each
// new plane is compared with those made before it) and once with all instances on one plane.
// Reports the time per instance. Run by hand with the build's product folder.
#include "model/features/m3dPartItemsC.h"

#include "model/meta/metaObjectC.h"

#include "metaBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

using metaBenchSupport::serviceIsBound;
using metaBenchSupport::text;

const std::string kIdentity = "MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)";

// A part with Plane XY, a square sketch S, the extrude E and a pattern of n instances: moved
// along the sketch normal (distinct planes) or within the sketch plane (one plane).
std::string partText(int64_t n, bool distinctPlanes) {
    std::string points;
    for (int64_t k = 1; k <= n; ++k) {
        const std::string offset = std::to_string(20 * k);
        points += distinctPlanes ? "POINT(0 " + offset + ") " : "POINT(" + offset + " 0) ";
    }
    const std::string layout = distinctPlanes ? "MAT(1 0 0 0 0 0 1 0 0 -1 0 0 0 0 0 1)" : kIdentity;
    return "PART(ITEMS(PLANE(NAME(\"Plane XY\") TYP(XY) " + kIdentity + ") SKETCH(NAME(\"S\") " +
           kIdentity +
           " SKETCHON(PLANE(\"Plane XY\")) LOOP(LINE(POINT(0 0) POINT(10 0)) "
           "LINE(POINT(10 0) POINT(10 10)) LINE(POINT(10 10) POINT(0 10)) "
           "LINE(POINT(0 10) POINT(0 0)))) BASE(NAME(\"E\") TYP(EXTRUDE) USED(\"S\") "
           "PARAM(5 0 0)) FEATPATTERN(NAME(\"PAT\") FPBASEFEAT(NAME(\"E\") POINT3D(0 0 0)) "
           "FPSKETCH(" +
           layout + " FPSKETCHPOINTS(" + points + ")))))";
}

void expandPattern(benchmark::State& state, bool distinctPlanes) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    const mzComStringC source = text(partText(state.range(0), distinctPlanes));
    for (auto _ : state) {
        state.PauseTiming();
        metaObjectC part = metaObjectC::loadFromString(source, 1, 0);
        m3dPartItemsC items(part.childNamedAt(mzComStringC("ITEMS", -1)), 0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(items.expandPatterns());
        state.PauseTiming();
        part = metaObjectC();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void expandPatternDistinctPlanes(benchmark::State& state) {
    expandPattern(state, true);
}
BENCHMARK(expandPatternDistinctPlanes)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void expandPatternSharedPlane(benchmark::State& state) {
    expandPattern(state, false);
}
BENCHMARK(expandPatternSharedPlane)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
