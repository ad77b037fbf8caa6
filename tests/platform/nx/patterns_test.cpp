// Patterns of holes in a 40 x 20 x 10 block: a linear pattern feature of a hole (with a deleted
// place), its instances and copies as containers, a circular pattern, and an instance set of
// the C interface with a suppressed instance.
#include "nxModelFixture.h"

#include "NXOpen/Features/HolePackageBuilder.h"
#include "NXOpen/Features/PatternFeatureBuilder.h"
#include "uf_modl_feat.h"

#include <cmath>
#include <numbers>

namespace {

using Hole = NXOpen::Features::HolePackageBuilder;
using Definition = NXOpen::GeometricUtilities::PatternDefinition;

} // namespace

class patternTest : public nxModelTest {
protected:
    void SetUp() override {
        nxModelTest::SetUp();
        nxstandin::testctl::makeBlock(part()->Tag(), 40, 20, 10);
    }

    /* A through hole of diameter 6 at (x, y), made by the hole builder. */
    NXOpen::Features::Feature* hole(double x, double y) {
        Hole* builder = part()->Features()->CreateHolePackageBuilder(nullptr);
        builder->GeneralSimpleHoleDiameter()->SetRightHandSide("6");
        builder->GeneralSimpleHoleDepth()->SetRightHandSide("12");
        builder->GeneralTipAngle()->SetRightHandSide("0");
        builder->BooleanOperation()->SetTargetBodies({firstBody()});
        builder->ProjectionOptions()->SetProjectDirectionMethod(
            NXOpen::GeometricUtilities::ProjectionOptions::DirectionTypeAlongVector);
        builder->ProjectionOptions()->SetProjectVector(part()->Directions()->CreateDirection(
            {x, y, 10}, {0, 0, -1}, NXOpen::SmartObject::UpdateOptionWithinModeling));
        builder->HolePosition()->AddToSection(
            {part()->ScRuleFactory()->CreateRuleCurveDumbFromPoints(
                {part()->Points()->CreatePoint({x, y, 10})})},
            nullptr, nullptr, nullptr, {0, 0, 0}, NXOpen::Section::ModeCreate, false);
        NXOpen::Features::Feature* made = builder->CommitFeature();
        builder->Destroy();
        return made;
    }

    /* The same hole cut by extruding a circle through the block. */
    NXOpen::Features::Feature* cut(double x, double y) {
        extrudeC extrusion;
        extrusion.curves = {circle({x, y, 10}, 3.0)};
        extrusion.start = "0";
        extrusion.end = "10";
        extrusion.direction = {0, 0, -1};
        extrusion.boolean = Boolean::BooleanTypeSubtract;
        extrusion.targets = {firstBody()};
        return extrude(extrusion);
    }

    NXOpen::Features::Feature* linear(NXOpen::Features::Feature* base, int copies,
                                      const std::vector<std::pair<int, int>>& deleted = {},
                                      const std::string& pitch = "10") {
        auto* builder = part()->Features()->CreatePatternFeatureBuilder(nullptr);
        Definition* definition = builder->PatternService()->PatternDefinition();
        definition->SetPatternType(Definition::PatternEnumLinear);
        auto* grid = definition->RectangularDefinition();
        grid->XSpacing()->NCopies()->SetRightHandSide(std::to_string(copies));
        grid->XSpacing()->PitchDistance()->SetRightHandSide(pitch);
        grid->SetXDirection(part()->Directions()->CreateDirection(
            {0, 0, 0}, {1, 0, 0}, NXOpen::SmartObject::UpdateOptionDontUpdate));
        for (const auto& [x, y] : deleted) {
            definition->SetDeleteState(x, y, true);
        }
        builder->FeatureList()->Add(base);
        builder->SetPatternMethod(
            NXOpen::Features::PatternFeatureBuilder::PatternMethodOptionsSimple);
        builder->SetParentFeatureInternal(false);
        NXOpen::Features::Feature* made = builder->CommitFeature();
        builder->Destroy();
        return made;
    }
};

TEST_F(patternTest, linearPatternCopiesTheHoleToEachPlace) {
    struct caseC {
        const char* label;
        bool holeFeature; // else an extruded cut
    };
    for (const caseC& c : {caseC{"a hole feature", true}, caseC{"an extruded cut", false}}) {
        SCOPED_TRACE(c.label);
        NXOpen::Features::Feature* base = c.holeFeature ? hole(10, 10) : cut(10, 10);
        NXOpen::Features::Feature* pattern = linear(base, 3);
        EXPECT_EQ(pattern->FeatureType().str(), "Pattern Feature");
        nxstandin::inspect::bodyInfoC body = onlyBody();
        EXPECT_NEAR(body.volume, 8000 - 270 * std::numbers::pi, 1e-6);
        EXPECT_EQ(body.faceCount, 9);
        EXPECT_TRUE(pattern->GetFeatureErrorMessages().empty());
        base->Suppress(); // the pattern goes with its base; the next case starts afresh
        EXPECT_NEAR(onlyBody().volume, 8000, 1e-6);
    }
    EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0);
}

// Copies of a hole that touch or overlap their neighbours, in a row of a pattern feature and in
// a grid of an instance set, leave the body that cutting the same holes one after another leaves:
// the volume of the holes' union and the same faces.
TEST_F(patternTest, touchingAndOverlappingCopiesCutTheUnionOfTheHoles) {
    const double holeVolume = 90 * std::numbers::pi; // diameter 6, through 10
    const double lens = 10 * (18 * std::acos(2.0 / 3.0) - 2 * std::sqrt(20.0)); // pitch 4
    struct caseC {
        const char* label;
        bool instanceSet; // else a pattern feature along x
        int xCount;
        int yCount;
        double pitch;  // along x
        double yPitch; // along y
        double volume;
    };
    const caseC cases[] = {
        {"a row touching", false, 4, 1, 6, 6, 8000 - 4 * holeVolume},
        {"a row overlapping", false, 5, 1, 4, 6, 8000 - 5 * holeVolume + 4 * lens},
        {"a grid touching", true, 3, 2, 6, 6, 8000 - 6 * holeVolume},
        {"a grid overlapping along x", true, 4, 2, 4, 6, 8000 - 8 * holeVolume + 6 * lens},
    };
    for (const caseC& c : cases) {
        SCOPED_TRACE(c.label);
        NXOpen::Features::Feature* base = hole(4, 4);
        std::vector<NXOpen::Features::Feature*> made{base};
        if (c.instanceSet) {
            uf_list_p_t bases = NULL_TAG;
            ASSERT_EQ(UF_MODL_create_list(&bases), 0);
            ASSERT_EQ(UF_MODL_put_list_item(bases, base->Tag()), 0);
            tag_t iset = NULL_TAG;
            ASSERT_EQ(UF_MODL_create_linear_iset(0, std::to_string(c.xCount).c_str(),
                                                 std::to_string(c.pitch).c_str(),
                                                 std::to_string(c.yCount).c_str(),
                                                 std::to_string(c.yPitch).c_str(), bases, &iset),
                      0);
            UF_MODL_delete_list(&bases);
        } else {
            NXOpen::Features::Feature* pattern =
                linear(base, c.xCount, {}, std::to_string(c.pitch));
            EXPECT_TRUE(pattern->GetFeatureErrorMessages().empty());
        }
        const nxstandin::inspect::bodyInfoC patterned = onlyBody();
        EXPECT_NEAR(patterned.volume, c.volume, 1e-6);
        base->Suppress();
        for (int x = 0; x < c.xCount; ++x) {
            for (int y = 0; y < c.yCount; ++y) {
                made.push_back(cut(4 + c.pitch * x, 4 + c.yPitch * y));
            }
        }
        const nxstandin::inspect::bodyInfoC oneByOne = onlyBody();
        EXPECT_NEAR(oneByOne.volume, c.volume, 1e-6);
        EXPECT_EQ(patterned.faceCount, oneByOne.faceCount);
        for (auto feature = made.rbegin(); feature != made.rend(); ++feature) {
            (*feature)->Suppress();
        }
        EXPECT_NEAR(onlyBody().volume, 8000, 1e-6);
    }
}

TEST_F(patternTest, deletedPlaceGetsNoCopyAndInstancesHoldTheCopies) {
    NXOpen::Features::Feature* base = hole(10, 10);
    auto* pattern = dynamic_cast<NXOpen::Features::PatternFeature*>(linear(base, 3, {{1, 0}}));
    ASSERT_NE(pattern, nullptr);
    EXPECT_NEAR(onlyBody().volume, 8000 - 180 * std::numbers::pi, 1e-6);

    std::vector<NXOpen::Features::Feature*> instances = pattern->GetFeatures();
    ASSERT_EQ(instances.size(), 1u) << "only the place (2, 0) is a copy";
    EXPECT_EQ(instances[0]->FeatureType().str(), "Instance Feature");
    EXPECT_EQ(instances[0]->GetFeatureName().str(), "Instance[2][0]");
    EXPECT_EQ(instances[0]->ContainerFeature(), pattern);

    // A face of the copy belongs to the copy feature, held by the instance, held by the pattern.
    std::vector<NXOpen::Face*> walls = facesWhere(firstBody(), [](const faceDataT& d) {
        return d.type == UF_MODL_CYLINDRICAL_FACE && std::fabs(d.point[0] - 30) < 1e-9;
    });
    ASSERT_EQ(walls.size(), 1u);
    std::vector<NXOpen::Features::Feature*> owners =
        part()->Features()->GetAssociatedFeaturesOfFace(walls[0]);
    ASSERT_EQ(owners.size(), 1u);
    EXPECT_EQ(owners[0]->FeatureType().str(), "HOLE PACKAGE");
    ASSERT_NE(owners[0]->ContainerFeature(), nullptr);
    EXPECT_EQ(owners[0]->ContainerFeature()->Tag(), instances[0]->Tag());

    instances[0]->Suppress();
    EXPECT_NEAR(onlyBody().volume, 8000 - 90 * std::numbers::pi, 1e-6);
}

TEST_F(patternTest, circularPatternTurnsCopiesAboutTheAxis) {
    NXOpen::Features::Feature* base = hole(30, 10);
    auto* builder = part()->Features()->CreatePatternFeatureBuilder(nullptr);
    Definition* definition = builder->PatternService()->PatternDefinition();
    definition->SetPatternType(Definition::PatternEnumCircular);
    definition->CircularDefinition()->AngularSpacing()->NCopies()->SetRightHandSide("2");
    definition->CircularDefinition()->AngularSpacing()->PitchAngle()->SetRightHandSide("180");
    definition->CircularDefinition()->SetRotationAxis(part()->Axes()->CreateAxis(
        nullptr,
        part()->Directions()->CreateDirection({20, 10, 0}, {0, 0, 1},
                                              NXOpen::SmartObject::UpdateOptionDontUpdate),
        NXOpen::SmartObject::UpdateOptionDontUpdate));
    builder->FeatureList()->Add(base);
    builder->CommitFeature();
    builder->Destroy();
    EXPECT_NEAR(onlyBody().volume, 8000 - 180 * std::numbers::pi, 1e-6);
    EXPECT_EQ(facesWhere(firstBody(),
                         [](const faceDataT& d) {
                             return d.type == UF_MODL_CYLINDRICAL_FACE &&
                                    std::fabs(d.point[0] - 10) < 1e-9;
                         })
                  .size(),
              1u)
        << "the copy lies half a turn about (20, 10)";
}

TEST_F(patternTest, generalPatternCopiesToEachPointOfItsSection) {
    NXOpen::Features::Feature* base = hole(10, 10);
    auto* builder = part()->Features()->CreatePatternFeatureBuilder(nullptr);
    Definition* definition = builder->PatternService()->PatternDefinition();
    definition->SetPatternType(Definition::PatternEnumGeneral);
    definition->GeneralDefinition()->SetFromLocationPoint(
        part()->Points()->CreatePoint({10, 10, 10}));
    definition->GeneralDefinition()->ToPoints()->AddToSection(
        {part()->ScRuleFactory()->CreateRuleCurveDumbFromPoints(
            {part()->Points()->CreatePoint({30, 5, 10}),
             part()->Points()->CreatePoint({25, 15, 10})})},
        nullptr, nullptr, nullptr, {0, 0, 0}, NXOpen::Section::ModeCreate, false);
    definition->PatternOrientation()->SetGeneralOrientationOption(1);
    builder->FeatureList()->Add(base);
    builder->CommitFeature();
    builder->Destroy();
    EXPECT_NEAR(onlyBody().volume, 8000 - 270 * std::numbers::pi, 1e-6);
    for (double x : {10.0, 30.0, 25.0}) {
        EXPECT_EQ(facesWhere(firstBody(),
                             [x](const faceDataT& d) {
                                 return d.type == UF_MODL_CYLINDRICAL_FACE &&
                                        std::fabs(d.point[0] - x) < 1e-9;
                             })
                      .size(),
                  1u)
            << "a hole at x = " << x;
    }
}

TEST_F(patternTest, instanceSetWithASuppressedInstance) {
    NXOpen::Features::Feature* base = hole(10, 5);
    uf_list_p_t bases = NULL_TAG;
    ASSERT_EQ(UF_MODL_create_list(&bases), 0);
    ASSERT_EQ(UF_MODL_put_list_item(bases, base->Tag()), 0);
    tag_t iset = NULL_TAG;
    ASSERT_EQ(UF_MODL_create_linear_iset(0, "2", "10", "2", "10", bases, &iset), 0);
    EXPECT_NEAR(onlyBody().volume, 8000 - 4 * 90 * std::numbers::pi, 1e-6);

    uf_list_p_t instances = NULL_TAG;
    ASSERT_EQ(UF_MODL_ask_instance(iset, &instances), 0);
    int count = 0;
    ASSERT_EQ(UF_MODL_ask_list_count(instances, &count), 0);
    ASSERT_EQ(count, 4) << "x outer, y inner, the base first";
    tag_t second = NULL_TAG;
    ASSERT_EQ(UF_MODL_ask_list_item(instances, 1, &second), 0);
    int boolean = -1;
    ASSERT_EQ(UF_MODL_ask_feature_boolean(second, &boolean), 0);
    EXPECT_EQ(boolean, UF_INSTANCE_BOOLEAN);
    tag_t owner = NULL_TAG;
    ASSERT_EQ(UF_MODL_ask_instance_iset(second, &owner), 0);
    EXPECT_EQ(owner, iset);

    uf_list_p_t suppress = NULL_TAG;
    ASSERT_EQ(UF_MODL_create_list(&suppress), 0);
    ASSERT_EQ(UF_MODL_put_list_item(suppress, second), 0);
    ASSERT_EQ(UF_MODL_suppress_feature(suppress), 0);
    EXPECT_NEAR(onlyBody().volume, 8000 - 3 * 90 * std::numbers::pi, 1e-6)
        << "three holes are left";
    EXPECT_TRUE(facesWhere(firstBody(),
                           [](const faceDataT& d) {
                               return d.type == UF_MODL_CYLINDRICAL_FACE &&
                                      std::fabs(d.point[1] - 15) < 1e-9 &&
                                      std::fabs(d.point[0] - 10) < 1e-9;
                           })
                    .empty())
        << "instance 1 is the place (0, 1)";
    for (uf_list_p_t list : {bases, instances, suppress}) {
        UF_MODL_delete_list(&list);
    }
}
