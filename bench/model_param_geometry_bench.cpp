// The geometry of a parametric document: the unit change, which scales every location and every
// feature vector in place (its time should grow linearly with their number), and the scaling of
// one model instance by copy on write, whose lookups scan the whole location and vector
// collections for every feature instance (the part-family builder's cost per moved member).

#include "model/param/m3dParamDocumentC.h"

#include "metaBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

// n locations and n feature vectors (one descriptor, two sizes), n feature instances of one
// feature, each naming a location and a vector of its own; one model instance lists the first
// `moved` of them.
std::string documentText(int32_t n, int32_t moved) {
    std::string locations;
    std::string vectors;
    std::string instances;
    std::string ids;
    for (int32_t i = 0; i < n; ++i) {
        const std::string id = std::to_string(i);
        locations += "PLOC(TYPE(2) PLOCVALS(" + id + " 1 2)) ";
        vectors += "PFEATVEC(TYPE(\"Cylinder\") PDELS(" + id + " 20) PLELS(0)) ";
        instances += "PFEATI(PFEATUREREF(0) PFEATUREVECTORREF(" + id + ") PLOCATIONREF(" + id +
                     ") PANNOIREFS()) ";
        ids += id + " ";
    }
    std::string listed;
    for (int32_t i = 0; i < moved; ++i) {
        listed += std::to_string(i) + " ";
    }
    return "PDOC(PDOCPREFS(UNITBASE(1) ROOTMODEL(\"Pin\")) PMODELS(PPART(NAME(\"Pin\") "
           "PMODELIREFS(0))) PMODELIS(PPARTI(NAME(\"Pin-1\") PFEATIREFS(" +
           listed + ") PANNOIREFS())) PFEATS(PFEAT(NAME(\"Body\") TYPE(\"Cylinder\") PFEATIREFS(" +
           ids + "))) PFEATIS(" + instances +
           ") PFEATVECDESCS(PFEATVECDESC(TYPE(\"Cylinder\") PFEATELDESCSD(PFEATVECDDESC(NAME("
           "\"Radius\") SCALEINV(0)) PFEATVECDDESC(NAME(\"Height\") SCALEINV(0))) "
           "PFEATELDESCSL(\"Negative\"))) PFEATVECS(" +
           vectors + ") PLOCS(" + locations + "))";
}

metaObjectC loaded(int32_t n, int32_t moved) {
    return metaObjectC::loadFromString(metaBenchSupport::text(documentText(n, moved)), 1, 0);
}

void BM_setUnitBase(benchmark::State& state) {
    if (!metaBenchSupport::serviceIsBound()) {
        state.SkipWithError("the tree service cannot be bound");
        return;
    }
    const int32_t n = static_cast<int32_t>(state.range(0));
    metaObjectC tree = loaded(n, 0);
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    if (document.getLocationCount() != n) {
        state.SkipWithError("the document does not read");
        return;
    }
    // Back and forth, so the values stay where they are.
    bool inches = false;
    for (auto _ : state) {
        inches = !inches;
        document.setUnitBase(inches ? 25.4 : 1.0, false);
    }
    state.counters["perLocationAndVector"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void BM_scaleModelInstance(benchmark::State& state) {
    if (!metaBenchSupport::serviceIsBound()) {
        state.SkipWithError("the tree service cannot be bound");
        return;
    }
    const int32_t n = static_cast<int32_t>(state.range(0));
    const int32_t moved = static_cast<int32_t>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        metaObjectC tree = loaded(n, moved);
        m3dParamDocumentC document(tree.getNodeHandle(), 0);
        m3dParamModelInstanceC instance = document.getModelInstance(0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(instance.scale(2.0));
        state.PauseTiming();
        if (document.getFeatureInstanceCount() != n + moved) {
            state.SkipWithError("the instance was not moved by copy");
        }
        tree = metaObjectC();
        state.ResumeTiming();
    }
    state.counters["perFeatureInstance"] = benchmark::Counter(
        static_cast<double>(moved),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_setUnitBase)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_scaleModelInstance)->Args({10000, 100})->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
