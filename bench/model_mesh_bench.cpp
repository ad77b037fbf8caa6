// Speed of the mesh documents on a tessellation of n triangles: writing a mesh part from facets,
// transforming it, and changing its unit base (each iteration converts: 1 to 25.4 and back). The
// "per_triangle" counter is the time per triangle, which should not grow with n. Writing is
// measured twice: as the first write of that size in the process (writeFacetMesh, which also
// pays for the tree store's first touch of fresh memory, about 0.9 GB at 10^6 triangles), and
// once a mesh of that size has been written and released (writeFacetMeshReusingMemory), as a
// long session writes. Run by hand with the build's product folder.
#include "model/mesh/mMeshPartC.h"
#include "model/mesh/meshFacetWriter.h"

#include "metaBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using metaBenchSupport::serviceIsBound;

std::vector<meshFacetS> triangles(int64_t count) {
    std::vector<meshFacetS> facets(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        const double x = static_cast<double>(i);
        const vec3d up(0, 0, 1);
        facets[static_cast<size_t>(i)] = {{vec3d(x, 0, 0), vec3d(x + 1, 0, 0), vec3d(x, 1, 0)},
                                          {up, up, up}};
    }
    return facets;
}

void countPerTriangle(benchmark::State& state) {
    state.counters["per_triangle"] = benchmark::Counter(
        static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void writeFacetMesh(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    const std::vector<meshFacetS> facets = triangles(state.range(0));
    for (auto _ : state) {
        auto* part = new mMeshPartC(mMeshPartC::newNodeT{});
        appendFacetMesh(*part, facets);
        state.PauseTiming();
        delete part; // the tree is released outside the measured time
        state.ResumeTiming();
    }
    countPerTriangle(state);
}

void writeFacetMeshReusingMemory(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    const std::vector<meshFacetS> facets = triangles(state.range(0));
    {
        mMeshPartC earlier{mMeshPartC::newNodeT{}};
        appendFacetMesh(earlier, facets); // the store takes its memory once, outside the timing
    }
    for (auto _ : state) {
        auto* part = new mMeshPartC(mMeshPartC::newNodeT{});
        appendFacetMesh(*part, facets);
        state.PauseTiming();
        delete part;
        state.ResumeTiming();
    }
    countPerTriangle(state);
}

void transformMeshPart(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    mMeshPartC part{mMeshPartC::newNodeT{}};
    appendFacetMesh(part, triangles(state.range(0)));
    matrixC4x4<double> turn = matrixC4x4<double>::identity();
    turn.m[0][0] = 0.0;
    turn.m[0][1] = 1.0;
    turn.m[1][0] = -1.0;
    turn.m[1][1] = 0.0;
    turn.m[3][0] = 1.0;
    for (auto _ : state) {
        part.transform(turn);
    }
    countPerTriangle(state);
}

void setUnitBaseMeshPart(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    mMeshPartC part{mMeshPartC::newNodeT{}};
    appendFacetMesh(part, triangles(state.range(0)));
    bool inches = false;
    for (auto _ : state) {
        inches = !inches;
        part.setUnitBase(inches ? 25.4 : 1.0, false);
    }
    countPerTriangle(state);
}

BENCHMARK(writeFacetMesh)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(writeFacetMeshReusingMemory)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(transformMeshPart)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(setUnitBaseMeshPart)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

} // namespace
