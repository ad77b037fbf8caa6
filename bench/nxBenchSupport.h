// The NX stand-in set-up the modelling benchmarks share: a fresh session with a plate part, one
// sketched hole cut through it as a caller builds one (a sketch with a circle and a subtracting
// extrude), and a feature patterned over a grid as square as its number of places allows.
#pragma once

#include "NXOpen/BasePart.h"
#include "NXOpen/CoordinateSystem.h"
#include "NXOpen/Curve.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Features/ExtrudeBuilder.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/Features/PatternFeatureBuilder.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Section.h"
#include "NXOpen/Session.h"
#include "NXOpen/Sketch.h"
#include "NXOpen/SmartObject.h"
#include "nxstandin/TestControl.h"
#include "uf_csys.h"
#include "uf_curve.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace nxBenchSupport {

// A fresh session whose work part (never saved) is empty.
inline NXOpen::Part* newPart() {
    nxstandin::testctl::resetSession();
    return dynamic_cast<NXOpen::Part*>(NXOpen::Session::GetSession()->Parts()->NewBase(
        "/tmp/nxstandin-bench-never-saved.prt", NXOpen::BasePart::UnitsMillimeters));
}

// A fresh session whose work part (never saved) holds the block lx × ly × 10 at the origin.
inline NXOpen::Part* newPlate(double lx, double ly) {
    NXOpen::Part* part = newPart();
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

// Where a hole's sketch lies and the extent of its extrude along z, from that plane: on the
// plate's bottom plane from -1 to 11 reaches past both faces of the plate; from 0 to 10 ends on
// them. A converted cut of the plate's thickness is sketched on the top face (plane 10) and
// reaches from 0 to -10.
struct holeDepthS {
    const char* start = "-1";
    const char* end = "11";
    double plane = 0.0;
};

// The curves drawn in a sketch on the plane z = depth.plane with its origin at (x, y), extruded
// along z over the depth and combined with the part's body by the boolean. Answers the extrude.
inline NXOpen::Features::Feature*
extrudeSketch(NXOpen::Part* part, double x, double y, const std::vector<tag_t>& curves,
              holeDepthS depth, NXOpen::GeometricUtilities::BooleanOperation::BooleanType type) {
    NXOpen::SketchInPlaceBuilder* sketchBuilder =
        part->Sketches()->CreateSketchInPlaceBuilder2(nullptr);
    sketchBuilder->SetCsystem(part->CoordinateSystems()->CreateCoordinateSystem(
        {x, y, depth.plane}, NXOpen::Matrix3x3{}, false));
    auto* sketch = dynamic_cast<NXOpen::Sketch*>(sketchBuilder->Commit());
    sketchBuilder->Destroy();
    for (tag_t curve : curves) {
        sketch->AddGeometry(dynamic_cast<NXOpen::Curve*>(NXOpen::NXObjectManager::Get(curve)),
                            NXOpen::Sketch::InferConstraintsOptionInferNoConstraints);
    }
    NXOpen::Features::ExtrudeBuilder* extrude = part->Features()->CreateExtrudeBuilder(nullptr);
    NXOpen::Section* section = part->Sections()->CreateSection();
    section->AddToSection({part->ScRuleFactory()->CreateRuleCurveFeature({sketch->Feature()})},
                          nullptr, nullptr, nullptr, {}, NXOpen::Section::ModeCreate, false);
    extrude->SetSection(section);
    extrude->SetDirection(part->Directions()->CreateDirection(
        {0, 0, 0}, {0, 0, 1}, NXOpen::SmartObject::UpdateOptionWithinModeling));
    extrude->Limits()->StartExtend()->Value()->SetRightHandSide(depth.start);
    extrude->Limits()->EndExtend()->Value()->SetRightHandSide(depth.end);
    extrude->BooleanOperation()->SetType(type);
    NXOpen::Features::Feature* made = extrude->CommitFeature();
    extrude->Destroy();
    section->Destroy();
    return made;
}

// One hole of the radius at (x, y): a sketch on the depth's plane holding a circle, cut through
// the plate by an extrude over the depth. Answers the extrude.
inline NXOpen::Features::Feature* cutHole(NXOpen::Part* part, tag_t matrix, double x, double y,
                                          double radius, holeDepthS depth = {}) {
    UF_CURVE_arc_t arc{matrix, 0.0, 2 * M_PI, {x, y, depth.plane}, radius};
    tag_t circle = NULL_TAG;
    UF_CURVE_create_arc(&arc, &circle);
    return extrudeSketch(part, x, y, {circle}, depth,
                         NXOpen::GeometricUtilities::BooleanOperation::BooleanTypeSubtract);
}

// The plate lx × ly × 10 at the origin as a converted one is made: a sketched rectangle of four
// lines extruded from 0 to 10 into a new body. Answers the extrude.
inline NXOpen::Features::Feature* sketchedPlate(NXOpen::Part* part, double lx, double ly) {
    const double corners[4][2] = {{0, 0}, {lx, 0}, {lx, ly}, {0, ly}};
    std::vector<tag_t> lines;
    for (int i = 0; i < 4; ++i) {
        const double* from = corners[i];
        const double* to = corners[(i + 1) % 4];
        UF_CURVE_line_t line{{from[0], from[1], 0.0}, {to[0], to[1], 0.0}};
        tag_t made = NULL_TAG;
        UF_CURVE_create_line(&line, &made);
        lines.push_back(made);
    }
    return extrudeSketch(part, 0, 0, lines, {"0", "10"},
                         NXOpen::GeometricUtilities::BooleanOperation::BooleanTypeCreate);
}

// The grid of n places: n = columns × rows, as square as n allows.
struct gridS {
    int32_t columns = 1;
    int32_t rows = 1;
};

inline gridS gridOf(int32_t n) {
    gridS grid;
    for (int32_t rows = 1; rows * rows <= n; ++rows) {
        if (n % rows == 0) {
            grid = {n / rows, rows};
        }
    }
    return grid;
}

// The feature patterned by NX's pattern builder over the grid, pitch apart along x and y, as one
// linear pattern. Answers the pattern feature.
inline NXOpen::Features::Feature* patternOverGrid(NXOpen::Part* part,
                                                  NXOpen::Features::Feature* feature,
                                                  const gridS& grid, double pitch) {
    NXOpen::Features::PatternFeatureBuilder* builder =
        part->Features()->CreatePatternFeatureBuilder(nullptr);
    auto* definition = builder->PatternService()->PatternDefinition();
    definition->SetPatternType(NXOpen::GeometricUtilities::PatternDefinition::PatternEnumLinear);
    auto* rectangular = definition->RectangularDefinition();
    const std::string pitchText = std::to_string(pitch);
    rectangular->XSpacing()->NCopies()->SetRightHandSide(std::to_string(grid.columns).c_str());
    rectangular->XSpacing()->PitchDistance()->SetRightHandSide(pitchText.c_str());
    rectangular->SetXDirection(part->Directions()->CreateDirection(
        {0, 0, 0}, {1, 0, 0}, NXOpen::SmartObject::UpdateOptionDontUpdate));
    if (grid.rows > 1) {
        rectangular->SetUseYDirectionToggle(true);
        rectangular->YSpacing()->NCopies()->SetRightHandSide(std::to_string(grid.rows).c_str());
        rectangular->YSpacing()->PitchDistance()->SetRightHandSide(pitchText.c_str());
        rectangular->SetYDirection(part->Directions()->CreateDirection(
            {0, 0, 0}, {0, 1, 0}, NXOpen::SmartObject::UpdateOptionDontUpdate));
    }
    builder->FeatureList()->Add(feature);
    NXOpen::Features::Feature* pattern = builder->CommitFeature();
    builder->Destroy();
    return pattern;
}

} // namespace nxBenchSupport
