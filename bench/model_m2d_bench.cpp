// Speed of the 2D shapes: one operation through a plain family view (keyword read, prototype
// lookup, binding) against the same call on the concrete class, the box of a list of shapes,
// and the sampling of an arc at the conversion's fine step. Run by hand with the build's
// product folder.
#include "model/m2d/mBaseArc2dC.h"
#include "model/m2d/mBaseLine2dC.h"
#include "model/m2d/mBaseShapes2dC.h"

#include "model/meta/metaObjectC.h"

#include "metaBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

using metaBenchSupport::serviceIsBound;
using metaBenchSupport::text;

metaObjectC parsedTree(const std::string& neutralText) {
    return metaObjectC::loadFromString(text(neutralText), 1, 0);
}

void lineLengthThroughTheFamilyView(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("tree service not bound");
        return;
    }
    metaObjectC tree = parsedTree("LINE(POINT(0 0) POINT(3 4))");
    mBaseShape2dC shape(tree.getNodeHandle(), 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(shape.getLength());
    }
}
BENCHMARK(lineLengthThroughTheFamilyView);

void lineLengthOnTheLineClass(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("tree service not bound");
        return;
    }
    metaObjectC tree = parsedTree("LINE(POINT(0 0) POINT(3 4))");
    mBaseLine2dC line(tree.getNodeHandle(), 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(line.getLength());
    }
}
BENCHMARK(lineLengthOnTheLineClass);

void boxOfAShapeList(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("tree service not bound");
        return;
    }
    std::string shapes = "SHAPES(";
    for (int64_t i = 0; i < state.range(0); ++i) {
        const std::string x = std::to_string(i);
        shapes += i % 2 == 0 ? "LINE(POINT(" + x + " 0) POINT(0 " + x + ")) "
                             : "CIRCLE(POINT(" + x + " " + x + ") RAD(1)) ";
    }
    metaObjectC tree = parsedTree(shapes + ")");
    for (auto _ : state) {
        vec2d min;
        vec2d max;
        benchmark::DoNotOptimize(getBoundingBoxShapes2d(tree, &min, &max));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(boxOfAShapeList)->Arg(100)->Arg(1000);

void arcSamplingAtTheFineStep(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("tree service not bound");
        return;
    }
    metaObjectC tree = parsedTree("ARC(POINT(10 0) POINT(7.0710678118654755 7.0710678118654755) "
                                  "POINT(0 10))");
    mBaseArc2dC arc(tree.getNodeHandle(), 0);
    mPointList2dT points;
    for (auto _ : state) {
        benchmark::DoNotOptimize(arc.appendPoints(points, 0.01));
    }
}
BENCHMARK(arcSamplingAtTheFineStep);

} // namespace
