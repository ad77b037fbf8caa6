// Speed of the 2D shapes: one operation through a plain family view (keyword read, prototype
// lookup, binding) against the same call on the concrete class, the box of a list of shapes,
// the sampling of an arc at the conversion's fine step, the fit of long point lists (which must
// grow linearly with the points) and the conversion of a figure full of ellipse arcs. Run by
// hand with the build's product folder.
#include "model/m2d/mBaseArc2dC.h"
#include "model/m2d/mBaseIntCrv2dC.h"
#include "model/m2d/mBaseLine2dC.h"
#include "model/m2d/mBaseShapes2dC.h"
#include "model/m2d/mValueHelpers.h"

#include "model/meta/metaObjectC.h"

#include "metaBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

using metaBenchSupport::serviceIsBound;
using metaBenchSupport::text;

// Callers keep the returned object in a local for as long as they use a view made from its node
// handle.
metaObjectC parsedTree(const std::string& neutralText) {
    return metaObjectC::loadFromString(text(neutralText), 1, 0);
}

// Measures the same 3-4-5 line as lineLengthOnTheLineClass, so the difference between the two
// times is the price of going through the family view.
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
    // Even i gives a line across the axes, odd i a circle of radius 1: i = 2 runs from (2, 0) to
    // (0, 2), i = 3 is centred at (3, 3). For i = 0 both ends of the line are the origin, so the
    // list also holds a line without length.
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
    // A quarter circle of radius 10 about the origin, given by its start, a point on it at 45
    // degrees (10 * cos 45 = 7.07...) and its end.
    metaObjectC tree = parsedTree("ARC(POINT(10 0) POINT(7.0710678118654755 7.0710678118654755) "
                                  "POINT(0 10))");
    mBaseArc2dC arc(tree.getNodeHandle(), 0);
    mPointList2dT points;
    for (auto _ : state) {
        benchmark::DoNotOptimize(arc.appendPoints(points, 0.01));
    }
}
BENCHMARK(arcSamplingAtTheFineStep);

// An owned free "ICRV2D" with the points.
template <class Point> mBaseIntCrv2dC curveOf(int64_t count, Point&& point) {
    mBaseIntCrv2dC curve = mBaseIntCrv2dC::createIntCrv2d(1);
    // A reference to the base class, not a copy, so the points are appended through curve itself.
    const mBaseShape2dC& node = curve;
    for (int64_t i = 0; i < count; ++i) {
        appendPoint2d(node, point(i));
    }
    return curve;
}

// Fits the curve into a new list per iteration (made and released inside the timing).
void fitEachIteration(benchmark::State& state, mBaseIntCrv2dC& curve) {
    // Declared outside the loop so that the count of the last iteration is still there for the
    // counter; the same curve is fitted in each one.
    int64_t shapes = 0;
    for (auto _ : state) {
        // A new list each time keeps the fitted shapes from piling up over the iterations.
        metaObjectC output = metaObjectC::createKeyNode(text("SHAPES"), 1);
        shapes = curve.fitLinesAndArcs(1e-5, output);
        benchmark::DoNotOptimize(shapes);
    }
    state.counters["shapes"] = static_cast<double>(shapes);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void fitOfAQuarterCircle(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("tree service not bound");
        return;
    }
    const int64_t count = state.range(0);
    mBaseIntCrv2dC curve = curveOf(count, [count](int64_t i) {
        // Dividing by count - 1 puts the last point exactly at the end of the quarter: with 1000
        // points, i = 999 gives the full 1.5707... and i = 0 gives 0. The count must be at least
        // 2, otherwise this is 0 / 0. The cast comes first, so the division is not done in
        // integers.
        const double angle = 1.5707963267948966 * static_cast<double>(i) / (count - 1);
        return vec2d(10.0 * std::cos(angle), 10.0 * std::sin(angle));
    });
    fitEachIteration(state, curve);
}
BENCHMARK(fitOfAQuarterCircle)->Arg(1000)->Arg(10000);

void fitOfAZigZag(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("tree service not bound");
        return;
    }
    // The points run (0, 0), (1, 1), (2, 0), (3, 1), so the direction turns at every inner point
    // and no three neighbours lie on one line. This is the opposite case to the quarter circle,
    // where all points share one arc.
    mBaseIntCrv2dC curve = curveOf(state.range(0), [](int64_t i) {
        return vec2d(static_cast<double>(i), static_cast<double>(i % 2));
    });
    fitEachIteration(state, curve);
}
BENCHMARK(fitOfAZigZag)->Arg(1000)->Arg(10000);

void convertAFigureOfEllipseArcs(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("tree service not bound");
        return;
    }
    std::string items = "FIGURITEMS(";
    for (int64_t i = 0; i < state.range(0); ++i) {
        const std::string x = std::to_string(i * 10);
        // The centres are 10 apart and the larger radius is 4, so neighbouring arcs keep a gap of
        // at least 2 and never touch.
        items += "ELLIPSEARC(POINT(" + x +
                 " 0) RAD1(4) RAD2(1.5) ANGLE(30) ANGLE1(10) "
                 "ANGLE2(200)) ";
    }
    metaObjectC figure = parsedTree(items + ")");
    // ELLIPSEARC, the only shape in the figure, is left out of these keywords, while ELLIPSE is
    // in. Adding it could change what is being measured.
    mShapeKeywordListT keywords;
    for (const char* keyword :
         {"SHAPEATTR", "LINE", "ARC", "CIRCLE", "ELLIPSE", "TEXT", "M2DHATCHES"}) {
        keywords.append(text(keyword));
    }
    int64_t shapes = 0;
    for (auto _ : state) {
        metaObjectC target = metaObjectC::createKeyNode(text("FIGURITEMS"), 1);
        // 0.01 is the step used in arcSamplingAtTheFineStep and 1e-5 the value passed to
        // fitLinesAndArcs above; keep them equal if the results are to be compared.
        shapes = convertShapes2d(figure, 1, keywords, 0.01, 1e-5, target);
        benchmark::DoNotOptimize(shapes);
    }
    state.counters["shapes"] = static_cast<double>(shapes);
    // Items are the ellipse arcs put in, not the shapes that come out; the "shapes" counter
    // reports those.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(convertAFigureOfEllipseArcs)->Arg(100)->Arg(1000);

} // namespace
