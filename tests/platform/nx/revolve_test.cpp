// Revolve, datum builders, and the commits NX refuses: a refused commit throws and leaves no
// feature, no body and none of the builder's expressions.
#include "nxModelFixture.h"

#include "NXOpen/Datum.h"
#include "NXOpen/Features/DatumBuilders.h"
#include "uf_modl_feat.h"

#include <map>
#include <numbers>

namespace {} // namespace

// The tests feed profiles to the fixture's revolve and extrude helpers, or drive the datum
// builders directly. They check the result, or check that a refusal left nothing in the part.
class revolveBuilder : public nxModelTest {
protected:
    /* The 5 x 10 rectangle in the XZ plane beside the Z axis. */
    std::vector<NXOpen::Curve*> profile() {
        // The corners run round the rectangle, and the side from the last to the first lies on the
        // Z axis itself.
        const NXOpen::Point3d corners[4] = {{0, 0, 0}, {5, 0, 0}, {5, 0, 10}, {0, 0, 10}};
        std::vector<NXOpen::Curve*> lines;
        for (int i = 0; i < 4; ++i) {
            // The modulo closes the loop: for i = 3 the line ends at corner 0.
            lines.push_back(part()->Curves()->CreateLine(corners[i], corners[(i + 1) % 4]));
        }
        return lines;
    }
};

TEST_F(revolveBuilder, revolvesARectangleAboutTheAxisIntoACylinder) {
    // The profile reaches 5 from the axis and is 10 high, so a full turn gives 25 * 10 = 250 times
    // pi.
    NXOpen::Features::Feature* feature = revolve(profile(), {0, 0, 1}, "360");
    EXPECT_EQ(feature->FeatureType().str(), "REVOLVED");
    EXPECT_EQ(feature->GetFeatureName().str(), "Revolve(1)");
    nxstandin::inspect::bodyInfoC body = onlyBody();
    EXPECT_NEAR(body.volume, 250.0 * std::numbers::pi, 1e-6);
    // The two short sides sweep the flat ends and the outer side sweeps the cylinder. The side on
    // the axis sweeps no face.
    EXPECT_EQ(body.faceTypes,
              (std::map<int, int>{{UF_MODL_PLANAR_FACE, 2}, {UF_MODL_CYLINDRICAL_FACE, 1}}));
    // The circles where the side meets the two ends. A full turn leaves no seam edge.
    EXPECT_EQ(body.edgeCount, 2);

    // This revolve makes a body of its own beside the first, which is why the volume is read at
    // index 1.
    revolve(profile(), {0, 0, 1}, "90");
    EXPECT_NEAR(nxstandin::inspect::bodies(part()->Tag()).at(1).volume,
                250.0 * std::numbers::pi / 4, 1e-6)
        << "a quarter turn";
}

TEST_F(revolveBuilder, refusedCommitsLeaveNothingBehind) {
    // The cases share one part. Each check for emptiness covers the earlier cases too, so
    // something left behind by one would fail the following ones as well.
    struct {
        const char* label;
        std::function<void()> commit;
        int code;
    } const cases[] = {
        {"revolve about an axis of zero length",
         [this] {
             revolve(profile(), {0, 0, 0}, "360");
         },
         NX_ERR_REVOLVE_AXIS},
        {"revolve of a section crossing its axis",
         [this] {
             // The square lies on both sides of the X axis, from y = -5 to y = 5, so turning it
             // would sweep the same space twice.
             revolve(rectangle(-5, -5, 5, 5, 0), {1, 0, 0}, "360");
         },
         NX_ERR_SECTION_DEGENERATE},
        {"extrude of an open section",
         [this] {
             std::vector<NXOpen::Curve*> lines = rectangle(0, 0, 40, 20, 0);
             // Drops one of the four sides, which leaves the loop open.
             lines.pop_back();
             extrudeC extrusion;
             extrusion.curves = lines;
             extrude(extrusion);
         },
         NX_ERR_SECTION_NOT_CLOSED},
        {"extrude along its own plane",
         [this] {
             extrudeC extrusion;
             extrusion.curves = rectangle(0, 0, 40, 20, 0);
             // The section lies in a plane of constant Z, so a direction along X sweeps no volume.
             extrusion.direction = {1, 0, 0};
             extrude(extrusion);
         },
         NX_ERR_SECTION_DEGENERATE},
        {"subtract without a body",
         [this] {
             extrudeC extrusion;
             extrusion.curves = rectangle(0, 0, 40, 20, 0);
             // The part holds no body at this point, so there is nothing to subtract from. This
             // relies on the earlier cases having left none.
             extrusion.boolean = Boolean::BooleanTypeSubtract;
             extrude(extrusion);
         },
         NX_ERR_NO_TARGET_BODY},
        {"datum axis through one point twice",
         [this] {
             NXOpen::Features::DatumAxisBuilder* builder =
                 part()->Features()->CreateDatumAxisBuilder(nullptr);
             NXOpen::Point* point = part()->Points()->CreatePoint({10, 0, 0});
             builder->SetPoint1(point);
             builder->SetPoint2(point);
             // The commit throws, so the builder is destroyed from a destructor. A plain call
             // after the commit would be skipped, and the builder would be counted as live.
             struct destroyC {
                 NXOpen::Builder* builder;
                 ~destroyC() { builder->Destroy(); }
             } destroy{builder};
             builder->CommitFeature();
         },
         NX_ERR_DATUM_AXIS_DEGENERATE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codeOf([&] { c.commit(); }), c.code) << c.label;
        EXPECT_TRUE(nxstandin::inspect::features(part()->Tag()).empty()) << c.label;
        EXPECT_TRUE(nxstandin::inspect::bodies(part()->Tag()).empty()) << c.label;
        // Builders make expressions for their sizes and limits before the commit, so a refusal has
        // to take these back as well as the feature.
        EXPECT_TRUE(part()->Expressions()->ToArray().empty()) << c.label;
        EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0) << c.label;
    }
}

TEST_F(revolveBuilder, datumBuildersMakeTheirObjects) {
    NXOpen::Features::DatumAxisBuilder* axisBuilder =
        part()->Features()->CreateDatumAxisBuilder(nullptr);
    // The axis runs from the first point to the second, here from (10, 0, 0) to (10, 0, 1), which
    // gives the origin at X = 10 and the direction +Z checked below.
    axisBuilder->SetType(NXOpen::Features::DatumAxisBuilder::TypesTwoPoints);
    axisBuilder->SetPoint1(part()->Points()->CreatePoint({10, 0, 0}));
    axisBuilder->SetPoint2(part()->Points()->CreatePoint({10, 0, 1}));
    axisBuilder->SetAssociative(false);
    auto* axisFeature =
        dynamic_cast<NXOpen::Features::DatumAxisFeature*>(axisBuilder->CommitFeature());
    axisBuilder->Destroy();
    // The cast gives null when the commit returned another kind of feature, and the assertion
    // stops the test before it is used.
    ASSERT_NE(axisFeature, nullptr);
    NXOpen::DatumAxis* axis = axisFeature->DatumAxis();
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axisFeature->FeatureType().str(), "DATUM_AXIS");
    EXPECT_NEAR(axis->Origin().X, 10.0, 1e-12);
    EXPECT_NEAR(axis->Direction().Z, 1.0, 1e-12);
    // The link holds both ways: the feature names its axis and the axis names its feature.
    EXPECT_EQ(axis->Feature(), axisFeature);

    NXOpen::Features::DatumPlaneBuilder* planeBuilder =
        part()->Features()->CreateDatumPlaneBuilder(nullptr);
    // The plane passes through the point, so its origin is at Z = 5. The direction is given with
    // length 2, so a normal of length 1 can only come from scaling it.
    planeBuilder->SetPointAndDirection(
        part()->Points()->CreatePoint({0, 0, 5}),
        part()->Directions()->CreateDirection({0, 0, 0}, {0, 0, 2},
                                              NXOpen::SmartObject::UpdateOptionWithinModeling));
    auto* planeFeature =
        dynamic_cast<NXOpen::Features::DatumPlaneFeature*>(planeBuilder->CommitFeature());
    planeBuilder->Destroy();
    ASSERT_NE(planeFeature, nullptr);
    double origin[3] = {};
    double normal[3] = {};
    ASSERT_EQ(UF_MODL_ask_datum_plane(planeFeature->Tag(), origin, normal), 0);
    EXPECT_NEAR(origin[2], 5.0, 1e-12);
    EXPECT_NEAR(normal[2], 1.0, 1e-12) << "the normal is a unit vector";
    tag_t owner = NULL_TAG;
    // Asks from the datum plane object back to the feature that made it, the reverse of
    // DatumPlane().
    ASSERT_EQ(UF_MODL_ask_object_feat(planeFeature->DatumPlane()->Tag(), &owner), 0);
    EXPECT_EQ(owner, planeFeature->Tag());
}
