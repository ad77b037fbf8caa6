// Speed of unrolling a feature pattern of n instances over an extrude and putting the copies in
// its place (m3dPartItemsC::applyPatternAlternates), once with every instance on a plane of its own
// (each new plane is compared with those made before it) and once with all instances on one plane;
// and of detecting a circular or linear layout of n points with the numbering of its instances.
// Also the merge of collinear lines on a loop of n lines (a square whose edges are each drawn as
// n / 4 collinear pieces). Reports the time per instance or line. Run by hand with the build's
// product folder.
#include "model/features/featPatternGeomCircleC.h"
#include "model/features/featPatternGeomLinearC.h"
#include "model/features/m3dLoopC.h"
#include "model/features/m3dPartItemsC.h"

#include "model/meta/metaObjectC.h"

#include "metaBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

using metaBenchSupport::serviceIsBound;
using metaBenchSupport::text;

const std::string kIdentity = "MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)";

// A part with Plane XY, a square sketch S, the extrude E and a pattern of n instances: moved
// along the sketch normal (distinct planes) or within the sketch plane (one plane).
std::string partText(int64_t n, bool distinctPlanes) {
    std::string points;
    for (int64_t k = 1; k <= n; ++k) {
        const std::string offset = std::to_string(20 * k);
        points += distinctPlanes ? "POINT(0 " + offset + ") " : "POINT(" + offset + " 0) ";
    }
    const std::string layout = distinctPlanes ? "MAT(1 0 0 0 0 0 1 0 0 -1 0 0 0 0 0 1)" : kIdentity;
    return "PART(ITEMS(PLANE(NAME(\"Plane XY\") TYP(XY) " + kIdentity + ") SKETCH(NAME(\"S\") " +
           kIdentity +
           " SKETCHON(PLANE(\"Plane XY\")) LOOP(LINE(POINT(0 0) POINT(10 0)) "
           "LINE(POINT(10 0) POINT(10 10)) LINE(POINT(10 10) POINT(0 10)) "
           "LINE(POINT(0 10) POINT(0 0)))) BASE(NAME(\"E\") TYP(EXTRUDE) USED(\"S\") "
           "PARAM(5 0 0)) FEATPATTERN(NAME(\"PAT\") FPBASEFEAT(NAME(\"E\") POINT3D(0 0 0)) "
           "FPSKETCH(" +
           layout + " FPSKETCHPOINTS(" + points + ")))))";
}

void expandPattern(benchmark::State& state, bool distinctPlanes) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    const mzComStringC source = text(partText(state.range(0), distinctPlanes));
    for (auto _ : state) {
        state.PauseTiming();
        metaObjectC part = metaObjectC::loadFromString(source, 1, 0);
        m3dPartItemsC items(part.childNamedAt(mzComStringC("ITEMS", -1)), 0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(items.applyPatternAlternates());
        state.PauseTiming();
        part = metaObjectC();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void expandPatternDistinctPlanes(benchmark::State& state) {
    expandPattern(state, true);
}
BENCHMARK(expandPatternDistinctPlanes)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void expandPatternSharedPlane(benchmark::State& state) {
    expandPattern(state, false);
}
BENCHMARK(expandPatternSharedPlane)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A pattern whose base point (0, 0, 0) and n - 1 further points lie on a circle of radius 100
// about (-100, 0) at a step of 360 / n degrees, or on a grid of rows of 40 at spacings 10 and 5.
std::string layoutText(int64_t n, bool circular) {
    std::string points;
    for (int64_t k = 1; k < n; ++k) {
        double x = 0.0;
        double y = 0.0;
        if (circular) {
            const double angle =
                2.0 * 3.141592653589793 * static_cast<double>(k) / static_cast<double>(n);
            x = -100.0 + 100.0 * std::cos(angle);
            y = 100.0 * std::sin(angle);
        } else {
            x = 10.0 * static_cast<double>(k % 40);
            y = 5.0 * static_cast<double>(k / 40);
        }
        char point[80];
        std::snprintf(point, sizeof point, "POINT(%.17g %.17g) ", x, y);
        points += point;
    }
    return "FEATPATTERN(NAME(\"PAT\") FPBASEFEAT(NAME(\"E\") POINT3D(0 0 0)) FPSKETCH(" +
           kIdentity + " FPSKETCHPOINTS(" + points + ")))";
}

void detectCircularLayout(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    metaObjectC tree = metaObjectC::loadFromString(text(layoutText(state.range(0), true)), 1, 0);
    m3dFeatGenC pattern(tree.getNodeHandle(), 0);
    featPatternGeomCircleC detector(pattern, 1, 0.1);
    pageMemC<int32_t> indices;
    for (auto _ : state) {
        detector.reset();
        benchmark::DoNotOptimize(detector.detect());
        benchmark::DoNotOptimize(detector.getInstanceIndices(indices));
    }
    if (indices.count() != static_cast<uint64_t>(state.range(0))) {
        state.SkipWithError("the circle was not recovered");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(detectCircularLayout)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void detectLinearLayout(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    metaObjectC tree = metaObjectC::loadFromString(text(layoutText(state.range(0), false)), 1, 0);
    m3dFeatGenC pattern(tree.getNodeHandle(), 0);
    featPatternGeomLinearC detector(pattern, 1);
    pageMemC<int32_t> indices;
    for (auto _ : state) {
        detector.reset();
        benchmark::DoNotOptimize(detector.detect());
        benchmark::DoNotOptimize(detector.getInstanceIndices(indices));
    }
    if (indices.count() != static_cast<uint64_t>(state.range(0))) {
        state.SkipWithError("the grid was not recovered");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(detectLinearLayout)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A square of side n / 4 drawn as n unit lines.
std::string splitSquareText(int64_t n) {
    std::string lines;
    const int64_t side = n / 4;
    const int64_t corners[5][2] = {{0, 0}, {side, 0}, {side, side}, {0, side}, {0, 0}};
    for (int32_t edge = 0; edge < 4; ++edge) {
        const int64_t dx = (corners[edge + 1][0] - corners[edge][0]) / side;
        const int64_t dy = (corners[edge + 1][1] - corners[edge][1]) / side;
        for (int64_t k = 0; k < side; ++k) {
            const int64_t x = corners[edge][0] + k * dx;
            const int64_t y = corners[edge][1] + k * dy;
            lines += "LINE(POINT(" + std::to_string(x) + " " + std::to_string(y) + ") POINT(" +
                     std::to_string(x + dx) + " " + std::to_string(y + dy) + ")) ";
        }
    }
    return "LOOP(" + lines + ")";
}

void mergeCollinearLines(benchmark::State& state) {
    if (!serviceIsBound()) {
        state.SkipWithError("the tree service is not in the product folder");
        return;
    }
    const mzComStringC source = text(splitSquareText(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        metaObjectC tree = metaObjectC::loadFromString(source, 1, 0);
        m3dLoopC loop(tree.getNodeHandle(), 0);
        state.ResumeTiming();
        loop.mergeCollinearLines();
        state.PauseTiming();
        if (loop.getShapeCount() != 4) {
            state.SkipWithError("the square did not come out as four lines");
        }
        tree = metaObjectC();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(mergeCollinearLines)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
