// The definition parts of user-defined features that tests share (see udfDefinitionParts.h).
#include "udfDefinitionParts.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/Curve.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Features/ExtrudeBuilder.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Preferences.h"
#include "NXOpen/Section.h"
#include "NXOpen/Session.h"
#include "NXOpen/Sketch.h"
#include "NXOpen/SmartObject.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "uf.h"
#include "uf_assem.h"
#include "uf_csys.h"
#include "uf_curve.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

namespace udfParts {

namespace {

using SketchT = NXOpen::Sketch;

SketchT::ConstraintGeometry constrained(NXOpen::NXObject* object) {
    SketchT::ConstraintGeometry g;
    g.Geometry = object;
    g.PointType = 0;
    return g;
}

SketchT::DimensionGeometry lineEnd(NXOpen::NXObject* line, int assoc) {
    SketchT::DimensionGeometry g;
    g.Geometry = line;
    g.AssocType = assoc;
    return g;
}

NXOpen::Part*
newDefinitionPart(const std::string& file,
                  NXOpen::BasePart::UnitsType units = NXOpen::BasePart::UnitsMillimeters) {
    auto* part =
        dynamic_cast<NXOpen::Part*>(NXOpen::Session::GetSession()->Parts()->NewBase(file, units));
    EXPECT_NE(part, nullptr) << file;
    return part;
}

std::string cgmBeside(const std::string& folder, const std::string& leaf) {
    std::ofstream(folder + "/" + leaf + ".cgm") << "graphics of " << leaf;
    return folder + "/" + leaf + ".prt";
}

// A rectangle of four lines centred on the face's centre, perpendicular at its corners, centred
// by midpoint constraints and sized by the width and length expressions.
SketchT* centredRectangle(NXOpen::Part* part, tag_t face, NXOpen::Expression* width,
                          NXOpen::Expression* length) {
    const auto update = NXOpen::SmartObject::UpdateOptionWithinModeling;
    const NXOpen::Point3d centre{20, 20, 20};
    NXOpen::Point* p = part->Points()->CreatePoint(centre);
    NXOpen::SketchInPlaceBuilder* builder = part->Sketches()->CreateSketchInPlaceBuilder2(nullptr);
    builder->SetPlaneOption(1);
    builder->SetPlaneReference(dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(face)));
    builder->SetAxisReference(part->Directions()->CreateDirection(centre, {1, 0, 0}, update));
    builder->SetSketchOrigin(p);
    NXOpen::Preferences::SessionSketch* preferences =
        NXOpen::Session::GetSession()->Preferences()->Sketch();
    preferences->SetCreateInferredConstraints(false);
    preferences->SetContinuousAutoDimensioning(false);
    auto* sketch = dynamic_cast<SketchT*>(builder->Commit());
    builder->Destroy();
    sketch->Activate(SketchT::ViewReorientFalse);
    const double w = width->Value();
    const double l = length->Value();
    const NXOpen::Point3d c[4] = {{20 - w / 2, 20 - l / 2, 20},
                                  {20 + w / 2, 20 - l / 2, 20},
                                  {20 + w / 2, 20 + l / 2, 20},
                                  {20 - w / 2, 20 + l / 2, 20}};
    std::vector<NXOpen::Line*> lines;
    for (int i = 0; i < 4; ++i) {
        lines.push_back(part->Curves()->CreateLine(c[i], c[(i + 1) % 4]));
        sketch->AddGeometry(lines.back(),
                            SketchT::InferConstraintsOptionInferCoincidentConstraints);
    }
    sketch->CreatePerpendicularConstraint(constrained(lines[0]), constrained(lines[1]));
    sketch->CreatePerpendicularConstraint(constrained(lines[1]), constrained(lines[2]));
    sketch->CreatePerpendicularConstraint(constrained(lines[3]), constrained(lines[0]));
    sketch->CreateMidpointConstraint(constrained(lines[0]), constrained(p));
    sketch->CreateMidpointConstraint(constrained(lines[1]), constrained(p));
    sketch->CreateDimension(SketchT::ConstraintTypeParallelDim, lineEnd(lines[0], 1),
                            lineEnd(lines[0], 2), c[1], width,
                            SketchT::DimensionOptionCreateAsDriving);
    sketch->CreateDimension(SketchT::ConstraintTypeParallelDim, lineEnd(lines[1], 1),
                            lineEnd(lines[1], 2), c[3], length,
                            SketchT::DimensionOptionCreateAsDriving);
    sketch->Deactivate(SketchT::ViewReorientFalse, SketchT::UpdateLevelModel);
    return sketch;
}

// A cut of the profile from start down to the depth expression, subtracted from the first body,
// with a draft from the start when the angle is not 0.
NXOpen::Features::Feature* cutDown(NXOpen::Part* part, NXOpen::SelectionIntentRule* rule,
                                   const std::string& start = "0", double draftDegrees = 0) {
    NXOpen::Features::ExtrudeBuilder* builder = part->Features()->CreateExtrudeBuilder(nullptr);
    NXOpen::Section* profile = part->Sections()->CreateSection();
    profile->AddToSection({rule}, nullptr, nullptr, nullptr, {}, NXOpen::Section::ModeCreate,
                          false);
    builder->SetSection(profile);
    builder->SetDirection(part->Directions()->CreateDirection(
        {0, 0, 0}, {0, 0, -1}, NXOpen::SmartObject::UpdateOptionWithinModeling));
    builder->Limits()->StartExtend()->Value()->SetRightHandSide(start);
    if (draftDegrees != 0) {
        builder->Draft()->SetDraftOption(
            NXOpen::GeometricUtilities::SimpleDraft::SimpleDraftTypeSimpleFromStart);
        builder->Draft()->FrontDraftAngle()->SetRightHandSide(std::to_string(draftDegrees));
    }
    builder->Limits()->EndExtend()->Value()->SetRightHandSide("depth");
    builder->BooleanOperation()->SetType(
        NXOpen::GeometricUtilities::BooleanOperation::BooleanTypeSubtract);
    builder->BooleanOperation()->SetTargetBodies({part->Bodies()->ToArray().at(0)});
    NXOpen::Features::Feature* cut = builder->CommitFeature();
    builder->Destroy();
    profile->Destroy();
    return cut;
}

// A sketch on the face with its origin at centre, X along +X, holding the curve.
SketchT* sketchOnFace(NXOpen::Part* part, tag_t face, const NXOpen::Point3d& centre,
                      NXOpen::Curve* curve) {
    NXOpen::SketchInPlaceBuilder* builder = part->Sketches()->CreateSketchInPlaceBuilder2(nullptr);
    builder->SetPlaneOption(1);
    builder->SetPlaneReference(dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(face)));
    builder->SetAxisReference(part->Directions()->CreateDirection(
        centre, {1, 0, 0}, NXOpen::SmartObject::UpdateOptionWithinModeling));
    builder->SetSketchOrigin(part->Points()->CreatePoint(centre));
    auto* sketch = dynamic_cast<SketchT*>(builder->Commit());
    builder->Destroy();
    sketch->Activate(SketchT::ViewReorientFalse);
    sketch->AddGeometry(curve, SketchT::InferConstraintsOptionInferNoConstraints);
    sketch->Deactivate(SketchT::ViewReorientFalse, SketchT::UpdateLevelModel);
    return sketch;
}

} // namespace

tag_t topFace(tag_t part, double z) {
    tag_t body = NULL_TAG;
    EXPECT_EQ(UF_OBJ_cycle_objs_in_part(part, UF_solid_type, &body), 0);
    uf_list_p_t faces = NULL_TAG;
    EXPECT_EQ(UF_MODL_ask_body_faces(body, &faces), 0);
    int count = 0;
    EXPECT_EQ(UF_MODL_ask_list_count(faces, &count), 0);
    tag_t found = NULL_TAG;
    for (int i = 0; i < count && found == NULL_TAG; ++i) {
        tag_t face = NULL_TAG;
        EXPECT_EQ(UF_MODL_ask_list_item(faces, i, &face), 0);
        int type = 0;
        double point[3] = {};
        double dir[3] = {};
        double box[6] = {};
        double radius = 0;
        double radData = 0;
        int normDir = 0;
        EXPECT_EQ(UF_MODL_ask_face_data(face, &type, point, dir, box, &radius, &radData, &normDir),
                  0);
        if (type == UF_MODL_PLANAR_FACE && std::fabs(dir[2] * normDir - 1.0) < 1e-9 &&
            std::fabs(point[2] - z) < 1e-9) {
            found = face;
        }
    }
    EXPECT_EQ(UF_MODL_delete_list(&faces), 0);
    return found;
}

std::array<tag_t, 4> rectangleLines(double x0, double y0, double x1, double y1, double z) {
    const double corners[4][3] = {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
    std::array<tag_t, 4> lines{};
    for (int i = 0; i < 4; ++i) {
        UF_CURVE_line_t line{};
        for (int k = 0; k < 3; ++k) {
            line.start_point[k] = corners[i][k];
            line.end_point[k] = corners[(i + 1) % 4][k];
        }
        EXPECT_EQ(UF_CURVE_create_line(&line, &lines[static_cast<size_t>(i)]), 0);
    }
    return lines;
}

std::string writePocketDefinition(const std::string& folder) {
    const std::string file = cgmBeside(folder, "pocket");
    NXOpen::Part* part = newDefinitionPart(file);
    nxstandin::testctl::makeBlock(part->Tag(), 40, 40, 20);
    NXOpen::ExpressionCollection* expressions = part->Expressions();
    NXOpen::Expression* width = expressions->CreateExpression("Number", "width=10");
    NXOpen::Expression* length = expressions->CreateExpression("Number", "length=30");
    NXOpen::Expression* depth = expressions->CreateExpression("Number", "depth=5");
    const tag_t face = topFace(part->Tag(), 20);
    SketchT* sketch = centredRectangle(part, face, width, length);
    NXOpen::Features::Feature* cut =
        cutDown(part, part->ScRuleFactory()->CreateRuleCurveFeature({sketch->Feature()}));
    nxstandin::testctl::makeUdfDefinition(
        part->Tag(), {{topFace(part->Tag(), 20), "Select the top face"}},
        {{width->Tag(), "Width"}, {length->Tag(), "Length"}, {depth->Tag(), "Depth"}},
        {sketch->Feature()->Tag(), cut->Tag()});
    return file;
}

std::string writeSlotDefinition(const std::string& folder) {
    const std::string file = cgmBeside(folder, "slot");
    const tag_t previousWork = UF_ASSEM_ask_work_part();
    NXOpen::Part* part = newDefinitionPart(file);
    NXOpen::Session::GetSession()->Parts()->SetWork(part); // the C calls make curves there
    nxstandin::testctl::makeBlock(part->Tag(), 40, 40, 20);
    NXOpen::Expression* depth = part->Expressions()->CreateExpression("Number", "depth=5");
    const std::array<tag_t, 4> lines = rectangleLines(15, 10, 25, 30, 20);
    UF_SC_section_data_t data{};
    EXPECT_EQ(UF_MODL_initialize_section_data(&data), 0);
    int error = 0;
    data.num_rules = 1;
    data.rule_types = static_cast<int*>(UF_allocate_memory(sizeof(int), &error));
    data.rules =
        static_cast<UF_SC_input_data_t*>(UF_allocate_memory(sizeof(UF_SC_input_data_t), &error));
    EXPECT_EQ(UF_MODL_init_sc_input_data(UF_SC_CURVE_DUMB_CURVES, data.rules), 0);
    data.rule_types[0] = UF_SC_CURVE_DUMB_CURVES;
    data.rules->num_objects = 4;
    data.rules->objects = static_cast<tag_t*>(UF_allocate_memory(sizeof(lines), &error));
    std::copy(lines.begin(), lines.end(), data.rules->objects);
    tag_t section = NULL_TAG;
    EXPECT_EQ(
        UF_MODL_create_section(lines[0], 1, &data, NULL_TAG, nullptr, nullptr, false, &section), 0);
    EXPECT_EQ(UF_MODL_free_section_data(&data), 0);
    std::vector<NXOpen::Curve*> curves;
    for (tag_t line : lines) {
        curves.push_back(dynamic_cast<NXOpen::Curve*>(NXOpen::NXObjectManager::Get(line)));
    }
    NXOpen::Features::Feature* cut =
        cutDown(part, part->ScRuleFactory()->CreateRuleCurveDumb(curves));
    // The face as the cut left it: the parent is the face the UDF is defined on.
    const tag_t face = topFace(part->Tag(), 20);
    nxstandin::testctl::makeUdfDefinition(
        part->Tag(), {{section, "Select the slot outline"}, {face, "Select the face"}},
        {{depth->Tag(), "Depth"}}, {cut->Tag()});
    if (previousWork != NULL_TAG) {
        EXPECT_EQ(UF_ASSEM_set_work_part(previousWork), 0);
    }
    return file;
}

std::string writeDraftedHoleDefinition(const std::string& folder, const draftedHoleC& hole) {
    const std::string file = cgmBeside(folder, "hole");
    const tag_t previousWork = UF_ASSEM_ask_work_part();
    NXOpen::Part* part = newDefinitionPart(file, hole.inches ? NXOpen::BasePart::UnitsInches
                                                             : NXOpen::BasePart::UnitsMillimeters);
    NXOpen::Session::GetSession()->Parts()->SetWork(part); // the C calls make curves there
    nxstandin::testctl::makeBlock(part->Tag(), hole.block[0], hole.block[1], hole.block[2]);
    NXOpen::Expression* depth =
        part->Expressions()->CreateExpression("Number", "depth=" + hole.depth);
    const double top = hole.block[2];
    const NXOpen::Point3d centre{hole.block[0] / 2, hole.block[1] / 2, top};
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t matrix = NULL_TAG;
    EXPECT_EQ(UF_CSYS_create_matrix(identity, &matrix), 0);
    UF_CURVE_arc_t arc{matrix, 0.0, 2 * M_PI, {centre.X + hole.offset, centre.Y, top}, hole.radius};
    tag_t circle = NULL_TAG;
    EXPECT_EQ(UF_CURVE_create_arc(&arc, &circle), 0);
    const tag_t face = topFace(part->Tag(), top);
    SketchT* sketch = sketchOnFace(
        part, face, centre, dynamic_cast<NXOpen::Curve*>(NXOpen::NXObjectManager::Get(circle)));
    NXOpen::Features::Feature* cut =
        cutDown(part, part->ScRuleFactory()->CreateRuleCurveFeature({sketch->Feature()}),
                hole.start, hole.draftDegrees);
    nxstandin::testctl::makeUdfDefinition(
        part->Tag(), {{topFace(part->Tag(), top), "Select the top face"}},
        {{depth->Tag(), "Depth"}}, {sketch->Feature()->Tag(), cut->Tag()});
    if (previousWork != NULL_TAG) {
        EXPECT_EQ(UF_ASSEM_set_work_part(previousWork), 0);
    }
    return file;
}

} // namespace udfParts
