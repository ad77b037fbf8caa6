// Speed of the rewrites of a part's item list that replace one feature at a time: n drafted
// extrudes, each on a sketch of its own, replaced by their alternate features
// (m3dPartItemsC::replaceDraftedExtrudes), and n symmetric extrudes made one-sided
// (m3dPartItemsC::convertBodyFeatures). Reports the time per feature. Run by hand with the
// build's product folder.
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
const std::string kSquare = "LOOP(LINE(POINT(0 0) POINT(10 0)) LINE(POINT(10 0) POINT(10 10)) "
                            "LINE(POINT(10 10) POINT(0 10)) LINE(POINT(0 10) POINT(0 0)))";

std::string sketch(const std::string& name) {
    return "SKETCH(NAME(\"" + name + "\") " + kIdentity + " SKETCHON(PLANE(\"Plane XY\")) " +
           kSquare + ") ";
}

// Plane XY, then n pairs of a sketch Sk and an extrude Ek of it: drafted with an alternate
// history of a sketch and an extrude, or symmetric without draft.
std::string partText(int64_t n, bool drafted) {
    std::string items = "PLANE(NAME(\"Plane XY\") TYP(XY) " + kIdentity + ") ";
    for (int64_t k = 0; k < n; ++k) {
        const std::string id = std::to_string(k);
        items += sketch("S" + id);
        items += drafted ? "BASE(NAME(\"E" + id + "\") TYP(EXTRUDE) USED(\"S" + id +
                               "\") PARAM(5 0 0) EXTDFTANGLE(3) HISTORY(" + sketch("A") +
                               "BASE(NAME(\"X\") TYP(EXTRUDE) USED(\"A\") PARAM(5 0 0)))) "
                         : "BASE(NAME(\"E" + id + "\") TYP(EXTRUDE) USED(\"S" + id +
                               "\") PARAM(5 0 1) EXTDFTANGLE(0)) ";
    }
    return "PART(ITEMS(" + items + "))";
}

void expand(benchmark::State& state, bool drafted) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    const mzComStringC source = text(partText(state.range(0), drafted));
    for (auto _ : state) {
        state.PauseTiming();
        metaObjectC part = metaObjectC::loadFromString(source, 1, 0);
        m3dPartItemsC items(part.childNamedAt(mzComStringC("ITEMS", -1)), 0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(drafted ? items.replaceDraftedExtrudes()
                                         : items.convertBodyFeatures(1));
        state.PauseTiming();
        part = metaObjectC();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void replaceDraftedExtrudes(benchmark::State& state) {
    expand(state, true);
}
BENCHMARK(replaceDraftedExtrudes)->Arg(10)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

void expandSymmetricExtrudes(benchmark::State& state) {
    expand(state, false);
}
BENCHMARK(expandSymmetricExtrudes)->Arg(10)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace
