// Primitives: cylinders, cones, spheres and tubes sized by expressions, with the volumes of
// their solids, a regeneration when an expression they name changes, and the sizes that refuse
// the commit.
#include "nxModelFixture.h"

#include "NXOpen/Features/PrimitiveBuilders.h"

#include <numbers>

namespace {

using Update = NXOpen::SmartObject::UpdateOption;
// Lets the directions follow their geometry in modeling updates. The axis directions and the arc's
// support plane are both created with this option.
constexpr Update kWithin = NXOpen::SmartObject::UpdateOptionWithinModeling;

} // namespace

// The helpers here take a builder from creation to commit and return the feature, so a test only
// states sizes and checks the resulting bodies. Each builder is held by a guard that destroys it
// on return and also when the commit throws, and the tests' checks for zero live builders depend
// on that.
class primitiveBuilders : public nxModelTest {
protected:
    /* Places the builder's axis through the point along the direction. */
    void place(NXOpen::Axis* axis, const NXOpen::Point3d& at, const NXOpen::Vector3d& along) {
        // Point and direction are created in the fixture's part, the one that also owns the
        // builder whose axis takes them.
        axis->SetPoint(part()->Points()->CreatePoint(at));
        axis->SetDirection(part()->Directions()->CreateDirection(at, along, kWithin));
    }

    // The sizes are passed on as right-hand sides, so a caller may give a number such as "10" or
    // the name of an existing expression such as "D". The axis starts at the origin and runs along
    // +Z.
    NXOpen::Features::Feature* cylinder(const std::string& diameter, const std::string& height) {
        auto* builder = part()->Features()->CreateCylinderBuilder(nullptr);
        destroyAtExitC<NXOpen::Features::CylinderBuilder> destroy{builder};
        place(builder->Axis(), {0, 0, 0}, {0, 0, 1});
        builder->Diameter()->SetRightHandSide(diameter);
        builder->Height()->SetRightHandSide(height);
        return builder->CommitFeature();
    }

    /* A tube of the outer and inner diameter along an associative arc of radius 50 in the XY
       plane from 0 to the end angle (degrees). */
    NXOpen::Features::Feature* tubeAlongArc(double endAngle, double outer, double inner) {
        auto* arcBuilder = part()->BaseFeatures()->CreateAssociativeArcBuilder(nullptr);
        // Declared outside the inner block because the tube needs the arc feature after the arc's
        // builder is gone.
        NXOpen::Features::Feature* arc = nullptr;
        {
            // The inner block destroys the arc builder before the tube builder is created. If the
            // arc commit throws, the guard still runs.
            destroyAtExitC<NXOpen::Features::AssociativeArcBuilder> destroy{arcBuilder};
            arcBuilder->SetType(NXOpen::Features::AssociativeArcBuilder::TypesArcFromCenter);
            arcBuilder->SetCenterPoint(part()->Points()->CreatePoint({0, 0, 0}));
            arcBuilder->SupportPlaneData()->SetSupportPlane(
                part()->Planes()->CreatePlane({0, 0, 0}, {0, 0, 1}, kWithin));
            // A diameter of 100 gives the path radius of 50 that the tube volumes and the refusal
            // at an outer diameter of 100 are worked out from.
            arcBuilder->Diameter()->SetRightHandSide("100");
            arcBuilder->Limits()->StartLimit()->Distance()->SetRightHandSide("0");
            arcBuilder->Limits()->EndLimit()->Distance()->SetRightHandSide(
                std::to_string(endAngle));
            arc = arcBuilder->CommitFeature();
        }
        auto* builder = part()->Features()->CreateTubeBuilder(nullptr);
        destroyAtExitC<NXOpen::Features::TubeBuilder> destroy{builder};
        // The path is given as a rule over the arc feature, not over a loose curve, so the arc has
        // to be committed first.
        builder->PathSection()->AddToSection(
            {part()->ScRuleFactory()->CreateRuleCurveFeature({arc})}, nullptr, nullptr, nullptr,
            {0, 0, 0}, NXOpen::Section::ModeCreate, false);
        // std::to_string writes six decimals, so 10 arrives as "10.000000". A refused size throws
        // at the commit below, after the arc was made, and the arc then stays in the part.
        builder->OuterDiameter()->SetRightHandSide(std::to_string(outer));
        builder->InnerDiameter()->SetRightHandSide(std::to_string(inner));
        return builder->CommitFeature();
    }
};

TEST_F(primitiveBuilders, cylinderFollowsTheExpressionsItNames) {
    NXOpen::ExpressionCollection* expressions = part()->Expressions();
    // Both expressions must exist before the cylinder names them in its right-hand sides. D=10 and
    // H=20 give 25 * 20 = 500 times pi.
    expressions->CreateExpression("Number", "D=10");
    expressions->CreateExpression("Number", "H=20");
    NXOpen::Features::Feature* feature = cylinder("D", "H");
    EXPECT_EQ(feature->FeatureType().str(), "CYLINDER");
    EXPECT_NEAR(onlyBody().volume, 500 * std::numbers::pi, 1e-6);
    // One cylindrical side and two flat ends.
    EXPECT_EQ(onlyBody().faceCount, 3);

    // The edit alone is not what is measured: the update call regenerates the cylinder, which
    // still names H, and the volume becomes 25 * 30 = 750 times pi.
    expressions->FindObject("H")->SetRightHandSide("30");
    ASSERT_EQ(UF_MODL_update(), 0);
    EXPECT_NEAR(onlyBody().volume, 750 * std::numbers::pi, 1e-6);
    EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0);
}

TEST_F(primitiveBuilders, solidsHaveTheVolumesOfTheirSizes) {
    using Cone = NXOpen::Features::ConeBuilder;
    // The build is stored as a function so that nothing is made while the table is filled. Each
    // solid is built in the loop, after the one before it was suppressed.
    struct caseC {
        const char* label;
        std::function<NXOpen::Features::Feature*()> build;
        double volume;
    };
    // Returns a function that builds the cone later. The type and size strings are captured by
    // copy because these parameters are gone by the time it runs. A size the chosen type does not
    // use is passed as "0".
    auto cone = [&](Cone::Types type, const char* top, const char* halfAngle) {
        return [=, this] {
            auto* builder = part()->Features()->CreateConeBuilder(nullptr);
            destroyAtExitC<Cone> destroy{builder};
            builder->SetType(type);
            place(builder->Axis(), {5, 5, 0}, {0, 0, 1});
            builder->BaseDiameter()->SetRightHandSide("20");
            builder->TopDiameter()->SetRightHandSide(top);
            builder->Height()->SetRightHandSide("10");
            builder->HalfAngle()->SetRightHandSide(halfAngle);
            return builder->CommitFeature();
        };
    };
    // The radius shrinks by height times the tangent of the half angle: 10 - 10 * 0.364 is about
    // 6.36.
    const double r2 =
        10 - 10 * std::tan(20 * std::numbers::pi / 180); // top radius of a 20 degree half angle
    // Cones use pi * h * (R² + R * r + r²) / 3, so a top diameter of 8 gives 10 * (100 + 40 + 16)
    // / 3 = 520 times pi. Tubes use 2 * pi² * path radius * r², where a hollow one takes the
    // difference of the squares, 25 - 9 = 16, and a 90 degree arc takes a quarter of the whole.
    const caseC cases[] = {
        {"cone to a point", cone(Cone::TypesDiametersAndHeight, "0", "0"),
         std::numbers::pi * 100 * 10 / 3},
        {"cone cut at a top diameter", cone(Cone::TypesDiametersAndHeight, "8", "0"),
         std::numbers::pi * 10 * (100 + 40 + 16) / 3},
        {"cone of a half angle", cone(Cone::TypesBaseDiameterHeightAndHalfAngle, "0", "20"),
         std::numbers::pi * 10 * (100 + 10 * r2 + r2 * r2) / 3},
        {"sphere",
         [&] {
             auto* builder = part()->Features()->CreateSphereBuilder(nullptr);
             destroyAtExitC<NXOpen::Features::SphereBuilder> destroy{builder};
             builder->SetCenterPoint(part()->Points()->CreatePoint({1, 2, 3}));
             builder->Diameter()->SetRightHandSide("12");
             return builder->CommitFeature();
         },
         4.0 / 3 * std::numbers::pi * 216},
        {"tube round a whole circle", [&] { return tubeAlongArc(360, 10, 0); },
         2 * std::numbers::pi * std::numbers::pi * 50 * 25},
        {"hollow tube over a quarter", [&] { return tubeAlongArc(90, 10, 6); },
         0.25 * 2 * std::numbers::pi * std::numbers::pi * 50 * (25 - 9)},
    };
    for (const caseC& c : cases) {
        SCOPED_TRACE(c.label);
        NXOpen::Features::Feature* feature = c.build();
        ASSERT_NE(feature, nullptr);
        std::vector<nxstandin::inspect::bodyInfoC> bodies =
            nxstandin::inspect::bodies(part()->Tag());
        // Stops the test here, since back() on an empty vector is undefined.
        ASSERT_FALSE(bodies.empty());
        // The newest body is read as the last in the list. The tolerance is relative, one
        // millionth of the expected volume, because the volumes range from hundreds to tens of
        // thousands.
        EXPECT_NEAR(bodies.back().volume, c.volume, c.volume * 1e-6);
        feature->Suppress(); // each case measures its own body
    }
    EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0);
}

TEST_F(primitiveBuilders, unitesWithItsTarget) {
    nxstandin::testctl::makeBlock(part()->Tag(), 40, 20, 10);
    auto* builder = part()->Features()->CreateCylinderBuilder(nullptr);
    destroyAtExitC<NXOpen::Features::CylinderBuilder> destroy{builder};
    // The cylinder stands on the block's top at height 10 and shares no volume with it, so the sum
    // is plain: 40 * 20 * 10 = 8000 for the block plus 25 * 5 = 125 times pi.
    place(builder->Axis(), {20, 10, 10}, {0, 0, 1});
    builder->Diameter()->SetRightHandSide("10");
    builder->Height()->SetRightHandSide("5");
    builder->BooleanOption()->SetType(Boolean::BooleanTypeUnite);
    // The target must be set before the commit. The check below then reads a single body, as the
    // cylinder joins the block.
    builder->BooleanOption()->SetTargetBodies({firstBody()});
    builder->CommitFeature();
    EXPECT_NEAR(onlyBody().volume, 8000 + 125 * std::numbers::pi, 1e-6);
}

TEST_F(primitiveBuilders, sizesThatMakeNoSolidRefuseTheCommit) {
    struct caseC {
        const char* label;
        std::function<void()> commit;
        size_t arcs; // features made before the refused one (the arc of a tube)
    };
    // The third case has an outer radius of 50, equal to the path radius, so the tube would reach
    // the centre of its own arc. The tube cases differ from the others in leaving one feature
    // behind, the arc that was committed before the tube was refused.
    const caseC cases[] = {
        {"zero diameter", [&] { cylinder("0", "10"); }, 0},
        {"negative height", [&] { cylinder("10", "-1"); }, 0},
        {"tube as thick as its path", [&] { tubeAlongArc(90, 100, 0); }, 1},
        {"tube's inner diameter above the outer", [&] { tubeAlongArc(90, 10, 12); }, 1},
    };
    for (const caseC& c : cases) {
        SCOPED_TRACE(c.label);
        // Counted anew for each case because the arcs of earlier tube cases stay in the part. The
        // last case starts at 1 and ends at 2.
        size_t before = nxstandin::inspect::features(part()->Tag()).size();
        EXPECT_EQ(codeOf(c.commit), NX_ERR_FEATURE_PARAMETER);
        EXPECT_EQ(nxstandin::inspect::features(part()->Tag()).size(), before + c.arcs);
        // Holds through the whole loop, since an arc adds a feature but no body.
        EXPECT_TRUE(nxstandin::inspect::bodies(part()->Tag()).empty());
    }
    // The refused commits left by exception, so this shows that the guards destroyed their
    // builders while the stack unwound.
    EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0);
}
