// Speed of the assembly operations over whole trees: the unit base of an assembly of n parts of
// 100 features each, converted member document by member document, and the grouping of n mates
// by the connection they make, which compares every mate with every group before it. Run by hand
// with the build's product folder.
#include "model/m3d/m3dAsmC.h"
#include "model/m3d/m3dMatesC.h"

#include "model/meta/metaObjectC.h"

#include "metaBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

using metaBenchSupport::serviceIsBound;
using metaBenchSupport::text;

// A part of 50 sketches of a square, each extruded: 100 features.
std::string partOf100Features(int64_t number) {
    std::string items;
    for (int i = 0; i < 50; ++i) {
        const std::string name = "s" + std::to_string(i);
        items += "SKETCH(NAME(\"" + name + "\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 " +
                 std::to_string(i) +
                 " 1) LOOP(LINE(POINT(0 0) POINT(4 0)) LINE(POINT(4 0) POINT(4 4)) LINE(POINT(4 "
                 "4) POINT(0 4)) LINE(POINT(0 4) POINT(0 0)))) BASE(NAME(\"e" +
                 std::to_string(i) + "\") TYP(EXTRUDE) USED(\"" + name + "\") PARAM(10 0 0)) ";
    }
    return "MEMBER(MAT(1 0 0 0 0 1 0 0 0 0 1 0 " + std::to_string(number * 10) +
           " 0 0 1) PART(NAME(\"P" + std::to_string(number) +
           "\") PARTPREFS(UNITBASE(1)) CONNECT(CONNPOINT(NAME(\"c\"))) ITEMS(" + items + "))) ";
}

void setUnitBaseOfAnAssembly(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    std::string members;
    for (int64_t i = 0; i < state.range(0); ++i) {
        members += partOf100Features(i);
    }
    metaObjectC tree =
        metaObjectC::loadFromString(text("ASSEMBLY(ASMPREFS(UNITBASE(1)) " + members +
                                         "MATES(TRANSZ(MEMBER(\"c@1\" \"c@1\") VALUE(10))))"),
                                    1, 0);
    m3dAsmC assembly(tree.getNodeHandle(), 0);
    // Back and forth, so that every run converts every document.
    bool toInches = true;
    for (auto _ : state) {
        assembly.setUnitBase(toInches ? 25.4 : 1.0, true);
        toInches = !toInches;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(setUnitBaseOfAnAssembly)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// Two members with 32 points each; mate k joins point k % 32 of the first with point k / 32 of
// the second, so every mate opens a group of its own: the worst case of the comparison.
void groupMatesByConnection(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    std::string points;
    for (int i = 0; i < 32; ++i) {
        points += "CONNPOINT(NAME(\"p" + std::to_string(i) + "\")) ";
    }
    const std::string member = "MEMBER(PART(CONNECT(" + points + "))) ";
    std::string mates;
    for (int64_t k = 0; k < state.range(0); ++k) {
        mates += "TRANSZ(MEMBER(\"p" + std::to_string(k % 32) + "@1\" \"p" +
                 std::to_string((k / 32) % 32) + "@2\")) ";
    }
    metaObjectC tree = metaObjectC::loadFromString(
        text("ASSEMBLY(" + member + member + "MATES(" + mates + "))"), 1, 0);
    m3dMatesC list = m3dAsmC(tree.getNodeHandle(), 0).getMates();
    for (auto _ : state) {
        pageMemC<pageMemC<m3dMateC>> groups;
        list.groupByConnection(groups);
        benchmark::DoNotOptimize(groups.count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(groupMatesByConnection)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
