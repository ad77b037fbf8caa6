// Speed of the meta object core over the tree service library: a keyword lookup among a node's
// children (the most frequent question of the model classes, one service call or more per
// child), the counting walk, a whole model parsed and rendered through the façade, texts
// crossing as string-service handles, and indexed loops over a container's children with and
// without the child-node cache, and the growth of the block array pageMemC. Run by hand with the
// build's product folder.
#include "model/meta/metaNodeCompareInterfaceC.h"
#include "model/meta/metaObjEnumC.h"
#include "model/meta/metaObjKeyContainerC.h"
#include "model/meta/metaObjListContainerC.h"
#include "model/meta/metaObjectC.h"
#include "model/meta/metaTreeApi.h"
#include "model/meta/pageMemC.h"

#include "metaBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

using metaBenchSupport::serviceIsBound;
using metaBenchSupport::text;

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

// Element i for every i: through the container's cache (one step per child in all), against
// the uncached position lookup (i steps for element i).
void indexedLoopOverAList(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    metaObjectC tree = listOf(state.range(0));
    const metaObjListContainerC list(tree.getNodeHandle(), 0);
    const bool cached = state.range(1) != 0;
    for (auto _ : state) {
        const int32_t n = cached ? list.count() : tree.childCount();
        for (int32_t i = 0; i < n; ++i) {
            benchmark::DoNotOptimize(cached ? list.childAt(i)
                                            : tree.childAtPosition(static_cast<uint32_t>(i)));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel(cached ? "items: children, cached" : "items: children, by position");
}

// A keyed loop over every other child: the keyed cache against the uncached n-th-child search.
void keyedLoopOverAContainer(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    std::string source = "L(";
    for (int64_t i = 0; i < state.range(0); ++i) {
        source += i % 2 == 0 ? "P(1) " : "Q ";
    }
    metaObjectC tree = metaObjectC::loadFromString(text(source + ")"), 1, 0);
    const metaObjKeyContainerC container(tree.getNodeHandle(), 0);
    const mzComStringC key = text("P");
    const bool cached = state.range(1) != 0;
    for (auto _ : state) {
        const int32_t n = cached ? container.countByKey(key) : tree.countChildrenByKey(key);
        for (int32_t i = 0; i < n; ++i) {
            benchmark::DoNotOptimize(cached ? container.childByKeyAt(key, i)
                                            : tree.childByKeyNr(i, key));
        }
    }
    state.SetItemsProcessed(state.iterations() * (state.range(0) / 2));
    state.SetLabel(cached ? "items: keyed children, cached" : "items: keyed children, searched");
}

// One step of the child enumerator (a sibling step and a visited-set insertion).
void enumeratorWalk(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    metaObjectC tree = listOf(state.range(0));
    for (auto _ : state) {
        metaObjEnumC walk = tree.begin();
        for (bool more = walk.isValid(); more; more = walk.next()) {
            benchmark::DoNotOptimize(walk.current());
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel("items: children visited");
}

} // namespace

// Appending n elements one by one to an empty block array: one table reallocation per doubling
// of its block count, so the time per element stays flat as n grows.
void blockArrayAppend(benchmark::State& state) {
    const auto n = static_cast<uint64_t>(state.range(0));
    for (auto _ : state) {
        pageMemC<uint64_t> array;
        for (uint64_t i = 0; i < n; ++i) {
            array.append(i);
        }
        benchmark::DoNotOptimize(array.at(n - 1));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(blockArrayAppend)->Arg(1 << 10)->Arg(1 << 16)->Arg(1 << 20);
BENCHMARK(indexedLoopOverAList)->Args({64, 1})->Args({64, 0})->Args({1024, 1})->Args({1024, 0});
BENCHMARK(keyedLoopOverAContainer)->Args({256, 1})->Args({256, 0});
BENCHMARK(enumeratorWalk)->Arg(256);
BENCHMARK(keywordLookupOfTheLastChild)->Arg(16)->Arg(256);
BENCHMARK(countingWalk)->Arg(256);
BENCHMARK(parseAndRenderThroughTheFacade)->Unit(benchmark::kMillisecond);
