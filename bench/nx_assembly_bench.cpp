// Assembly cost in the NX stand-in: asking the face data of a face occurrence (the prototype's
// body moved by the component's transform) against the prototype's, and solving a network of N
// components, each held at a distance from a fixed plate, after all of them were moved away; and
// the status of a component n levels down a nested assembly (one walk up its parents, so linear
// in n).
#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/Expression.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Positioning/ComponentPositioner.h"
#include "NXOpen/Positioning/Constraint.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using NXOpen::Assemblies::Component;
using NXOpen::Positioning::Constraint;

NXOpen::Part* newPart(const std::string& name) {
    return dynamic_cast<NXOpen::Part*>(NXOpen::Session::GetSession()->Parts()->NewBase(
        "/tmp/nxstandin-bench-never-saved-" + name + ".prt", NXOpen::BasePart::UnitsMillimeters));
}

// The top face (z = 10) of the part's only body.
NXOpen::Face* topFace(NXOpen::Part* part) {
    for (NXOpen::Face* face : part->Bodies()->ToArray().at(0)->GetFaces()) {
        int type = 0;
        int sense = 0;
        double point[3];
        double dir[3];
        double box[6];
        double radius = 0;
        double data = 0;
        UF_MODL_ask_face_data(face->Tag(), &type, point, dir, box, &radius, &data, &sense);
        if (type == UF_MODL_PLANAR_FACE && std::fabs(point[2] - 10) < 1e-9 && dir[2] * sense > 0) {
            return face;
        }
    }
    return nullptr;
}

struct assemblyC {
    NXOpen::Part* assembly = nullptr;
    NXOpen::Part* block = nullptr;
    std::vector<Component*> components;
};

// An assembly of a fixed plate component and n block components.
assemblyC makeAssembly(int n) {
    nxstandin::testctl::resetSession();
    assemblyC made;
    made.assembly = newPart("assembly");
    made.block = newPart("block");
    nxstandin::testctl::makeBlock(made.block->Tag(), 10, 10, 10);
    NXOpen::Assemblies::ComponentAssembly* assembly = made.assembly->ComponentAssembly();
    for (int i = 0; i <= n; ++i) {
        NXOpen::PartLoadStatus* status = nullptr;
        made.components.push_back(assembly->AddComponent(made.block->FullPath(), "", "B",
                                                         {20.0 * i, 0, 0}, {}, -1, &status));
        delete status;
    }
    return made;
}

void occurrenceFaceData(benchmark::State& state) {
    assemblyC made = makeAssembly(static_cast<int>(state.range(0)));
    NXOpen::Face* prototype = topFace(made.block);
    tag_t face = state.range(1) ? made.components.back()->FindOccurrence(prototype)->Tag()
                                : prototype->Tag();
    int type = 0;
    int sense = 0;
    double point[3];
    double dir[3];
    double box[6];
    double radius = 0;
    double data = 0;
    for (auto _ : state) {
        UF_MODL_ask_face_data(face, &type, point, dir, box, &radius, &data, &sense);
        benchmark::DoNotOptimize(point[0]);
    }
    state.SetLabel(state.range(1) ? "occurrence" : "prototype");
}

void solveDistances(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    assemblyC made = makeAssembly(n);
    NXOpen::Positioning::ComponentPositioner* positioner =
        made.assembly->ComponentAssembly()->Positioner();
    NXOpen::Face* top = topFace(made.block);
    Component* plate = made.components.front();
    Constraint* fixed = positioner->CreateConstraint(true);
    fixed->SetConstraintType(Constraint::TypeFix);
    fixed->CreateConstraintReference(plate, plate, false, false, false);
    for (int i = 1; i <= n; ++i) {
        Constraint* distance = positioner->CreateConstraint(true);
        distance->SetConstraintType(Constraint::TypeDistance);
        distance->SetConstraintAlignment(Constraint::AlignmentCoAlign);
        distance->Expression()->SetRightHandSide(std::to_string(5 * i));
        distance->CreateConstraintReference(
            made.components[i], made.components[i]->FindOccurrence(top), false, false, false);
        distance->CreateConstraintReference(plate, plate->FindOccurrence(top), false, false, false)
            ->SetFixHint(true);
    }
    NXOpen::Positioning::Network* network = positioner->EstablishNetwork();
    network->SetMoveObjectsState(true);
    const NXOpen::Matrix3x3 tilt = {
        1, 0, 0, 0, 0.995004165, 0.0998334166, 0, -0.0998334166, 0.995004165};
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 1; i <= n; ++i) {
            made.assembly->ComponentAssembly()->MoveComponent(made.components[i], {0, 0, 3}, tilt);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(network->Solve());
    }
    state.SetComplexityN(n);
}

// The status of a component depth levels down an assembly whose parts are nested 32 levels
// deep, each holding the one below as its only component (the same parts loaded for every
// depth, so the figures show the cost of the depth alone).
void nestedComponentStatus(benchmark::State& state) {
    constexpr int kLevels = 32;
    const int depth = static_cast<int>(state.range(0));
    nxstandin::testctl::resetSession();
    NXOpen::Part* below = newPart("level0");
    nxstandin::testctl::makeBlock(below->Tag(), 10, 10, 10);
    for (int level = 1; level <= kLevels; ++level) {
        NXOpen::Part* above = newPart("level" + std::to_string(level));
        NXOpen::PartLoadStatus* status = nullptr;
        above->ComponentAssembly()->AddComponent(below->FullPath(), "", "L", {1, 0, 0}, {}, -1,
                                                 &status);
        delete status;
        below = above;
    }
    Component* asked = below->ComponentAssembly()->RootComponent();
    for (int level = 0; level < depth; ++level) {
        asked = asked->GetChildren().at(0);
    }
    const tag_t tag = asked->Tag();
    for (auto _ : state) {
        benchmark::DoNotOptimize(UF_OBJ_ask_status(tag));
    }
    state.SetComplexityN(depth);
}

} // namespace

BENCHMARK(occurrenceFaceData)->Args({1, 0})->Args({1, 1})->Args({64, 1});
BENCHMARK(solveDistances)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(nestedComponentStatus)->Arg(8)->Arg(16)->Arg(24)->Arg(32)->Complexity(benchmark::oN);
