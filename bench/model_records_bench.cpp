// Speed of the meta object core's records: the six-bit codec of binary payloads in both
// directions, a payload written to and read from a node, the checksum of a subtree, and a tree
// with many references rendered and parsed through the save and load passes. Run by hand with
// the build's product folder.
#include "model/meta/metaObjBinDataC.h"
#include "model/meta/metaObjectCRCC.h"
#include "model/meta/metaObjectRefC.h"
#include "model/meta/metaTreeApi.h"

#include "metaBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using metaBenchSupport::serviceIsBound;
using metaBenchSupport::text;

// Position in this string is the six-bit value it stands for: 0 gives '0', 10 gives 'a', 36 gives
// 'A' and 63 gives ';'. The order of the 64 characters therefore matters as much as the set.
const char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ,;";

// Entry i holds i, so a table lookup through this map leaves the value as it was. The encoder
// needs it for its input side, the decoder for both sides.
std::vector<uint8_t> identityMap() {
    std::vector<uint8_t> map(256);
    for (uint32_t i = 0; i < 256; ++i) {
        map[i] = uint8_t(i);
    }
    return map;
}

// Since 131 is odd, the low byte runs through all 256 values before it repeats: the sequence
// starts 7, 138, 13 (269 - 256).
std::vector<uint8_t> someBytes(int64_t count) {
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = uint8_t(i * 131 + 7);
    }
    return bytes;
}

void encodeBytes(benchmark::State& state) {
    const std::vector<uint8_t> identity = identityMap();
    const std::vector<uint8_t> bytes = someBytes(state.range(0));
    // Rounded up to whole characters: 8 bytes are 64 bits, and (64 + 5) / 6 gives 11 characters,
    // the last one only partly filled.
    std::vector<uint8_t> characters((bytes.size() * 8 + 5) / 6);
    for (auto _ : state) {
        uint32_t written = 0;
        benchmark::DoNotOptimize(metaObjBinDataC::regroupBits(
            bytes.data(), uint32_t(bytes.size()), 8, identity.data(), characters.data(),
            uint32_t(characters.size()), 6, reinterpret_cast<const uint8_t*>(kAlphabet), &written));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void decodeText(benchmark::State& state) {
    const std::vector<uint8_t> identity = identityMap();
    // The same rounding as in encodeBytes, so 8 bytes are read from 11 characters. Those carry 66
    // bits, two more than the bytes take.
    std::vector<uint8_t> characters(size_t((state.range(0) * 8 + 5) / 6), 'a');
    std::vector<uint8_t> bytes(size_t(state.range(0)));
    for (auto _ : state) {
        uint32_t written = 0;
        benchmark::DoNotOptimize(metaObjBinDataC::regroupBits(
            characters.data(), uint32_t(characters.size()), 6, identity.data(), bytes.data(),
            uint32_t(bytes.size()), 8, identity.data(), &written));
    }
    // Counts the decoded bytes and not the characters read, which keeps the rate comparable with
    // that of encodeBytes.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void payloadThroughANode(benchmark::State& state) {
    if (!serviceIsBound()) {
        // SkipWithError only marks the run as failed and does not leave the function, so the
        // return is what keeps the node calls below from running.
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    const std::vector<uint8_t> bytes = someBytes(state.range(0));
    std::vector<uint8_t> back(bytes.size());
    // One node serves all rounds, so its creation is not timed and each later round writes to a
    // node that has been written before.
    metaObjBinDataC payload(metaApi::newNamedNode(text("BLOB")), 1);
    for (auto _ : state) {
        (void)payload.setData(bytes.data(), uint32_t(bytes.size()), 0);
        benchmark::DoNotOptimize(payload.getData(back.data(), int32_t(back.size())));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// A part of n sketches, each with a name and three numbers.
std::string partOf(int64_t sketches, const char* extra) {
    std::string source = "PART(NAME(\"p\") ITEMS(";
    for (int64_t i = 0; i < sketches; ++i) {
        source += "SKETCH(NAME(\"s" + std::to_string(i) + "\") 1 2.5 3) ";
    }
    // The first parenthesis closes ITEMS and the last one closes PART, so extra lands beside ITEMS
    // as a further child of the part.
    return source + ")" + extra + ")";
}

void checksumOfASubtree(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    metaObjectC part = metaObjectC::loadFromString(text(partOf(state.range(0), "")), 1, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            metaObjectCRCC::computeSubtreeCrc(part.getNodeHandle(), 1).m_checksum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel("items: sketches");
}

void referencesSavedAndLoaded(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    metaObjectC part = metaObjectC::loadFromString(text(partOf(state.range(0), "")), 1, 0);
    const metaTreePtrT items = part.childNamedAt(text("ITEMS"));
    // One reference per sketch, each to the sketch before it, under the sketch itself.
    metaTreePtrT previous = 0;
    // The first sketch has no predecessor and gets the target 0, so 100 sketches give 99
    // references that point at a node.
    for (metaTreePtrT sketch = metaApi::getFirstChild(items); sketch != 0;
         sketch = metaApi::getNext(sketch)) {
        // The sketch is wrapped with an ownership flag of 0 because it still belongs to the tree
        // held by part.
        metaObjectRefC(metaObjectC(sketch, 0).childByKey(text("MOREF")), 0).setTarget(previous);
        previous = sketch;
    }
    for (auto _ : state) {
        const mzComStringC saved = part.toText(0, 0);
        // The loaded tree is local to the round, so its release is timed together with the save
        // and the load.
        metaObjectC loaded = metaObjectC::loadFromString(saved, 1, 1);
        benchmark::DoNotOptimize(loaded.getNodeHandle());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel("items: references saved and loaded");
}

} // namespace

// The small size shows the fixed cost of a call, the large one (1048576 bytes) the cost per byte.
BENCHMARK(encodeBytes)->Arg(8)->Arg(1 << 20);
BENCHMARK(decodeText)->Arg(8)->Arg(1 << 20);
BENCHMARK(payloadThroughANode)->Arg(8)->Arg(1 << 16);
BENCHMARK(checksumOfASubtree)->Arg(100)->Arg(10000);
BENCHMARK(referencesSavedAndLoaded)->Arg(100)->Arg(2000);
