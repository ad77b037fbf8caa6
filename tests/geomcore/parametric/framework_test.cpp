// The primitive framework around the primitives: the type-name map and the instances it skips,
// the shared cell writer's "_OFF" and "_ROT" rules and its cleaning of tiny rotation components,
// the Boolean with the part's first solid body, the block's session sketch preferences, and the
// input check that refuses a feature instance before anything of it is made.
#include "parametricFixture.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"
#include "model/param/m3dParamFeatureInstanceC.h"

#include "NXOpen/CoordinateSystem.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/Features/PrimitiveBuilders.h"
#include "NXOpen/NXException.h"
#include "NXOpen/Preferences.h"
#include "NXOpen/Session.h"
#include "NXOpen/SmartObject.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"

#include <string>
#include <vector>

#include "creationWarnings.h"

namespace {

using namespace parametricTest;

// Builds primitives from short feature rows and checks the effects on the part: features,
// expressions, family columns and cells, logged warnings and solid volume. The document is loaded
// first, then members are either built together or passed one at a time to
// createFeaturesOfModelInstance, which lets a test change the part or take counts between two
// members. A later member works on the bodies that earlier ones made, so member order matters.
// Loops take a fresh part for each case to keep names and counts apart.
class primitiveFramework : public parametricTestC {};

TEST_F(primitiveFramework, theMapHoldsTheEightTypesAndNothingElse) {
    const primitiveTypeMapT& map = createFeatureByTypeMap();
    EXPECT_EQ(map.size(), 8u);
    for (const char* type : {"Cube", "Sphere", "Cuboid", "Cylinder", "Cone", "TruncatedCone",
                             "Torus", "TorusSegment"}) {
        const primitiveTypeS* row = findPrimitiveType(map, mzComStringC(type));
        ASSERT_NE(row, nullptr) << type;
        EXPECT_STREQ(row->typeName, type);
    }
    // The same address on a second call shows that callers share one map, so a pointer to one of
    // its rows stays usable after the call.
    EXPECT_EQ(&createFeatureByTypeMap(), &map) << "built once";

    // Neither name is in the map: "Pyramid" is unknown and "cone" differs from "Cone" in case, so
    // the match is case-sensitive. Such instances are skipped whole, leaving no feature,
    // expression or column.
    build({{"M1", {{"A", "cone", "5 12"}, {"B", "Pyramid", "5 12"}}}});
    EXPECT_EQ(featureCount(), 0);
    EXPECT_EQ(expressionCount(), 0);
    EXPECT_TRUE(columns().empty());
}

TEST_F(primitiveFramework, anInstanceWithoutFeatureIsSkippedWithAWarning) {
    featureUseS unnamed{"F", "Cylinder", "5 20"};
    unnamed.withoutFeatureReference = true;
    load({{"M1", {unnamed}}});
    m3dParamModelInstanceC instance = member(0);
    // The log is marked just before the call, so the warnings counted below are those of this one
    // member.
    markLog();
    // The return value is still 1 although the only instance was skipped, so it cannot be read as
    // the number of features made.
    EXPECT_EQ(createFeaturesOfModelInstance(createFeatureByTypeMap(), instance, part(), manager()),
              1);
    EXPECT_EQ(featureCount(), 0);
    const std::vector<vormlibTest::warningS> warnings = vormlibTest::warningsIn(lines());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].level, 25);
    EXPECT_EQ(warnings[0].message,
              "The feature instance at position 0 of member 'M1' names no feature: it is skipped\n"
              "at line 1: PFEATI");
}

TEST_F(primitiveFramework, theRotationCellIsWrittenForTwoMoreNamesAndCleanedBelowTwoToTheMinus52) {
    // The limit is 2 to the minus 52, about 2.22e-16, and it is exclusive. The component -1e-17
    // lies below it and loses its sign in the cell, while a component of exactly that size keeps
    // it. The expression keeps the minus in both cases, as only the cell is cleaned.
    struct caseS {
        const char* label;
        const char* direction;
        std::string expression;
        std::string cell;
    } cases[] = {
        {"tiny component", "-1e-17 0 1", "Vector(-" + kZero + "," + kZero + ",1.00000000000000)",
         "Vector(" + kZero + "," + kZero + ",1.00000000000000)"},
        {"two to the minus 52", "-2.220446049250313e-16 0 1",
         "Vector(-" + kZero + "," + kZero + ",1.00000000000000)",
         "Vector(-" + kZero + "," + kZero + ",1.00000000000000)"},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        freshPart(c.label);
        // The location of type 1 is an origin followed by the Z direction, so the direction under
        // test ends up in "F_ROT". The empty member M2 provides a row for the direct write after
        // the loop.
        build({{"M1", {{"F", "Cone", "5 12", 0, 1, std::string("0 0 0 ") + c.direction}}},
               {"M2", {}}});
        EXPECT_EQ(expression("F_ROT"), c.expression);
        EXPECT_EQ(cell("M1", 9, "F_ROT"), c.cell);
    }

    // Three names and two values: the two cells and "_OFF", no "_ROT".
    m3dParamFeatureInstanceC featureInstance = member(0).getFeatureInstance(0);
    NXOpen::Features::Feature* cone = findFeatureByName("F", part());
    ASSERT_NE(cone, nullptr);
    const std::string column = "F(" + std::to_string(cone->Timestamp()) + ")";
    // Three names against two values is one name too many, which is enough for "_OFF" but not for
    // "_ROT". "F_H" has no value of its own and stays empty. The part is the one of the last loop
    // pass, and M1's instance only supplies the placement while the cells go to M2.
    writeFamilyMemberValues(part(), featureInstance, mzComStringC("M2"), {column, "F_D", "F_H"},
                            {12, 9, 9}, {"YES", "11.00000000000000"}, manager());
    EXPECT_EQ(cell("M2", 12, column), "YES");
    EXPECT_EQ(cell("M2", 9, "F_D"), "11.00000000000000");
    EXPECT_EQ(cell("M2", 9, "F_H"), "");
    EXPECT_EQ(cell("M2", 9, "F_OFF"), "Point(" + kZero + "," + kZero + "," + kZero + ")");
    EXPECT_EQ(cell("M2", 9, "F_ROT"), "");
}

TEST_F(primitiveFramework, theCuboidCleansItsTurnedMatrixAndTheCubeKeepsTheSign) {
    // Turned by 270 degrees about Y: cos 270 is about -1.8e-16.
    build({{"M1",
            {{"Q", "Cuboid", "10 20 5", 0, 0, "0 0 0 0 270 0"},
             {"K", "Cube", "10", 0, 0, "0 0 0 0 270 0"}}}});
    const std::string negativeZero = "-" + kZero;
    for (const char* name : {"Q_ROTX", "Q_ROTZ"}) {
        EXPECT_EQ(expression(name).find(negativeZero), std::string::npos) << name;
    }
    // The two axes are joined because the sign may stand in either one; a single negative zero in
    // the cube's expressions is enough.
    EXPECT_NE((expression("K_ROTX") + expression("K_ROTZ")).find(negativeZero), std::string::npos);
}

TEST_F(primitiveFramework, aNegativeFeatureCutsTheFirstSolidBodyEvenBehindASheet) {
    // A flat sheet body first: it is no target.
    const double knots[4] = {0, 0, 1, 1};
    // Four poles of four numbers each, the last being the weight: a flat square from -50 to 50 at
    // z = 50. It is made before the cylinders, so taking simply the first body of the part would
    // pick the sheet.
    const double poles[16] = {-50, -50, 50, 1, 50, -50, 50, 1, -50, 50, 50, 1, 50, 50, 50, 1};
    tag_t sheet = NULL_TAG;
    int fixup = 0;
    ASSERT_EQ(UF_MODL_create_bsurf(2, 2, 2, 2, knots, knots, poles, &sheet, &fixup, &fixup), 0);
    build({{"M1", {{"Body", "Cylinder", "5 20"}, {"Hole", "Cylinder", "2 20", 1}}}});
    // The hole has to be cut from the cylinder: pi * (25 - 4) * 20 = 420 pi. Without the cut the
    // volume would be 500 pi.
    EXPECT_NEAR(solidVolume(), 420 * kPi, 420 * kPi * 1e-6);
}

// A solid of its own beside the part's first one: a cylinder 2 wide and 2 high about the
// origin (z from -1 to 1), named "knob".
void makeKnob(NXOpen::Part* part) {
    // A null feature asks the builder for a new cylinder instead of an edit of an existing one.
    auto* builder = part->Features()->CreateCylinderBuilder(nullptr);
    builder->Axis()->SetPoint(part->Points()->CreatePoint(NXOpen::Point3d{0, 0, -1}));
    builder->Axis()->SetDirection(
        part->Directions()->CreateDirection(NXOpen::Point3d{0, 0, -1}, NXOpen::Vector3d{0, 0, 1},
                                            NXOpen::SmartObject::UpdateOptionWithinModeling));
    // The builder takes a diameter where the document's rows give a radius, so "2" here means
    // radius 1 and the knob's volume is pi * 1 * 2 = 2 pi.
    builder->Diameter()->SetRightHandSide("2");
    builder->Height()->SetRightHandSide("2");
    NXOpen::Features::Feature* knob = builder->CommitFeature();
    // A builder has to be destroyed after its commit; the feature it returned lives on in the part
    // and is named below.
    builder->Destroy();
    ASSERT_NE(knob, nullptr);
    knob->SetName("knob");
}

// A negative primitive cuts the part's first solid body only, as every subtracting feature
// does, and tells each other solid its tool passes through and leaves whole, at the feature
// instance's place; the tool asked for it leaves nothing behind.
TEST_F(primitiveFramework, aNegativeFeatureTellsTheSolidItsToolPassesThroughAndLeavesWhole) {
    // The first number of a cylinder row is the radius: pi * 20 * 20 * 10 = 4000 pi.
    const double body = 4000 * kPi; // the cylinder "Body", 20 wide and 10 high from z = 0
    const double knob = 2 * kPi;
    struct caseS {
        const char* label;
        featureUseS hole;
        bool throughTheKnob;
        // The hole counts only where it meets the body. Radius 2 through height 10 removes pi * 4
        // * 10 = 40 pi of its 30 length, the cube 4 * 4 * 4 = 64. The sphere of radius 3 is
        // centred on the bottom face, so half of it counts: 18 pi. The knob is added whole in each
        // row, although it overlaps the body.
        double volume; // of both solids after the hole
    } cases[] = {
        {"a cylinder through the knob",
         {"Hole", "Cylinder", "2 30", 1},
         true,
         body - 40 * kPi + knob},
        {"a cube through the knob", {"Hole", "Cube", "4", 1}, true, body - 64 + knob},
        {"a sphere through the knob", {"Hole", "Sphere", "3", 1}, true, body - 18 * kPi + knob},
        {"a cylinder beside the knob",
         {"Hole", "Cylinder", "2 30", 1, 2, "10 0 0"},
         false,
         body - 40 * kPi + knob},
    };
    for (const caseS& c : cases) {
        // The distance from the start of the table is the row's index, which gives the parts the
        // names "knob0" to "knob3".
        freshPart(std::string("knob") + std::to_string(&c - cases));
        // M2 repeats the body and adds the hole. This splits the work into two calls, so the knob
        // can be made after the body and before the cut.
        load({{"M1", {{"Body", "Cylinder", "20 10"}}},
              {"M2", {{"Body", "Cylinder", "20 10"}, c.hole}}});
        m3dParamModelInstanceC first = member(0);
        (void)createFeaturesOfModelInstance(createFeatureByTypeMap(), first, part(), manager());
        // The knob must come after "Body", because the cut takes the first solid of the part. Made
        // earlier, it would be the target itself.
        makeKnob(part());
        m3dParamModelInstanceC second = member(1);
        markLog();
        (void)createFeaturesOfModelInstance(createFeatureByTypeMap(), second, part(), manager());
        std::vector<vormlibTest::warningS> expected;
        if (c.throughTheKnob) {
            // The solid is named by its feature and timestamp: the body is the first feature and
            // the knob the second, hence "knob(2)". The box is the knob's own, radius 1 about the
            // axis and z from -1 to 1.
            expected.push_back(
                {25, "Parametric features; member 'M2'",
                 "the cut's tool passes through the solid of 'knob(2)' at (-1 -1 -1)-(1 1 1) mm, "
                 "which it leaves whole: a cut subtracts from one body only\n"
                 "at line 1: PFEATI"});
        }
        // The whole list is compared, so the hole beside the knob must give no warning and the
        // others exactly one.
        EXPECT_EQ(vormlibTest::warningsIn(lines()), expected) << c.label;
        EXPECT_NEAR(solidVolume(), c.volume, c.volume * 1e-6) << c.label;
    }
}

TEST_F(primitiveFramework, theBlockLeavesTheSessionSketchPreferencesAsTheyWere) {
    NXOpen::Preferences::SessionSketch* preferences =
        NXOpen::Session::GetSession()->Preferences()->Sketch();
    // The test sets the three values itself, so the comparison does not depend on the session's
    // defaults. They belong to the session and not to the part, and a change left by a block would
    // reach later sketches.
    preferences->SetCreateInferredConstraints(true);
    preferences->SetContinuousAutoDimensioning(true);
    preferences->SetDimensionLabel(2);
    auto expectUnchanged = [&](const char* label) {
        EXPECT_TRUE(preferences->CreateInferredConstraints()) << label;
        EXPECT_TRUE(preferences->ContinuousAutoDimensioning()) << label;
        EXPECT_EQ(preferences->DimensionLabel(), 2) << label;
    };
    build({{"M1", {{"B", "Cube", "10"}}}});
    EXPECT_NEAR(solidVolume(), 1000, 1e-6);
    expectUnchanged("after a block");

    freshPart("failing");
    load({{"M1", {{"B", "Cube", "10"}}}});
    // The commit fails in the middle of the block's work. The preferences must be restored on the
    // way out of the exception too, not just after a normal end.
    nxstandin::testctl::failNext("FeatureBuilder::CommitFeature", NX_ERR_INVALID_ARGUMENT);
    EXPECT_THROW(buildAll(), NXOpen::NXException);
    expectUnchanged("after a failed extrusion");
}

TEST_F(primitiveFramework, theInputCheckRefusesBeforeAnythingIsMade) {
    // The range rows add the solid's reach to its position: 499998 + 3 = 500001 for the sphere,
    // and 1000000 + 5 = 1000005 for the cylinder, both beyond 500000. The row with a good feature
    // E before the bad F shows that a member is checked as a whole before its first feature is
    // made.
    struct caseS {
        const char* label;
        std::vector<featureUseS> features;
        std::string what;
        const char* node = "PFEATVEC"; // the refused node the error names the place of
        bool afterAGoodMember = true;  // a sphere of an earlier member stays as it is
    } cases[] = {
        {"radius 0",
         {{"F", "Cylinder", "0 20"}},
         "the radius (double element 0) must be a finite "
         "number above 0, not 0"},
        {"radius missing", {{"F", "Cylinder", ""}}, "the radius (double element 0) is missing"},
        {"truncated cone without height",
         {{"F", "TruncatedCone", "6 3 0"}},
         "the height (double element 2) must be a finite number above 0, not 0"},
        {"top radius below 0",
         {{"F", "TruncatedCone", "6 -1 9"}},
         "the top radius (double element 1) must be a finite number above 0, not -1"},
        {"top radius 0: the cone closes on its apex",
         {{"F", "TruncatedCone", "6 0 9"}},
         "the top radius (double element 1) must be a finite number above 0, not 0"},
        {"a sphere reaching out of the modelling cube",
         {{"F", "Sphere", "3", 0, 2, "499998 0 0"}},
         "the solid at (499998, 0, 0) reaches 3 from it, outside NX's modelling range of "
         "+-500000 mm",
         "PLOC"},
        {"a cylinder longer than the modelling cube",
         {{"F", "Cylinder", "5 1e6"}},
         "the solid at (0, 0, 0) reaches 1000005 from it, outside NX's modelling range of "
         "+-500000 mm",
         "PLOC"},
        {"tube as thick as its path",
         {{"F", "Torus", "10 10"}},
         "the tube radius 10 must be below the path radius 10"},
        {"segment angle 0",
         {{"F", "TorusSegment", "2 10 0"}},
         "the angle (double element 2) must be an angle above 0 and at most 360, not 0"},
        {"segment angle 400",
         {{"F", "TorusSegment", "2 10 400"}},
         "the angle (double element 2) must be an angle above 0 and at most 360, not 400"},
        {"zero direction",
         {{"F", "Cylinder", "5 20", 0, 1, "0 0 0 0 0 0"}},
         "the location (TYPE 1) gives the zero vector as Z direction",
         "PLOC"},
        {"a good feature, then a bad one",
         {{"E", "Cylinder", "5 20"}, {"F", "Cone", "5 -1"}},
         "the height (double element 1) must be a finite number above 0, not -1"},
        {"negative feature first",
         {{"F", "Cylinder", "5 20", 1}},
         "a negative feature made before any positive one has no body to cut",
         "PFEATI",
         false},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        freshPart(c.label);
        std::vector<memberS> members = {{"M0", {}}, {"M1", c.features}};
        // The negative feature has to be the first of all. With the sphere of M0 in the part it
        // would have a body to cut and would not be refused.
        if (c.afterAGoodMember) {
            members[0].features.push_back({"G", "Sphere", "3", 0, 2, "50 0 0"});
        }
        load(members);
        m3dParamModelInstanceC first = member(0);
        createFeaturesOfModelInstance(createFeatureByTypeMap(), first, part(), manager());
        // The counts are taken after M0 and before the refused member, so what they protect is the
        // state an earlier member left, not an empty part.
        const int32_t features = featureCount();
        const int32_t expressions = expressionCount();
        const std::vector<std::string> columnsBefore = columns();
        m3dParamModelInstanceC second = member(1);
        try {
            createFeaturesOfModelInstance(createFeatureByTypeMap(), second, part(), manager());
            ADD_FAILURE() << "no refusal";
        } catch (const errorC& error) {
            // The refused feature is called "F" in each row, so the beginning of the message is
            // fixed and only the reason and the node vary.
            EXPECT_EQ(error.message().toUtf8(),
                      "Feature 'F' of member 'M1': " + c.what + "\nat line 1: " + c.node);
        }
        // Features, expressions and family columns are compared separately, since expressions or
        // columns could be left behind even when no feature is.
        EXPECT_EQ(featureCount(), features);
        EXPECT_EQ(expressionCount(), expressions);
        EXPECT_EQ(columns(), columnsBefore);
    }
}

TEST_F(primitiveFramework, theDocumentCheckRefusesANegativeFeatureUsedFirstOverTheMembers) {
    // The order over the members decides: M1 is made first and has nothing but the hole, so the
    // body in M2 comes too late.
    load({{"M1", {{"Hole", "Cylinder", "2 20", 1}}}, {"M2", {{"Body", "Cylinder", "5 20"}}}});
    m3dParamDocumentC doc = document();
    try {
        checkParametricDocument(doc);
        ADD_FAILURE() << "no refusal";
    } catch (const errorC& error) {
        EXPECT_EQ(error.message().toUtf8(),
                  "Feature 'Hole' of member 'M1': a negative feature made before any positive "
                  "one has no body to cut\nat line 1: PFEATI");
    }
    freshPart("positive first");
    load({{"M1", {{"Body", "Cylinder", "5 20"}}}, {"M2", {{"Hole", "Cylinder", "2 20", 1}}}});
    doc = document();
    // M2 still has no positive feature of its own. The body of M1 before it is enough, so the
    // check carries what earlier members made along to later ones.
    EXPECT_NO_THROW(checkParametricDocument(doc));
}

TEST_F(primitiveFramework, aNamedCoordinateSystemTakesThePlacementsOriginAndAxes) {
    matrixC4x4<double> placement = mat4x4d::identity();
    // The rows of the matrix are the axes and the last row is the origin. A turn that differs from
    // its transpose is used so that swapped rows and columns would be noticed.
    placement.m[0][0] = 0.0; // X along +Y, Y along -X
    placement.m[0][1] = 1.0;
    placement.m[1][0] = -1.0;
    placement.m[1][1] = 0.0;
    placement.m[3][0] = 1.0;
    placement.m[3][1] = 2.0;
    placement.m[3][2] = 3.0;
    createNamedCoordinateSystem(part(), placement, mzComStringC("Frame:1"));
    // The cycle call starts from a null tag and returns the first match in the same variable.
    tag_t found = NULL_TAG;
    // The search uses "Frame_1", since the colon of the given name is replaced by an underscore
    // when the object is named.
    ASSERT_EQ(UF_OBJ_cycle_by_name_and_type(part()->Tag(), "Frame_1", 900, false, &found), 0);
    auto* system = dynamic_cast<NXOpen::CoordinateSystem*>(NXOpen::NXObjectManager::Get(found));
    ASSERT_NE(system, nullptr);
    const NXOpen::Point3d origin = system->Origin();
    EXPECT_NEAR(origin.X, 1.0, 1e-12);
    EXPECT_NEAR(origin.Y, 2.0, 1e-12);
    EXPECT_NEAR(origin.Z, 3.0, 1e-12);
    const NXOpen::Matrix3x3 axes = system->Orientation();
    // Xy is the Y component of the X axis. A transposed matrix would give -1 here and +1 for Yx.
    EXPECT_NEAR(axes.Xy, 1.0, 1e-12);
    EXPECT_NEAR(axes.Yx, -1.0, 1e-12);
    EXPECT_NEAR(axes.Zz, 1.0, 1e-12);
}

} // namespace
