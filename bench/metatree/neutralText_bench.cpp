// Speed of the neutral text reader and writer on a generated model of about 50 MB: parsing
// both layouts, releasing the tree, rendering both layouts. Reported as bytes per second of
// text. A JSON DOM parser over a JSON document of the same structure gives a yardstick.
#include "core/metaTreeCore.h"
#include "core/textCodec.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr std::size_t kModelBytes = std::size_t{50} << 20;

// A deterministic part model: sketches with matrices, loops of lines and circles, features
// with names, keywords and parameters, and attribute variants. Coordinates mix short decimals
// with full-precision doubles, as CAD models do.
class modelWriterC {
public:
    std::string text() {
        std::string out = "PART(NAME(\"generated\") UNITBASE(1) ITEMS(";
        for (int feature = 0; out.size() < kModelBytes; ++feature) {
            appendFeature(out, feature);
        }
        out += "))";
        return out;
    }

private:
    std::uint64_t next() {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return m_state >> 33;
    }
    void appendNumber(std::string& out) {
        char buffer[32];
        std::uint64_t pick = next() % 4;
        if (pick == 0) {
            std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(next() % 200) - 100);
        } else if (pick == 1) {
            std::snprintf(buffer, sizeof buffer, "%.17g", static_cast<double>(next()) / 7.0e5);
        } else {
            std::snprintf(buffer, sizeof buffer, "%.3f",
                          static_cast<double>(next() % 100000) / 1e3);
        }
        out += buffer;
    }
    void appendPoint(std::string& out) {
        out += "POINT(";
        appendNumber(out);
        out += ' ';
        appendNumber(out);
        out += ") ";
    }
    void appendFeature(std::string& out, int feature) {
        std::string name = std::to_string(feature);
        out += "SKETCH(NAME(\"sk" + name + "\") MAT(";
        for (int i = 0; i < 16; ++i) {
            appendNumber(out);
            out += i < 15 ? " " : ") ";
        }
        out += "SKETCHON(PLANE(\"Plane XY\")) LOOP(";
        for (int line = 0; line < 4; ++line) {
            out += "LINE(";
            appendPoint(out);
            appendPoint(out);
            out += ") ";
        }
        out += "CIRCLE(";
        appendPoint(out);
        out += "RAD(";
        appendNumber(out);
        out += "))) ";
        out += "ATTR(<str \"Bohrung \u00d8 " + name + "\"> <i4 " + name + "> <r8 0.25>)) ";
        out += "BASE(NAME(\"E" + name + "\") TYP(EXTRUDE) USED(\"sk" + name +
               "\") PARAM(10.5 0.0 0.0)) ";
    }

    std::uint64_t m_state = 42;
};

// The model in one layout, made once.
const std::string& modelText(std::uint32_t mode) {
    static const std::array<std::string, 2> texts = [] {
        std::string generated = modelWriterC().text();
        metatree::nodeHandleT root = metatree::parseUtf8(generated);
        std::string lines[2];
        metatree::renderUtf8(root, lines[0], 0);
        metatree::renderUtf8(root, lines[1], 1);
        metatree::releaseNode(root);
        return std::array<std::string, 2>{lines[0], lines[1]};
    }();
    return texts[mode];
}

void parse(benchmark::State& state) {
    const std::string& text = modelText(static_cast<std::uint32_t>(state.range(0)));
    for (auto _ : state) {
        metatree::nodeHandleT root = metatree::parseUtf8(text);
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        metatree::releaseNode(root);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(parse)->Arg(0)->Arg(1)->ArgName("mode")->Unit(benchmark::kMillisecond);

void parseAndRelease(benchmark::State& state) {
    const std::string& text = modelText(1);
    for (auto _ : state) {
        metatree::releaseNode(metatree::parseUtf8(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(parseAndRelease)->Unit(benchmark::kMillisecond);

void render(benchmark::State& state) {
    auto mode = static_cast<std::uint32_t>(state.range(0));
    metatree::nodeHandleT root = metatree::parseUtf8(modelText(1));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text;
        metatree::renderUtf8(root, text, mode);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    metatree::releaseNode(root);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(render)->Arg(0)->Arg(1)->ArgName("mode")->Unit(benchmark::kMillisecond);

// The yardstick: the same tree as a JSON document ({"t":tag,"c":[children]} for name nodes,
// JSON strings and numbers for tokens), parsed into a DOM.
void appendJson(metatree::nodeHandleT node, std::string& out) {
    for (bool isFirst = true; node != 0; node = metatree::getNext(node), isFirst = false) {
        out += isFirst ? "" : ",";
        std::u16string token;
        metatree::writeTokenText(node, token);
        if (metatree::getKind(node) == metatree::nodeKindE::NameNode) {
            out += "{\"t\":\"" + metatree::toUtf8(token) + "\",\"c\":[";
            appendJson(metatree::getFirstChild(node), out);
            out += "]}";
        } else if (metatree::isNumber(node) || metatree::isString(node)) {
            out += metatree::toUtf8(token); // the model's strings need no other escapes
        } else {
            out += "\"" + std::to_string(static_cast<int>(metatree::getKind(node))) + "\"";
        }
    }
}

void jsonDomYardstick(benchmark::State& state) {
    static const std::string json = [] {
        metatree::nodeHandleT root = metatree::parseUtf8(modelText(0));
        std::string out = "[";
        appendJson(root, out);
        metatree::releaseNode(root);
        return out + "]";
    }();
    for (auto _ : state) {
        nlohmann::json document = nlohmann::json::parse(json);
        benchmark::DoNotOptimize(document);
        state.PauseTiming();
        document = nullptr;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}
BENCHMARK(jsonDomYardstick)->Unit(benchmark::kMillisecond);

} // namespace
