// Modelling cost in the NX stand-in: a plate with N sketched holes cut one after the other, each
// hole a sketch with a circle and a subtracting extrude, as a caller builds them. Reports the
// time per hole over all N and over the first and last tenth, to show how the cost grows.
#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/CoordinateSystem.h"
#include "NXOpen/Curve.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Features/ExtrudeBuilder.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Section.h"
#include "NXOpen/Session.h"
#include "NXOpen/Sketch.h"
#include "NXOpen/SmartObject.h"
#include "nxstandin/TestControl.h"
#include "uf_csys.h"
#include "uf_curve.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

using clockT = std::chrono::steady_clock;

constexpr double kPitch = 10.0;

NXOpen::Part* newPlate(int side) {
    nxstandin::testctl::resetSession();
    auto* part = dynamic_cast<NXOpen::Part*>(NXOpen::Session::GetSession()->Parts()->NewBase(
        "/tmp/nxstandin-bench-never-saved.prt", NXOpen::BasePart::UnitsMillimeters));
    nxstandin::testctl::makeBlock(part->Tag(), side * kPitch, side * kPitch, 10.0);
    return part;
}

// One hole of diameter 4 at (x, y): a sketch on the plate's bottom plane holding a circle, cut
// through the plate by an extrude from -1 to 11.
void cutHole(NXOpen::Part* part, tag_t matrix, double x, double y) {
    UF_CURVE_arc_t arc{matrix, 0.0, 2 * M_PI, {x, y, 0.0}, 2.0};
    tag_t circle = NULL_TAG;
    UF_CURVE_create_arc(&arc, &circle);
    NXOpen::SketchInPlaceBuilder* sketchBuilder =
        part->Sketches()->CreateSketchInPlaceBuilder2(nullptr);
    sketchBuilder->SetCsystem(
        part->CoordinateSystems()->CreateCoordinateSystem({x, y, 0.0}, NXOpen::Matrix3x3{}, false));
    auto* sketch = dynamic_cast<NXOpen::Sketch*>(sketchBuilder->Commit());
    sketchBuilder->Destroy();
    sketch->AddGeometry(dynamic_cast<NXOpen::Curve*>(NXOpen::NXObjectManager::Get(circle)),
                        NXOpen::Sketch::InferConstraintsOptionInferNoConstraints);

    NXOpen::Features::ExtrudeBuilder* extrude = part->Features()->CreateExtrudeBuilder(nullptr);
    NXOpen::Section* section = part->Sections()->CreateSection();
    section->AddToSection({part->ScRuleFactory()->CreateRuleCurveFeature({sketch->Feature()})},
                          nullptr, nullptr, nullptr, {}, NXOpen::Section::ModeCreate, false);
    extrude->SetSection(section);
    extrude->SetDirection(part->Directions()->CreateDirection(
        {0, 0, 0}, {0, 0, 1}, NXOpen::SmartObject::UpdateOptionWithinModeling));
    extrude->Limits()->StartExtend()->Value()->SetRightHandSide("-1");
    extrude->Limits()->EndExtend()->Value()->SetRightHandSide("11");
    extrude->BooleanOperation()->SetType(
        NXOpen::GeometricUtilities::BooleanOperation::BooleanTypeSubtract);
    extrude->CommitFeature();
    extrude->Destroy();
    section->Destroy();
}

void BM_SketchedHoles(benchmark::State& state) {
    const int holes = static_cast<int>(state.range(0));
    int side = 1;
    while (side * side < holes) {
        ++side;
    }
    double total = 0.0;
    double firstTenth = 0.0;
    double lastTenth = 0.0;
    for (auto _ : state) {
        NXOpen::Part* part = newPlate(side);
        const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        tag_t matrix = NULL_TAG;
        UF_CSYS_create_matrix(identity, &matrix);
        const int tenth = std::max(1, holes / 10);
        for (int i = 0; i < holes; ++i) {
            clockT::time_point start = clockT::now();
            cutHole(part, matrix, (i % side + 0.5) * kPitch, (i / side + 0.5) * kPitch);
            double seconds = std::chrono::duration<double>(clockT::now() - start).count();
            total += seconds;
            firstTenth += i < tenth ? seconds : 0.0;
            lastTenth += i >= holes - tenth ? seconds : 0.0;
        }
        state.SetIterationTime(total);
        benchmark::DoNotOptimize(part->Bodies()->ToArray().size());
    }
    const double tenth = std::max(1, holes / 10);
    state.counters["ms_per_hole"] = 1e3 * total / holes / static_cast<double>(state.iterations());
    state.counters["ms_per_hole_first_tenth"] =
        1e3 * firstTenth / tenth / static_cast<double>(state.iterations());
    state.counters["ms_per_hole_last_tenth"] =
        1e3 * lastTenth / tenth / static_cast<double>(state.iterations());
    nxstandin::testctl::resetSession();
}

} // namespace

BENCHMARK(BM_SketchedHoles)
    ->Arg(10)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
