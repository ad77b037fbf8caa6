// Benchmarks of identity comparison (run on every QueryInterface and registry lookup) and of
// a cached type-id lookup.
#include "runtime/com/mzComPtrT.h"
#include "runtime/com/mzComTypeLookupCache.h"
#include "runtime/com/mzIIDS.h"

#include <benchmark/benchmark.h>
#include <map>

namespace {

void exactNameEquality(benchmark::State& state) {
    const mzIIDS requested("mzIComEngineROT2");
    for (auto _ : state) {
        benchmark::DoNotOptimize(requested == mzComIIDs::mzIComEngineROT2);
    }
}
BENCHMARK(exactNameEquality);

void caseBlindNameEquality(benchmark::State& state) {
    // The two names differ only in case, and already at the first letter, so an exact comparison
    // of the characters could not find them equal.
    const mzIIDS requested("CADDOCUMENTMODELDEFINITIONC");
    const mzIIDS implemented("cadDocumentModelDefinitionC");
    for (auto _ : state) {
        benchmark::DoNotOptimize(requested == implemented);
    }
}
BENCHMARK(caseBlindNameEquality);

void registryLookup(benchmark::State& state) {
    std::map<mzIIDS, int> registry;
    char name[] = "classNameNumber00";
    for (int i = 0; i < 100; ++i) {
        // Indexes 15 and 16 are the two trailing zeros: i = 42 writes '4' and '2', giving
        // classNameNumber42. Two digits hold at most 99, so the loop must not go beyond 100 names.
        name[15] = static_cast<char>('0' + i / 10);
        name[16] = static_cast<char>('0' + i % 10);
        registry.emplace(mzIIDS(name), i);
    }
    // Spelled in capitals, so finding entry 42 relies on the map's ordering of mzIIDS ignoring
    // case.
    const mzIIDS wanted("CLASSNAMENUMBER42");
    for (auto _ : state) {
        benchmark::DoNotOptimize(registry.find(wanted));
    }
}
BENCHMARK(registryLookup);

void cachedTypeName(benchmark::State& state) {
    // Looks the same type up once before timing, so the loop repeats a lookup already made.
    benchmark::DoNotOptimize(mzComTypeLookupCache::lookup(typeid(mzComPtrT<mzIUnknown>)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(mzComTypeLookupCache::lookup(typeid(mzComPtrT<mzIUnknown>)));
    }
}
BENCHMARK(cachedTypeName);

} // namespace
