// The library's own STL writer on a plate with N patterned holes (10, 100, 1000): putFacetsStl
// as a whole against NX's faceting of the same body alone, each reported in triangles per
// second, to show that the writer stays linear in the triangle count and how much of its time
// lies outside the faceting.
#include "vormlib/ugexports.h"

#include "runtime/com/mzLogChannel.h"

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
#include "uf_facet.h"
#include "uf_obj.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr double kPitch = 10.0;

std::string outputFile() {
    return (std::filesystem::temp_directory_path() /
            ("vormlib-stl-bench-" + std::to_string(getpid()) + ".stl"))
        .string();
}

// A hole of diameter 4 through the plate at (x, y): a sketched circle cut by an extrude.
NXOpen::Features::Feature* cutHole(NXOpen::Part* part, double x, double y) {
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t matrix = NULL_TAG;
    UF_CSYS_create_matrix(identity, &matrix);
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
    auto* feature = dynamic_cast<NXOpen::Features::Feature*>(extrude->CommitFeature());
    extrude->Destroy();
    section->Destroy();
    return feature;
}

// A plate 10 wide and holes × 10 long with one hole in each 10 × 10 square, made as a pattern.
NXOpen::Part* holedPlate(int holes) {
    nxstandin::testctl::resetSession();
    auto* part = dynamic_cast<NXOpen::Part*>(NXOpen::Session::GetSession()->Parts()->NewBase(
        "/tmp/vormlib-stl-bench-never-saved.prt", NXOpen::BasePart::UnitsMillimeters));
    nxstandin::testctl::makeBlock(part->Tag(), holes * kPitch, kPitch, 10.0);
    NXOpen::Features::Feature* hole = cutHole(part, kPitch / 2, kPitch / 2);
    if (holes > 1) {
        nxstandin::testctl::makeLinearPattern(part->Tag(), hole->Tag(), holes, kPitch, {1, 0, 0});
    }
    return part;
}

void traceOff() {
    mzLogChannelCodetrack.level = kLogLevelError + 1;
}

int trianglesOf(tag_t model) {
    int count = 0;
    int facet = -1;
    while (UF_FACET_cycle_facets(model, &facet) == 0 && facet != -1) {
        ++count;
    }
    return count;
}

void BM_PutFacetsStl(benchmark::State& state) {
    traceOff();
    NXOpen::Part* part = holedPlate(static_cast<int>(state.range(0)));
    const std::string out = outputFile();
    const mzComStringC name = mzComStringC::fromUtf8(out.c_str());
    for (auto _ : state) {
        benchmark::DoNotOptimize(putFacetsStl(name, part->Tag()));
    }
    const double triangles = static_cast<double>((std::filesystem::file_size(out) - 84) / 50);
    state.counters["triangles"] = triangles;
    state.counters["triangles_per_s"] =
        benchmark::Counter(triangles, benchmark::Counter::kIsIterationInvariantRate);
    std::filesystem::remove(out);
    nxstandin::testctl::resetSession();
}

// NX's faceting of the plate alone: what any export over new facets must pay.
void BM_FacetingOnly(benchmark::State& state) {
    traceOff();
    NXOpen::Part* part = holedPlate(static_cast<int>(state.range(0)));
    const tag_t body = part->Bodies()->ToArray().front()->Tag();
    double triangles = 0;
    for (auto _ : state) {
        tag_t model = NULL_TAG;
        UF_FACET_facet_solid(body, nullptr, &model);
        triangles = trianglesOf(model);
        UF_OBJ_delete_object(model);
    }
    state.counters["triangles"] = triangles;
    state.counters["triangles_per_s"] =
        benchmark::Counter(triangles, benchmark::Counter::kIsIterationInvariantRate);
    nxstandin::testctl::resetSession();
}

} // namespace

BENCHMARK(BM_PutFacetsStl)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FacetingOnly)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
