// The distinct vertices of a geometry collection: collecting the corners of a grid of boxes,
// each corner seen by the three edges that meet there, as GetVertices walks the edges. The
// cost stays linear in the number of vertices (the reported complexity is O(N)).
#include "proxy/geometry/vertexGridC.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// n points on a cubic lattice of spacing 1, each listed three times in a row.
std::vector<vec3d> cornersSeenByEdges(int64_t n) {
    std::vector<vec3d> points;
    int64_t side = 1;
    while (side * side * side < n) {
        ++side;
    }
    for (int64_t i = 0; i < n; ++i) {
        const vec3d p(static_cast<double>(i % side), static_cast<double>((i / side) % side),
                      static_cast<double>(i / (side * side)));
        for (int seen = 0; seen < 3; ++seen) {
            points.push_back(p);
        }
    }
    return points;
}

void BM_distinctVertices(benchmark::State& state) {
    const std::vector<vec3d> points = cornersSeenByEdges(state.range(0));
    for (auto _ : state) {
        KivoCadProxies::UGNX::vertexGridC grid;
        for (const vec3d& p : points) {
            benchmark::DoNotOptimize(grid.addIfNew(p));
        }
        benchmark::DoNotOptimize(grid.size());
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_distinctVertices)->RangeMultiplier(4)->Range(256, 262144)->Complexity();
