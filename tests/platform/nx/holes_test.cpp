// Holes: the volume each general hole form removes from a block, the colour of the faces a hole
// adds to a coloured body, a position off the body that refuses the commit, a hole that removes
// nothing, which NX keeps and reports as broken, and symbolic threads recorded on a hole.
#include "nxModelFixture.h"

#include "NXOpen/Features/HolePackageBuilder.h"
#include "uf.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"

#include <algorithm>
#include <numbers>

namespace {

using Hole = NXOpen::Features::HolePackageBuilder;

struct holeC {
    const char* label;
    Hole::HoleForms form;
    double diameter;
    // Depth of the cylindrical part only. A drill point lies below it, so 7.5 deep with a 90
    // degree tip reaches 10 into the block.
    double depth;
    // Full angle of the drill point in degrees. 0 stands for a flat bottom.
    double tipAngle;
    double other1; // counterbore or countersink diameter, or the taper angle
    double other2; // counterbore depth or countersink angle
    // Expected volume loss, worked out by hand from the other fields. Only
    // eachFormRemovesItsVolume reads it, so the other tests pass 0.
    double removed;
};

// Volume of a cone cut off parallel to its base, from its two end radii and its height. Equal
// radii give a cylinder, and a zero radius gives a full cone.
double frustum(double r1, double r2, double h) {
    return std::numbers::pi * h * (r1 * r1 + r1 * r2 + r2 * r2) / 3.0;
}

} // namespace

// Every test starts from a 40 x 30 x 20 block, volume 24000, with its bottom at z = 0 and its top
// at z = 20. The literal positions and volumes in the tests depend on these sizes.
class holePackageBuilder : public nxModelTest {
protected:
    // The base class has to run first, because the block is made in the part that part() returns.
    void SetUp() override {
        nxModelTest::SetUp();
        nxstandin::testctl::makeBlock(part()->Tag(), 40, 30, 20);
    }

    /* Commits a hole at the point drilled along the direction (the builder is destroyed). */
    NXOpen::Features::Feature* drill(const holeC& hole, const NXOpen::Point3d& at,
                                     const NXOpen::Vector3d& direction = {0, 0, -1}) {
        Hole* builder = part()->Features()->CreateHolePackageBuilder(nullptr);
        // Destroys the builder on every way out, including when CommitFeature throws as it does
        // for a position off the body. On the normal path the feature pointer is already fetched
        // when this runs, and the feature lives on without its builder.
        struct destroyC {
            Hole* builder;
            ~destroyC() { builder->Destroy(); }
        } destroy{builder};
        builder->SetType(Hole::TypesGeneralHole);
        builder->SetGeneralHoleForm(hole.form);
        // Expressions take their value as text. std::to_string writes six decimals, so 6.6 becomes
        // "6.600000", which is exact enough for the sizes used here.
        builder->GeneralTipAngle()->SetRightHandSide(std::to_string(hole.tipAngle));
        auto set = [](NXOpen::Expression* expression, double value) {
            expression->SetRightHandSide(std::to_string(value));
        };
        // Each form has its own set of expressions, and other1 and other2 change meaning with it.
        // Only the chosen form's expressions are set. A form added to the table needs its own case
        // here, or its sizes would be left at the builder's defaults.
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
        // The hole is cut from the first body of the part, which is the block made in SetUp.
        builder->BooleanOperation()->SetType(Boolean::BooleanTypeSubtract);
        builder->BooleanOperation()->SetTargetBodies({firstBody()});
        builder->ProjectionOptions()->SetProjectDirectionMethod(
            NXOpen::GeometricUtilities::ProjectionOptions::DirectionTypeAlongVector);
        // The projection vector decides which way the hole runs from its point. From the top face
        // at z = 20, (0, 0, -1) goes into the block and (0, 0, 1) leaves it.
        builder->ProjectionOptions()->SetProjectVector(part()->Directions()->CreateDirection(
            at, direction, NXOpen::SmartObject::UpdateOptionWithinModeling));
        NXOpen::Point* point = part()->Points()->CreatePoint(at);
        // The position is a section holding a single point, wrapped in a dumb curve rule, so the
        // hole stays at fixed coordinates and follows no other geometry.
        builder->HolePosition()->AddToSection(
            {part()->ScRuleFactory()->CreateRuleCurveDumbFromPoints({point})}, nullptr, nullptr,
            nullptr, {0, 0, 0}, NXOpen::Section::ModeCreate, false);
        builder->HolePosition()->SetDistanceTolerance(1e-6);
        return builder->CommitFeature();
    }
};

// Drills each form into the same block and compares the drop in body volume with the volume
// computed by hand. Suppressing each feature before the next one keeps the holes from overlapping
// at their common position.
TEST_F(holePackageBuilder, eachFormRemovesItsVolume) {
    // The radius falls from 6.0 to 3.3 at 45 degrees to the axis, so the sink is 2.7 deep.
    const double sink =
        (6.0 - 3.3) / std::tan(std::numbers::pi / 4); // depth of a 90 degree countersink
    // The drill point is a cone of radius 2.5 and height 2.5, because its half angle is 45
    // degrees. The counterbore adds only the ring outside the hole, pi * (25 - 6.25) * 3, since
    // the hole's depth of 10 already counts the middle. The countersink likewise adds its frustum
    // less the 2.7 of cylinder it shares with the hole. The taper angle is taken per side: over a
    // depth of 10 the radius shrinks by 10 * tan(5 degrees), from 4 to about 3.125.
    const holeC holes[] = {
        {"simple with a 90 degree drill point", Hole::HoleFormsSimple, 5, 7.5, 90, 0, 0,
         std::numbers::pi * 6.25 * 7.5 + std::numbers::pi * 6.25 * 2.5 / 3},
        {"simple, flat bottom", Hole::HoleFormsSimple, 5, 7.5, 0, 0, 0,
         std::numbers::pi * 6.25 * 7.5},
        {"counterbored", Hole::HoleFormsCounterbored, 5, 10, 0, 10, 3,
         std::numbers::pi * 6.25 * 10 + std::numbers::pi * (25 - 6.25) * 3},
        {"countersunk", Hole::HoleFormsCountersunk, 6.6, 10, 0, 12, 90,
         std::numbers::pi * 3.3 * 3.3 * 10 + frustum(6.0, 3.3, sink) -
             std::numbers::pi * 3.3 * 3.3 * sink},
        {"tapered", Hole::HoleFormsTapered, 8, 10, 0, 5, 0,
         frustum(4.0, 4.0 - 10 * std::tan(5 * std::numbers::pi / 180), 10)},
    };
    for (const holeC& hole : holes) {
        SCOPED_TRACE(hole.label);
        double before = onlyBody().volume;
        NXOpen::Features::Feature* feature = drill(hole, {20, 15, 20});
        EXPECT_EQ(feature->FeatureType().str(), "HOLE PACKAGE");
        // The tolerance is relative, one millionth of the expected volume, so large and small
        // holes are held to the same precision.
        EXPECT_NEAR(before - onlyBody().volume, hole.removed, hole.removed * 1e-6);
        EXPECT_TRUE(feature->GetFeatureWarningMessages().empty());
        feature->Suppress(); // the next hole starts from the plain block again
        EXPECT_NEAR(onlyBody().volume, 24000.0, 1e-6);
    }
    // None of the builders made by the five drill calls may be left over.
    EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0);
}

// Checks the geometry of the wall as face data reports it: its radius, the side its normal points
// to, and a point halfway down.
TEST_F(holePackageBuilder, holeWallFacesTheAxis) {
    drill({"simple", Hole::HoleFormsSimple, 5, 7.5, 90, 0, 0, 0}, {20, 15, 20});
    std::vector<NXOpen::Face*> walls = facesWhere(
        firstBody(), [](const faceDataT& d) { return d.type == UF_MODL_CYLINDRICAL_FACE; });
    ASSERT_EQ(walls.size(), 1u);
    faceDataT wall = faceData(walls.front()->Tag());
    EXPECT_NEAR(wall.radius, 2.5, 1e-9);
    // The material lies outside the cylinder, so the face normal points towards the axis, against
    // the outward direction of the cylinder itself.
    EXPECT_EQ(wall.normDir, -1);
    // The wall runs from z = 20 down to 12.5, so its middle is at 16.25.
    EXPECT_NEAR(wall.point[2], 20 - 7.5 / 2, 1e-9);
    EXPECT_EQ(onlyBody().faceTypes.at(UF_MODL_CONICAL_FACE), 1) << "the drill point";
}

// As in NX, the faces a hole adds to a coloured body take the body's colour; a face coloured on
// its own keeps its colour.
TEST_F(holePackageBuilder, theHolesFacesTakeTheColourOfTheBody) {
    constexpr int kRed = 2;
    constexpr int kYellow = 6;
    const tag_t body = firstBody()->Tag();
    ASSERT_EQ(UF_OBJ_set_color(body, kRed), 0);
    // box[5] is the highest z of the face. The bottom is the only face that stays at z = 0, as the
    // sides reach up to 20.
    const std::vector<NXOpen::Face*> bottom =
        facesWhere(firstBody(), [](const faceDataT& d) { return d.box[5] < 1e-9; });
    ASSERT_EQ(bottom.size(), 1u);
    const tag_t bottomFace = bottom.front()->Tag();
    ASSERT_EQ(UF_OBJ_set_color(bottomFace, kYellow), 0);
    // Tags from before the hole tell old faces from added ones. They serve the face count and the
    // failure message, while the expected colour depends only on whether the face is the bottom
    // one.
    std::vector<tag_t> before;
    for (NXOpen::Face* face : firstBody()->GetFaces()) {
        before.push_back(face->Tag());
    }

    drill({"simple", Hole::HoleFormsSimple, 5, 7.5, 90, 0, 0, 0}, {20, 15, 20});
    const std::vector<NXOpen::Face*> after = firstBody()->GetFaces();
    ASSERT_EQ(after.size(), before.size() + 2) << "the wall and the drill point";
    // Uses EXPECT because a lambda that returns a value can't use ASSERT. If the query fails, the
    // zeroed properties are compared instead and the loop goes on.
    auto colourOf = [](tag_t object) {
        UF_OBJ_disp_props_t properties{};
        EXPECT_EQ(UF_OBJ_ask_display_properties(object, &properties), 0);
        return properties.color;
    };
    EXPECT_EQ(colourOf(body), kRed);
    for (NXOpen::Face* face : after) {
        const tag_t tag = face->Tag();
        const bool added = std::find(before.begin(), before.end(), tag) == before.end();
        EXPECT_EQ(colourOf(tag), tag == bottomFace ? kYellow : kRed)
            << "face type " << faceData(tag).type << (added ? ", added by the hole" : "");
    }
}

// A hole at x = 100 drilled straight down misses the block, which ends at x = 40. The commit has
// to throw and leave no trace: the same feature count, the same volume and an empty update report.
// A hole that removes nothing is treated differently, as it stays in the part and is reported.
TEST_F(holePackageBuilder, positionOffTheBodyRefusesTheCommit) {
    // Counted beforehand because the block may already have features of its own.
    size_t features = nxstandin::inspect::features(part()->Tag()).size();
    int code = codeOf([&] {
        drill({"simple", Hole::HoleFormsSimple, 5, 7.5, 90, 0, 0, 0}, {100, 100, 100});
    });
    EXPECT_EQ(code, 670028);
    EXPECT_EQ(nxstandin::inspect::features(part()->Tag()).size(), features);
    EXPECT_NEAR(onlyBody().volume, 24000.0, 1e-6);
    EXPECT_TRUE(part()->GetUpdateStatusReport().empty());
}

// Drilling upwards from the top face puts the whole hole outside the block. The position is valid,
// so the commit succeeds and returns a feature, and the failure shows only in the part's update
// status report.
TEST_F(holePackageBuilder, holeThatRemovesNothingIsReportedBroken) {
    NXOpen::Features::Feature* hole =
        drill({"simple", Hole::HoleFormsSimple, 5, 7.5, 90, 0, 0, 0}, {20, 15, 20}, {0, 0, 1});
    ASSERT_NE(hole, nullptr) << "a broken hole stays a feature";
    EXPECT_NEAR(onlyBody().volume, 24000.0, 1e-6);

    std::vector<NXOpen::UpdateStatusEntry> report = part()->GetUpdateStatusReport();
    ASSERT_FALSE(report.empty());
    // The entry for the hole is expected last in the report, and it is matched by feature name.
    const NXOpen::UpdateStatusEntry& last = report.back();
    EXPECT_EQ(last.Feature->GetFeatureName().str(), hole->GetFeatureName().str());
    EXPECT_EQ(last.Text1.str(), "Hole");
    EXPECT_EQ(last.Text2.str(), "Hole does not intersect the target body");
}

class symbolicThread : public holePackageBuilder {
protected:
    // Drills an 8.5 hole 15 deep from the top, then finds the two faces a thread record needs: the
    // wall to be threaded and the plane where the thread starts.
    void SetUp() override {
        holePackageBuilder::SetUp();
        drill({"tapped", Hole::HoleFormsSimple, 8.5, 15, 118, 0, 0, 0}, {20, 15, 20});
        m_volume = onlyBody().volume;
        // Finds the one face of a type whose lowest z is the given value. The height matters for
        // planes: the sides and the bottom start at z = 0, so only the top has its lowest point at
        // 20. If nothing matches, it reports a failure and returns NULL_TAG.
        auto only = [&](int type, double bottom) {
            std::vector<NXOpen::Face*> found = facesWhere(firstBody(), [&](const faceDataT& d) {
                return d.type == type && std::fabs(d.box[2] - bottom) < 1e-9;
            });
            EXPECT_EQ(found.size(), 1u);
            return found.empty() ? NULL_TAG : found.front()->Tag();
        };
        // The wall ends at 20 - 15 = 5, and the drill point goes on below it.
        m_record.cyl_face = only(UF_MODL_CYLINDRICAL_FACE, 5);
        m_record.start_face = only(UF_MODL_PLANAR_FACE, 20); // the top around the rim
    }

    // Filled by position, so the values must follow the member order of the UF structure. Both
    // faces stay NULL_TAG until SetUp finds them. The axis points down into the hole.
    UF_MODL_symb_thread_data_t m_record{NULL_TAG, NULL_TAG, {0, 0, -1}, 1,        1,     0,
                                        0,        1,        "12",       "Metric", "Cut", nullptr,
                                        "10",     "8.5",    "8.5",      "1.5",    "60",  1};
    // Volume with the hole already drilled, the value a symbolic thread must not change.
    double m_volume = 0;
};

// A symbolic thread is a feature of its own that only records data. The volume stays as it was
// after drilling, and the record comes back with the same faces and sizes.
TEST_F(symbolicThread, recordsTheThreadWithoutChangingTheBody) {
    tag_t thread = NULL_TAG;
    ASSERT_EQ(UF_MODL_create_symb_thread(&m_record, &thread), 0);
    char* type = nullptr;
    ASSERT_EQ(UF_MODL_ask_feat_type(thread, &type), 0);
    EXPECT_STREQ(type, "SYMBOLIC_THREAD");
    // UF_MODL_ask_feat_type returns a string that the caller has to free.
    UF_free(type);
    EXPECT_NEAR(onlyBody().volume, m_volume, 1e-9);

    std::vector<nxstandin::inspect::threadInfoC> threads =
        nxstandin::inspect::threads(part()->Tag());
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads[0].feature, thread);
    EXPECT_EQ(threads[0].cylinderFace, m_record.cyl_face);
    EXPECT_EQ(threads[0].startFace, m_record.start_face);
    EXPECT_EQ(threads[0].majorDiameter, "10");
    EXPECT_EQ(threads[0].pitch, "1.5");
    EXPECT_EQ(threads[0].internal, 1);
}

// Each case copies the valid record from SetUp and spoils one field, so a refusal can only come
// from that field.
TEST_F(symbolicThread, refusesARecordNXWouldRefuse) {
    struct caseC {
        const char* label;
        // A plain function pointer is enough, because the generic lambdas below capture nothing
        // and convert to it.
        void (*spoil)(UF_MODL_symb_thread_data_t& record);
    };
    const caseC cases[] = {
        {"starts on the cylinder", [](auto& r) { r.start_face = r.cyl_face; }},
        {"threads a plane", [](auto& r) { r.cyl_face = r.start_face; }},
        {"has no axis", [](auto& r) { r.axis_direction[2] = 0; }},
        {"has a length that is no number", [](auto& r) { r.length = "long"; }},
    };
    for (const caseC& c : cases) {
        SCOPED_TRACE(c.label);
        UF_MODL_symb_thread_data_t record = m_record;
        c.spoil(record);
        // A value the call would not produce by clearing the output, so both writing a tag and
        // resetting it to NULL_TAG would show up.
        tag_t thread = 7;
        EXPECT_EQ(UF_MODL_create_symb_thread(&record, &thread), NX_ERR_THREAD_INPUT);
        EXPECT_EQ(thread, 7u) << "the output is left alone";
    }
    // The refused records must not leave a thread behind in the part either.
    EXPECT_TRUE(nxstandin::inspect::threads(part()->Tag()).empty());
}
