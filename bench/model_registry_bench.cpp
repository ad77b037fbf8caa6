// Speed of the model-class registry and what stands on it: a lookup of a tag's prototype, a
// whole dispatch by tag (tag read, lease, binding and call), the node position index (its
// listing and its lookups), and the before-save pass over trees with and without records.
// Run by hand with the build's product folder.
#include "model/meta/metaNodePositionIndexC.h"
#include "model/meta/metaObjectC.h"
#include "model/meta/metaObjectCustomStorageC.h"
#include "model/meta/metaObjectInterfaceHelperC.h"
#include "model/meta/metaObjectInterfaceHlpGlbC.h"
#include "model/meta/metaTreeApi.h"

#include "metaBenchSupport.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

namespace {

using metaBenchSupport::serviceIsBound;
using metaBenchSupport::text;

// A family of one operation with twenty registered classes, as a model family has.
class benchShapeC : public metaObjectC {
public:
    static constexpr const char kFamilyName[] = "benchShapeC";
    // The index is looked up through one atomic shared by the whole family, so callers pass the
    // name but need not keep the number themselves.
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }
    benchShapeC() = default;
    benchShapeC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    // Called on a plain benchShapeC, this hands the node to the class registered for its tag, and
    // the lambda calls sides() again on that object. The second call ends in the override of
    // benchPolygonC; a registered class without an override would come back here and dispatch
    // again.
    virtual int32_t sides() const {
        return dispatchByTag(*this, 0, [](benchShapeC& p) { return p.sides(); });
    }

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};

// Each N makes a class of its own with a tag of its own, so a node tagged P13 answers 13.
template <int N> class benchPolygonC : public benchShapeC {
public:
    int32_t sides() const override { return N; }
};

} // namespace

// clang-format off
constexpr const char* kPolygonTags[] = {
    "P0",  "P1",  "P2",  "P3",  "P4",  "P5",  "P6",  "P7",  "P8",  "P9",
    "P10", "P11", "P12", "P13", "P14", "P15", "P16", "P17", "P18", "P19",
};
// clang-format on

template <int N>
inline constexpr const char* metaObjectClassKeyword<benchPolygonC<N>> = kPolygonTags[N];

namespace {

// The fold registers the classes in the order of N and stops at the first one that answers false.
// The keyword specialization has to stand before this point, because registering a class may need
// its tag; it is also why the unnamed namespace is closed and reopened around it.
template <int... N> bool registerPolygons(std::integer_sequence<int, N...> /*tags*/) {
    return (metaObjectInterfaceHelperC<benchPolygonC<N>,
                                       benchShapeC>::template registerHelper<benchShapeC>() &&
            ...);
}

// The initializer does the registration before the benchmarks run; the value itself is not read.
// The 20 must agree with the length of kPolygonTags, which is indexed by N.
[[maybe_unused]] const bool kPolygons = registerPolygons(std::make_integer_sequence<int, 20>{});

} // namespace

namespace {

void prototypeLookup(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    // The family index and the tag text are made before the loop, so a round times only taking the
    // lease, reading the prototype and giving the lease back.
    const int32_t family = benchShapeC::familyIndex(benchShapeC::kFamilyName);
    const mzComStringC tag = text("P13");
    for (auto _ : state) {
        metaObjectPrototypeLeaseC lease(family, tag);
        benchmark::DoNotOptimize(lease.prototype());
    }
}

void dispatchByTagCall(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    metaObjectC node = metaObjectC::loadFromString(text("P13(A B)"), 1, 0);
    // The shape borrows the node with an ownership flag of 0, so node must outlive it; the order
    // of the two declarations sees to that.
    const benchShapeC shape(node.getNodeHandle(), 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(shape.sides());
    }
}

// A tree of about n nodes: n / 4 children with three nodes below each.
metaObjectC treeOf(int64_t nodes, const char* childTag) {
    // For 1000 nodes this writes 250 children of four nodes each (the child, V, its number and W),
    // which makes 1001 with ROOT. The division drops a remainder.
    std::string source = "ROOT(";
    for (int64_t i = 0; i < nodes / 4; ++i) {
        source += std::string(childTag) + "(V(" + std::to_string(i) + ") W) ";
    }
    return metaObjectC::loadFromString(text(source + ")"), 1, 0);
}

void positionIndexListing(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    metaObjectC tree = treeOf(state.range(0), "N");
    metaNodePositionIndexC index;
    for (auto _ : state) {
        // Both calls stand inside the round, so the listing is timed whichever of the two does the
        // work.
        index.setRoot(tree.getNodeHandle());
        benchmark::DoNotOptimize(index.count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel("items: nodes listed");
}

void positionIndexLookups(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    metaObjectC tree = treeOf(state.range(0), "N");
    metaNodePositionIndexC index;
    index.setRoot(tree.getNodeHandle());
    const int32_t count = index.count();
    int32_t position = 1;
    for (auto _ : state) {
        // The node found by position feeds the two reverse lookups, so each round asks all three
        // about the same node.
        const metaTreePtrT node = index.nodeAt(position);
        benchmark::DoNotOptimize(index.positionOf(node));
        benchmark::DoNotOptimize(index.nodeByIdentity(metaApi::getIdentity(node)));
        // Positions start at 1. The step runs through 1 to count and then returns to 1: with a
        // count of 1001, 1001 % 1001 + 1 is 1.
        position = position % count + 1;
    }
    state.SetLabel("one round: nodeAt, positionOf, nodeByIdentity");
}

void beforeSavePass(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    // With records: the tree is copied; without: only searched for records.
    metaObjectC tree = treeOf(state.range(0), state.range(1) != 0 ? "MOREF" : "N");
    for (auto _ : state) {
        const metaTreePtrT copy = metaObjectCustomStorageC::beforeSavePass(tree.getNodeHandle(), 0);
        // A result of 0 means there is no copy to give back. Otherwise the copy belongs to the
        // caller, and without the release each round would leave another tree in memory. The
        // release is part of the measured time.
        if (copy != 0) {
            metaApi::releaseNode(copy);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel(state.range(1) != 0 ? "items: nodes, records copied" : "items: nodes searched");
}

BENCHMARK(prototypeLookup);
BENCHMARK(dispatchByTagCall);
BENCHMARK(positionIndexListing)->Arg(1000)->Arg(100000);
BENCHMARK(positionIndexLookups)->Arg(1000)->Arg(100000);
// The second argument picks the child tag: 0 builds N nodes, which are only searched, and 1 builds
// MOREF nodes, which are copied.
BENCHMARK(beforeSavePass)->Args({1000, 0})->Args({1000, 1});

} // namespace
