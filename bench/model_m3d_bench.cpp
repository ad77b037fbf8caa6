// Speed of the 3D model's child walk: scaling a connection point list of n points (each through
// the rebound prototype of its class) and transforming a part's annotation sets, whose walk goes
// two levels deep. Run by hand with the build's product folder.
#include "model/m3d/m3dAnnotationSetsC.h"
#include "model/m3d/m3dConnectionsC.h"

#include "model/meta/metaObjectC.h"

#include "metaBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

using metaBenchSupport::serviceIsBound;
using metaBenchSupport::text;

std::string repeated(const std::string& item, int64_t count) {
    std::string items;
    for (int64_t i = 0; i < count; ++i) {
        items += item;
    }
    return items;
}

void scaleConnectionPoints(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    const std::string point = "CONNPOINT(NAME(\"cp\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1)) ";
    metaObjectC tree =
        metaObjectC::loadFromString(text("CONNECT(" + repeated(point, state.range(0)) + ")"), 1, 0);
    m3dConnectionsC points(tree.getNodeHandle(), 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(points.scale(1.0000001));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(scaleConnectionPoints)->Arg(10)->Arg(100)->Arg(1000);

void transformAnnotationSets(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    const std::string face = "ANNOTATIONFACE(POINT3D(1 2 3) VEC3D(0 0 1) FACD(\"c\")) ";
    const std::string set = "ANNOTATIONSETFACE(" + repeated(face, state.range(0)) + ") ";
    metaObjectC tree =
        metaObjectC::loadFromString(text("ANNOTATIONSETS(" + repeated(set, 4) + ")"), 1, 0);
    m3dAnnotationSetsC sets(tree.getNodeHandle(), 0);
    matrixC4x4<double> shift = matrixC4x4<double>::identity();
    shift.m[3][0] = 1e-6;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sets.transform(shift));
    }
    state.SetItemsProcessed(state.iterations() * 4 * state.range(0));
}
BENCHMARK(transformAnnotationSets)->Arg(10)->Arg(100)->Arg(1000);

} // namespace
