// Speed of the document operations over a whole tree: listing and numbering the documents of an
// assembly of n part members (each member's document reached through the rebound prototype of
// its class), and finding a creation option among n settings. Run by hand with the build's
// product folder.
#include "model/doc/mDocumentCreationOptionSettingsC.h"
#include "model/m3d/m3dDocumentC.h"

#include "model/meta/metaObjectC.h"

#include "metaBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

using metaBenchSupport::serviceIsBound;
using metaBenchSupport::text;

// Builds the text of one assembly "A" with the given number of members, each with an identity
// matrix and a part "P" whose DOCNR starts at 0. With members = 2 the tree holds three documents,
// the assembly and two parts; with 0 only the assembly is left.
std::string assemblyOf(int64_t members) {
    std::string tree = "ASSEMBLY(NAME(\"A\") ";
    for (int64_t i = 0; i < members; ++i) {
        tree += "MEMBER(MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1) PART(NAME(\"P\") DOCNR(0))) ";
    }
    return tree + ")";
}

void collectAllDocuments(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    metaObjectC tree = metaObjectC::loadFromString(text(assemblyOf(state.range(0))), 1, 0);
    m3dDocumentC top(tree.getNodeHandle(), 0);
    for (auto _ : state) {
        // Handing the count to DoNotOptimize keeps the result in use, so the compiler cannot drop
        // the collecting.
        benchmark::DoNotOptimize(top.collectAllDocuments().count());
    }
    // The 1 stands for the assembly itself: Arg(10) counts 11 documents per iteration.
    state.SetItemsProcessed(state.iterations() * (state.range(0) + 1));
}
BENCHMARK(collectAllDocuments)->Arg(10)->Arg(100)->Arg(1000);

void numberDocuments(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    metaObjectC tree = metaObjectC::loadFromString(text(assemblyOf(state.range(0))), 1, 0);
    m3dDocumentC top(tree.getNodeHandle(), 0);
    // The tree is not reloaded between iterations, so whatever one pass writes is what the next
    // pass starts from.
    for (auto _ : state) {
        benchmark::DoNotOptimize(top.numberDocuments(1));
    }
    state.SetItemsProcessed(state.iterations() * (state.range(0) + 1));
}
BENCHMARK(numberDocuments)->Arg(10)->Arg(100)->Arg(1000);

void getSettingAtTheEnd(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    // The wanted setting goes in last, behind KEY0 to KEY(n-1), so a search from the front has to
    // pass all n others first.
    std::string settings = "CREAOPTSETS(";
    for (int64_t i = 0; i < state.range(0); ++i) {
        settings += "CREAOPTSET(KEY(\"KEY" + std::to_string(i) + "\") VAL(\"1\")) ";
    }
    settings += "CREAOPTSET(KEY(\"POOLPATH\") VAL(\"D:/pool\")))";
    metaObjectC tree = metaObjectC::loadFromString(text(settings), 1, 0);
    mDocumentCreationOptionSettingsC list(tree.getNodeHandle(), 0);
    // Asked for as poolPath but stored as POOLPATH, so only a lookup that ignores case can match
    // it. Made before the loop to keep the text conversion out of the timing.
    const mzComStringC name = text("poolPath");
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.getSetting(name, 0).getNodeHandle());
    }
    state.SetItemsProcessed(state.iterations() * (state.range(0) + 1));
}
BENCHMARK(getSettingAtTheEnd)->Arg(10)->Arg(100)->Arg(1000);

} // namespace
