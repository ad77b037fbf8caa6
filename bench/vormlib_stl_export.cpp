// The library's own STL writer on a perforated plate with N patterned holes (10, 100, 1000, on a
// grid as square as N allows): putFacetsStl as a whole, NX's faceting of the same body alone, and
// putFacetsStl over facets the part already holds (a "QTR_LOD_" model, so no faceting: the
// writer's own share), each reported in triangles per second, to show that the writer stays
// linear in the triangle count and how much of its time lies outside the faceting. NX keeps a
// body's mesh, so the first two facet a new plate in every iteration (built untimed).
#include "vormlib/ugexports.h"

#include "runtime/com/mzLogChannel.h"

#include "nxBenchSupport.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "uf_facet.h"
#include "uf_obj.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr double kPitch = 10.0;

std::string outputFile() {
    return (std::filesystem::temp_directory_path() /
            ("vormlib-stl-bench-" + std::to_string(getpid()) + ".stl"))
        .string();
}

// A plate of columns × rows squares of 10 × 10 with one hole in each, made as a pattern.
NXOpen::Part* holedPlate(int holes) {
    const nxBenchSupport::gridS grid = nxBenchSupport::gridOf(holes);
    NXOpen::Part* part = nxBenchSupport::newPlate(grid.columns * kPitch, grid.rows * kPitch);
    NXOpen::Features::Feature* hole = nxBenchSupport::cutHole(
        part, nxBenchSupport::identityMatrix(), kPitch / 2, kPitch / 2, 2.0);
    if (holes > 1) {
        (void)nxBenchSupport::patternOverGrid(part, hole, grid, kPitch);
    }
    return part;
}

tag_t onlyBody(NXOpen::Part* part) {
    return part->Bodies()->ToArray().front()->Tag();
}

void traceOff() {
    mzLogChannelCodetrack.level = kLogLevelError + 1;
}

int trianglesOf(tag_t model) {
    int count = 0;
    int facet = -1;
    while (UF_FACET_cycle_facets(model, &facet) == 0 && facet != -1) {
        ++count;
    }
    return count;
}

// A new plate, made while the clock is stopped.
NXOpen::Part* newPlateUntimed(benchmark::State& state) {
    state.PauseTiming();
    nxstandin::testctl::resetSession();
    NXOpen::Part* part = holedPlate(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    return part;
}

void BM_PutFacetsStl(benchmark::State& state) {
    traceOff();
    const std::string out = outputFile();
    const mzComStringC name = mzComStringC::fromUtf8(out.c_str());
    for (auto _ : state) {
        NXOpen::Part* part = newPlateUntimed(state);
        benchmark::DoNotOptimize(putFacetsStl(name, part->Tag()));
    }
    const double triangles = static_cast<double>((std::filesystem::file_size(out) - 84) / 50);
    state.counters["triangles"] = triangles;
    state.counters["triangles_per_s"] =
        benchmark::Counter(triangles, benchmark::Counter::kIsIterationInvariantRate);
    std::filesystem::remove(out);
    nxstandin::testctl::resetSession();
}

// NX's faceting of the plate alone: what any export over new facets must pay.
void BM_FacetingOnly(benchmark::State& state) {
    traceOff();
    double triangles = 0;
    for (auto _ : state) {
        const tag_t body = onlyBody(newPlateUntimed(state));
        tag_t model = NULL_TAG;
        UF_FACET_facet_solid(body, nullptr, &model);
        state.PauseTiming();
        triangles = trianglesOf(model);
        state.ResumeTiming();
    }
    state.counters["triangles"] = triangles;
    state.counters["triangles_per_s"] =
        benchmark::Counter(triangles, benchmark::Counter::kIsIterationInvariantRate);
    nxstandin::testctl::resetSession();
}

// putFacetsStl over the facets the part holds as its level-of-detail model: the writer alone.
void BM_PutFacetsStlOfLodModel(benchmark::State& state) {
    traceOff();
    NXOpen::Part* part = holedPlate(static_cast<int>(state.range(0)));
    tag_t model = NULL_TAG;
    UF_FACET_facet_solid(onlyBody(part), nullptr, &model);
    UF_OBJ_set_name(model, "QTR_LOD_1");
    const std::string out = outputFile();
    const mzComStringC name = mzComStringC::fromUtf8(out.c_str());
    for (auto _ : state) {
        benchmark::DoNotOptimize(putFacetsStl(name, part->Tag()));
    }
    const double triangles = static_cast<double>((std::filesystem::file_size(out) - 84) / 50);
    if (static_cast<int>(triangles) != trianglesOf(model)) {
        state.SkipWithError("the level-of-detail model was not the one written");
    }
    state.counters["triangles"] = triangles;
    state.counters["triangles_per_s"] =
        benchmark::Counter(triangles, benchmark::Counter::kIsIterationInvariantRate);
    std::filesystem::remove(out);
    nxstandin::testctl::resetSession();
}

} // namespace

BENCHMARK(BM_PutFacetsStlOfLodModel)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PutFacetsStl)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FacetingOnly)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
