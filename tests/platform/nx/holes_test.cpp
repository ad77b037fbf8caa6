// Holes: the volume each general hole form removes from a block, a position off the body that
// refuses the commit, and a hole that removes nothing, which NX keeps and reports as broken.
#include "nxModelFixture.h"

#include "NXOpen/Features/HolePackageBuilder.h"

namespace {

using Hole = NXOpen::Features::HolePackageBuilder;

constexpr double kPi = M_PI;

struct holeC {
    const char* label;
    Hole::HoleForms form;
    double diameter;
    double depth;
    double tipAngle;
    double other1; // counterbore or countersink diameter, or the taper angle
    double other2; // counterbore depth or countersink angle
    double removed;
};

double frustum(double r1, double r2, double h) {
    return kPi * h * (r1 * r1 + r1 * r2 + r2 * r2) / 3.0;
}

} // namespace

class holePackageBuilder : public nxModelTest {
protected:
    void SetUp() override {
        nxModelTest::SetUp();
        nxstandin::testctl::makeBlock(part()->Tag(), 40, 30, 20);
    }

    /* Commits a hole at the point drilled along the direction (the builder is destroyed). */
    NXOpen::Features::Feature* drill(const holeC& hole, const NXOpen::Point3d& at,
                                     const NXOpen::Vector3d& direction = {0, 0, -1}) {
        Hole* builder = part()->Features()->CreateHolePackageBuilder(nullptr);
        struct destroyC {
            Hole* builder;
            ~destroyC() { builder->Destroy(); }
        } destroy{builder};
        builder->SetType(Hole::TypesGeneralHole);
        builder->SetGeneralHoleForm(hole.form);
        builder->GeneralTipAngle()->SetRightHandSide(std::to_string(hole.tipAngle));
        auto set = [](NXOpen::Expression* expression, double value) {
            expression->SetRightHandSide(std::to_string(value));
        };
        switch (hole.form) {
        case Hole::HoleFormsSimple:
            set(builder->GeneralSimpleHoleDiameter(), hole.diameter);
            set(builder->GeneralSimpleHoleDepth(), hole.depth);
            break;
        case Hole::HoleFormsCounterbored:
            set(builder->GeneralCounterboreHoleDiameter(), hole.diameter);
            set(builder->GeneralCounterboreHoleDepth(), hole.depth);
            set(builder->GeneralCounterboreDiameter(), hole.other1);
            set(builder->GeneralCounterboreDepth(), hole.other2);
            break;
        case Hole::HoleFormsCountersunk:
            set(builder->GeneralCountersinkHoleDiameter(), hole.diameter);
            set(builder->GeneralCountersinkHoleDepth(), hole.depth);
            set(builder->GeneralCountersinkDiameter(), hole.other1);
            set(builder->GeneralCountersinkAngle(), hole.other2);
            break;
        case Hole::HoleFormsTapered:
            set(builder->GeneralTaperedHoleDiameter(), hole.diameter);
            set(builder->GeneralTaperedHoleDepth(), hole.depth);
            set(builder->GeneralTaperAngle(), hole.other1);
            break;
        }
        builder->BooleanOperation()->SetType(Boolean::BooleanTypeSubtract);
        builder->BooleanOperation()->SetTargetBodies({firstBody()});
        builder->ProjectionOptions()->SetProjectDirectionMethod(
            NXOpen::GeometricUtilities::ProjectionOptions::DirectionTypeAlongVector);
        builder->ProjectionOptions()->SetProjectVector(part()->Directions()->CreateDirection(
            at, direction, NXOpen::SmartObject::UpdateOptionWithinModeling));
        NXOpen::Point* point = part()->Points()->CreatePoint(at);
        builder->HolePosition()->AddToSection(
            {part()->ScRuleFactory()->CreateRuleCurveDumbFromPoints({point})}, nullptr, nullptr,
            nullptr, {0, 0, 0}, NXOpen::Section::ModeCreate, false);
        builder->HolePosition()->SetDistanceTolerance(1e-6);
        return builder->CommitFeature();
    }
};

TEST_F(holePackageBuilder, eachFormRemovesItsVolume) {
    const double sink = (6.0 - 3.3) / std::tan(kPi / 4); // depth of a 90 degree countersink
    const holeC holes[] = {
        {"simple with a 90 degree drill point", Hole::HoleFormsSimple, 5, 7.5, 90, 0, 0,
         kPi * 6.25 * 7.5 + kPi * 6.25 * 2.5 / 3},
        {"simple, flat bottom", Hole::HoleFormsSimple, 5, 7.5, 0, 0, 0, kPi * 6.25 * 7.5},
        {"counterbored", Hole::HoleFormsCounterbored, 5, 10, 0, 10, 3,
         kPi * 6.25 * 10 + kPi * (25 - 6.25) * 3},
        {"countersunk", Hole::HoleFormsCountersunk, 6.6, 10, 0, 12, 90,
         kPi * 3.3 * 3.3 * 10 + frustum(6.0, 3.3, sink) - kPi * 3.3 * 3.3 * sink},
        {"tapered", Hole::HoleFormsTapered, 8, 10, 0, 5, 0,
         frustum(4.0, 4.0 - 10 * std::tan(5 * kPi / 180), 10)},
    };
    for (const holeC& hole : holes) {
        SCOPED_TRACE(hole.label);
        double before = onlyBody().volume;
        NXOpen::Features::Feature* feature = drill(hole, {20, 15, 20});
        EXPECT_EQ(feature->FeatureType().str(), "HOLE PACKAGE");
        EXPECT_NEAR(before - onlyBody().volume, hole.removed, hole.removed * 1e-6);
        EXPECT_TRUE(feature->GetFeatureWarningMessages().empty());
        feature->Suppress(); // the next hole starts from the plain block again
        EXPECT_NEAR(onlyBody().volume, 24000.0, 1e-6);
    }
    EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0);
}

TEST_F(holePackageBuilder, holeWallFacesTheAxis) {
    drill({"simple", Hole::HoleFormsSimple, 5, 7.5, 90, 0, 0, 0}, {20, 15, 20});
    std::vector<NXOpen::Face*> walls = facesWhere(
        firstBody(), [](const faceDataT& d) { return d.type == UF_MODL_CYLINDRICAL_FACE; });
    ASSERT_EQ(walls.size(), 1u);
    faceDataT wall = faceData(walls.front()->Tag());
    EXPECT_NEAR(wall.radius, 2.5, 1e-9);
    EXPECT_EQ(wall.normDir, -1);
    EXPECT_NEAR(wall.point[2], 20 - 7.5 / 2, 1e-9);
    EXPECT_EQ(onlyBody().faceTypes.at(UF_MODL_CONICAL_FACE), 1) << "the drill point";
}

TEST_F(holePackageBuilder, positionOffTheBodyRefusesTheCommit) {
    size_t features = nxstandin::inspect::features(part()->Tag()).size();
    int code = codeOf([&] {
        drill({"simple", Hole::HoleFormsSimple, 5, 7.5, 90, 0, 0, 0}, {100, 100, 100});
    });
    EXPECT_EQ(code, 670028);
    EXPECT_EQ(nxstandin::inspect::features(part()->Tag()).size(), features);
    EXPECT_NEAR(onlyBody().volume, 24000.0, 1e-6);
    EXPECT_TRUE(part()->GetUpdateStatusReport().empty());
}

TEST_F(holePackageBuilder, holeThatRemovesNothingIsReportedBroken) {
    NXOpen::Features::Feature* hole =
        drill({"simple", Hole::HoleFormsSimple, 5, 7.5, 90, 0, 0, 0}, {20, 15, 20}, {0, 0, 1});
    ASSERT_NE(hole, nullptr) << "a broken hole stays a feature";
    EXPECT_NEAR(onlyBody().volume, 24000.0, 1e-6);

    std::vector<NXOpen::UpdateStatusEntry> report = part()->GetUpdateStatusReport();
    ASSERT_FALSE(report.empty());
    const NXOpen::UpdateStatusEntry& last = report.back();
    EXPECT_EQ(last.Feature->GetFeatureName().str(), hole->GetFeatureName().str());
    EXPECT_EQ(last.Text1.str(), "Hole");
    EXPECT_EQ(last.Text2.str(), "Hole does not intersect the target body");
}
