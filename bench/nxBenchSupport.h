// The NX stand-in set-up the modelling benchmarks share: a fresh session with a plate part, and
// one sketched hole cut through it as a caller builds one (a sketch with a circle and a
// subtracting extrude).
#pragma once

#include "NXOpen/BasePart.h"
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

#include <cmath>

namespace nxBenchSupport {

// A fresh session whose work part (never saved) holds the block lx × ly × 10 at the origin.
inline NXOpen::Part* newPlate(double lx, double ly) {
    nxstandin::testctl::resetSession();
    auto* part = dynamic_cast<NXOpen::Part*>(NXOpen::Session::GetSession()->Parts()->NewBase(
        "/tmp/nxstandin-bench-never-saved.prt", NXOpen::BasePart::UnitsMillimeters));
    nxstandin::testctl::makeBlock(part->Tag(), lx, ly, 10.0);
    return part;
}

// The identity orientation as an NX matrix object, for the circles of cutHole.
inline tag_t identityMatrix() {
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t matrix = NULL_TAG;
    UF_CSYS_create_matrix(identity, &matrix);
    return matrix;
}

// One hole of the radius at (x, y): a sketch on the plate's bottom plane holding a circle, cut
// through the plate by an extrude from -1 to 11. Answers the extrude.
inline NXOpen::Features::Feature* cutHole(NXOpen::Part* part, tag_t matrix, double x, double y,
                                          double radius) {
    UF_CURVE_arc_t arc{matrix, 0.0, 2 * M_PI, {x, y, 0.0}, radius};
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
    NXOpen::Features::Feature* made = extrude->CommitFeature();
    extrude->Destroy();
    section->Destroy();
    return made;
}

} // namespace nxBenchSupport
