// What a boolean that changes nothing gives, as NX gives it: an extruded cut whose tool misses
// the body and a pattern copy that falls off it warn on their feature (the body is kept as it
// was); uniting a solid that does not touch the body is refused.
#include "nxModelFixture.h"

#include "NXOpen/Features/PatternFeatureBuilder.h"
#include "NXOpen/Features/RuledBuilder.h"
#include "uf_modl_feat.h"

#include <cmath>
#include <numbers>

namespace {

using PatternDefinitionT = NXOpen::GeometricUtilities::PatternDefinition;
const char* const kMisses = "Tool body completely outside target body";

bool warns(NXOpen::Features::Feature* feature) {
    for (const NXOpen::NXString& text : feature->GetFeatureWarningMessages()) {
        if (text.str() == kMisses) {
            return true;
        }
    }
    return false;
}

} // namespace

// A 40 x 20 x 10 block.
class booleanOutcomes : public nxModelTest {
protected:
    void SetUp() override {
        nxModelTest::SetUp();
        nxstandin::testctl::makeBlock(part()->Tag(), 40, 20, 10);
    }

    /* A circle of radius 3 at (x, y) extruded through the block's height, with the boolean. */
    NXOpen::Features::Feature* cylinderAt(double x, double y, Boolean::BooleanType boolean) {
        extrudeC extrusion;
        extrusion.curves = {circle({x, y, 0}, 3.0)};
        extrusion.boolean = boolean;
        extrusion.targets = {firstBody()};
        return extrude(extrusion);
    }

    /* A linear pattern of the base: copies along X at a pitch of 30. */
    NXOpen::Features::PatternFeature* linear(NXOpen::Features::Feature* base, int copies) {
        auto* builder = part()->Features()->CreatePatternFeatureBuilder(nullptr);
        destroyAtExitC<NXOpen::Features::PatternFeatureBuilder> destroy{builder};
        PatternDefinitionT* definition = builder->PatternService()->PatternDefinition();
        definition->SetPatternType(PatternDefinitionT::PatternEnumLinear);
        auto* grid = definition->RectangularDefinition();
        grid->XSpacing()->NCopies()->SetRightHandSide(std::to_string(copies));
        grid->XSpacing()->PitchDistance()->SetRightHandSide("30");
        grid->SetXDirection(part()->Directions()->CreateDirection(
            {0, 0, 0}, {1, 0, 0}, NXOpen::SmartObject::UpdateOptionDontUpdate));
        builder->FeatureList()->Add(base);
        builder->SetPatternMethod(
            NXOpen::Features::PatternFeatureBuilder::PatternMethodOptionsSimple);
        return dynamic_cast<NXOpen::Features::PatternFeature*>(builder->CommitFeature());
    }
};

TEST_F(booleanOutcomes, aCutWhoseToolMissesWarnsAndKeepsTheBody) {
    NXOpen::Features::Feature* inside = cylinderAt(10, 10, Boolean::BooleanTypeSubtract);
    EXPECT_FALSE(warns(inside));
    NXOpen::Features::Feature* apart = cylinderAt(100, 10, Boolean::BooleanTypeSubtract);
    EXPECT_TRUE(warns(apart));
    EXPECT_TRUE(apart->GetFeatureErrorMessages().empty()) << "NX keeps the feature";
    EXPECT_NEAR(onlyBody().volume, 8000 - 90 * std::numbers::pi, 1e-6);
    // The warning is the rebuild's too.
    ASSERT_EQ(UF_MODL_update_all_features(), 0);
    EXPECT_TRUE(warns(apart));
}

TEST_F(booleanOutcomes, aPatternCopyOffTheBodyWarnsOnItsInstance) {
    struct caseC {
        const char* label;
        Boolean::BooleanType boolean;
        double y;      // of the base cylinder: a cut within the block, a boss beside it
        double volume; // of the body after the pattern: base and first copy act, the rest not
    };
    const caseC cases[] = {
        {"holes", Boolean::BooleanTypeSubtract, 10, 8000 - 2 * 90 * std::numbers::pi},
        {"bosses", Boolean::BooleanTypeUnite, 0, 8000 + 2 * 45 * std::numbers::pi},
    };
    for (const caseC& c : cases) {
        SetUp();
        NXOpen::Features::Feature* base = cylinderAt(5, c.y, c.boolean);
        NXOpen::Features::PatternFeature* pattern = linear(base, 3); // x = 5, 35, 65
        ASSERT_NE(pattern, nullptr) << c.label;
        EXPECT_NEAR(onlyBody().volume, c.volume, 1e-6) << c.label;
        std::vector<NXOpen::Features::Feature*> instances = pattern->GetFeatures();
        ASSERT_EQ(instances.size(), 2u) << c.label;
        EXPECT_FALSE(warns(instances[0])) << c.label << ": the copy at x = 35 acts";
        EXPECT_TRUE(warns(instances[1])) << c.label << ": the copy at x = 65 is off the body";
        EXPECT_TRUE(pattern->GetFeatureErrorMessages().empty()) << c.label;
        TearDown();
    }
}

// Copies that overlap are cut as one after another would be: a copy wholly within an earlier
// copy removes nothing more and warns on its instance, while a copy that overlaps one acts.
TEST_F(booleanOutcomes, aPatternCopyWithinAnEarlierCopyWarnsOnItsInstance) {
    NXOpen::Features::Feature* base = cylinderAt(5, 10, Boolean::BooleanTypeSubtract);
    auto* builder = part()->Features()->CreatePatternFeatureBuilder(nullptr);
    destroyAtExitC<NXOpen::Features::PatternFeatureBuilder> destroy{builder};
    PatternDefinitionT* definition = builder->PatternService()->PatternDefinition();
    definition->SetPatternType(PatternDefinitionT::PatternEnumGeneral);
    definition->GeneralDefinition()->SetFromLocationPoint(
        part()->Points()->CreatePoint({5, 10, 0}));
    definition->GeneralDefinition()->ToPoints()->AddToSection(
        {part()->ScRuleFactory()->CreateRuleCurveDumbFromPoints(
            {part()->Points()->CreatePoint({20, 10, 0}), part()->Points()->CreatePoint({20, 10, 0}),
             part()->Points()->CreatePoint({24, 10, 0})})},
        nullptr, nullptr, nullptr, {0, 0, 0}, NXOpen::Section::ModeCreate, false);
    definition->PatternOrientation()->SetGeneralOrientationOption(1);
    builder->FeatureList()->Add(base);
    builder->SetPatternMethod(NXOpen::Features::PatternFeatureBuilder::PatternMethodOptionsSimple);
    auto* pattern = dynamic_cast<NXOpen::Features::PatternFeature*>(builder->CommitFeature());
    ASSERT_NE(pattern, nullptr);
    const double hole = 90 * std::numbers::pi;
    const double lens = 10 * (18 * std::acos(2.0 / 3.0) - 2 * std::sqrt(20.0)); // 4 apart
    EXPECT_NEAR(onlyBody().volume, 8000 - 3 * hole + lens, 1e-6);
    std::vector<NXOpen::Features::Feature*> instances = pattern->GetFeatures();
    ASSERT_EQ(instances.size(), 3u);
    EXPECT_FALSE(warns(instances[0])) << "the copy at x = 20 acts";
    EXPECT_TRUE(warns(instances[1])) << "the second copy at x = 20 removes nothing more";
    EXPECT_FALSE(warns(instances[2])) << "the copy at x = 24 overlaps the first and acts";
    EXPECT_TRUE(pattern->GetFeatureErrorMessages().empty());
}

TEST_F(booleanOutcomes, unitingASolidThatTouchesNothingIsRefused) {
    const double before = onlyBody().volume;
    EXPECT_EQ(codeOf([&] { cylinderAt(100, 10, Boolean::BooleanTypeUnite); }),
              NX_ERR_BOOLEAN_FAILED);
    EXPECT_EQ(part()->Bodies()->ToArray().size(), 1u);
    EXPECT_NEAR(onlyBody().volume, before, 1e-6) << "the refused feature leaves no trace";

    // Two bodies apart, united by the boolean builder: refused too, both kept.
    cylinderAt(100, 10, Boolean::BooleanTypeCreate);
    std::vector<NXOpen::Body*> bodies = part()->Bodies()->ToArray();
    ASSERT_EQ(bodies.size(), 2u);
    auto* builder = part()->Features()->CreateBooleanBuilderUsingCollector(nullptr);
    destroyAtExitC<NXOpen::Features::BooleanBuilder> destroy{builder};
    builder->SetOperation(Boolean::BooleanTypeUnite);
    builder->SetTarget(bodies[0]);
    NXOpen::ScCollector* tools = part()->ScCollectors()->CreateCollector();
    tools->ReplaceRules({part()->ScRuleFactory()->CreateRuleBodyDumb({bodies[1]}, true)}, false);
    builder->SetToolBodyCollector(tools);
    EXPECT_EQ(codeOf([&] { builder->Commit(); }), NX_ERR_BOOLEAN_FAILED);
    EXPECT_EQ(part()->Bodies()->ToArray().size(), 2u);
}
