// Speed of the meta object core over the tree service library: a keyword lookup among a node's
// children (the most frequent question of the model classes, one service call or more per
// child), the counting walk, and a whole model parsed and rendered through the façade, texts
// crossing as string-service handles. Run by hand with the build's product folder.
#include "model/meta/metaNodeCompareInterfaceC.h"
#include "model/meta/metaObjectC.h"
#include "model/meta/metaTreeApi.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Points the plug-in's binder at the build's product folder before the first tree operation.
bool serviceIsBound() {
    static const bool isBound = [] {
        ::setenv("QUENTAR", VORMNX_QUENTAR_DIR, 0);
        ::setenv("QUENTAR_NOSTARTENV", "1", 0);
        return getMetaTreeApi() != nullptr;
    }();
    return isBound;
}

mzComStringC text(const std::string& utf8) {
    return mzComStringC::fromUtf8(utf8.c_str(), static_cast<int32_t>(utf8.size()));
}

// A list of children C0 ... C(n-1), each holding a number.
metaObjectC listOf(int64_t children) {
    std::string source = "LIST(";
    for (int64_t i = 0; i < children; ++i) {
        source += "C" + std::to_string(i) + "(" + std::to_string(i) + ") ";
    }
    return metaObjectC::loadFromString(text(source + ")"), 1, 0);
}

void keywordLookupOfTheLastChild(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    metaObjectC list = listOf(state.range(0));
    const mzComStringC key = text("C" + std::to_string(state.range(0) - 1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.childNamedAt(key));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel("items: children examined");
}

void countingWalk(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    metaObjectC list = listOf(state.range(0));
    for (auto _ : state) {
        metaNodeCompareDoubleC matcher(7.0);
        benchmark::DoNotOptimize(countMatching(list.getNodeHandle(), matcher, -1));
    }
    state.SetItemsProcessed(state.iterations() * (2 * state.range(0) + 1));
    state.SetLabel("items: nodes visited");
}

void parseAndRenderThroughTheFacade(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    std::string model = "PART(NAME(\"generated\") ITEMS(";
    for (int32_t i = 0; model.size() < (std::size_t{8} << 20); ++i) {
        const std::string n = std::to_string(i);
        model += "SKETCH(NAME(\"sk" + n + "\") LOOP(LINE(POINT(0 " + n + ") POINT(1.5 -" + n +
                 ")) CIRCLE(POINT(0.25 0.5) RAD(3))) ATTR(<str \"Ø " + n + "\"> <i4 " + n + ">)) ";
    }
    model += "))";
    const mzComStringC source = text(model);
    for (auto _ : state) {
        metaObjectC tree = metaObjectC::loadFromString(source, 1, 0);
        benchmark::DoNotOptimize(tree.toText(1, 0).length());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(model.size()));
    state.SetLabel("bytes: model text, parsed and rendered once each");
}

} // namespace

BENCHMARK(keywordLookupOfTheLastChild)->Arg(16)->Arg(256);
BENCHMARK(countingWalk)->Arg(256);
BENCHMARK(parseAndRenderThroughTheFacade)->Unit(benchmark::kMillisecond);
