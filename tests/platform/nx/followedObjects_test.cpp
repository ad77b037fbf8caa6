// Points, directions, axes and planes made from expressions follow them at every update, and so
// do the features built on them: primitives, datum planes, holes and the block a sketch on a
// moved plane makes; also in a part family's member, and after a reopen in a new session.
#include "nxModelFixture.h"

#include "NXOpen/Datum.h"
#include "NXOpen/Features/DatumBuilders.h"
#include "NXOpen/Features/HolePackageBuilder.h"
#include "NXOpen/Features/PrimitiveBuilders.h"
#include "NXOpen/PartFamily/TemplateManager.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Preferences.h"
#include "uf.h"
#include "uf_part.h"

#include <array>
#include <memory>

#include "nxQueries.h"

namespace {

// Passed to the points, directions and planes made below so that a model update evaluates them
// again once their expression has changed. The features that hold them then move along.
constexpr auto kFollowing = NXOpen::SmartObject::UpdateOptionWithinModeling;
using boxOfT = std::array<double, 6>;

// The box holds the least X, Y and Z, then the greatest: {80, 40, 5, 120, 60, 15} spans 80 to 120
// in X. EXPECT lets all six values be reported in one run, and the label tells which step of a
// test they belong to.
void expectBoxIs(const nxstandin::inspect::bodyInfoC& body, const boxOfT& box,
                 const std::string& label) {
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(body.box[i], box[i], 1e-6) << label << ": box value " << i;
    }
}

NXOpen::Sketch::ConstraintGeometry pointGeometry(NXOpen::NXObject* object) {
    NXOpen::Sketch::ConstraintGeometry g;
    g.Geometry = object;
    g.PointType = 0;
    return g;
}

// A length dimension takes the same line twice, with assoc 1 for its start and 2 for its end.
NXOpen::Sketch::DimensionGeometry dimensionEnd(NXOpen::NXObject* line, int assoc) {
    NXOpen::Sketch::DimensionGeometry g;
    g.Geometry = line;
    g.AssocType = assoc;
    return g;
}

} // namespace

// A part with the point expression P and the vector expressions V (an axis) and X (a block's
// X direction).
class followedObjects : public nxModelTest {
public:
    // The base goes first because the expressions are created in its part. The starting values put
    // the block's frame on the absolute axes: W = 40 lies along X, L = 20 along Y and H = 10 along
    // Z.
    void SetUp() override {
        nxModelTest::SetUp();
        auto* expressions = part()->Expressions();
        expressions->CreateExpression("Point", "P=Point(0,0,0)");
        expressions->CreateExpression("Vector", "V=Vector(0,0,1)");
        expressions->CreateExpression("Vector", "X=Vector(1,0,0)");
        expressions->CreateExpression("Number", "W=40");
        expressions->CreateExpression("Number", "L=20");
        expressions->CreateExpression("Number", "H=10");
    }

    NXOpen::Expression* named(const char* name) { return part()->Expressions()->FindObject(name); }
    // Each call makes a new point object tied to the same expression P. A caller that needs one
    // shared object, as cone() and block() do, must keep the result.
    NXOpen::Point* pointP() { return part()->Points()->CreatePoint(named("P"), kFollowing); }
    // Without an origin the direction depends on the vector expression alone. cone() passes its
    // axis point, so that its direction hangs on P as well as on V.
    NXOpen::Direction* directionOf(const char* vector, NXOpen::Point* origin = nullptr) {
        return part()->Directions()->CreateDirection(origin, named(vector), NXOpen::SenseForward,
                                                     kFollowing);
    }

    // Changes the right-hand side and then runs the model update, after which the boxes can be
    // compared. A failing ASSERT leaves only this helper, so the test still goes on to its next
    // expectation.
    void set(const char* name, const char* rhs) {
        named(name)->SetRightHandSide(rhs);
        ASSERT_EQ(UF_MODL_update(), 0) << name << " = " << rhs;
    }

    // Radius 5 and height 20 from P along V give the box (-5, -5, 0) to (5, 5, 20) at the start.
    // With P at (100, 0, 0) and V along X the height runs from 100 to 120 in X.
    void cylinder() {
        auto* builder = part()->Features()->CreateCylinderBuilder(nullptr);
        destroyAtExitC<NXOpen::Features::CylinderBuilder> destroy{builder};
        builder->Diameter()->SetRightHandSide("10");
        builder->Height()->SetRightHandSide("20");
        // The axis takes smart objects, not fixed coordinates. With plain numbers here the
        // cylinder would stay where it was when P or V changes.
        builder->Axis()->SetPoint(pointP());
        builder->Axis()->SetDirection(directionOf("V"));
        builder->CommitFeature();
    }

    // Only P places a sphere, so a change of V must leave its box alone. With its centre at X =
    // 100 and radius 5 it spans 95 to 105.
    void sphere() {
        auto* builder = part()->Features()->CreateSphereBuilder(nullptr);
        destroyAtExitC<NXOpen::Features::SphereBuilder> destroy{builder};
        builder->SetCenterPoint(pointP());
        builder->Diameter()->SetRightHandSide("10");
        builder->CommitFeature();
    }

    void cone() {
        using Cone = NXOpen::Features::ConeBuilder;
        auto* builder = part()->Features()->CreateConeBuilder(nullptr);
        destroyAtExitC<Cone> destroy{builder};
        builder->SetType(Cone::TypesDiametersAndHeight);
        builder->BaseDiameter()->SetRightHandSide("10");
        // A top diameter of 0 makes a pointed cone. Its box equals the cylinder's, since the base
        // circle of radius 5 and the height of 20 alone set it.
        builder->TopDiameter()->SetValue(0.0);
        builder->Height()->SetRightHandSide("20");
        // One point object serves as both the axis point and the origin of the axis direction, so
        // the two cannot come apart when P moves.
        NXOpen::Point* p = pointP();
        builder->Axis()->SetPoint(p);
        builder->Axis()->SetDirection(directionOf("V", p));
        builder->CommitFeature();
    }

    /* The block the primitive builders make: a sketch on the plane through P normal to V, its
       X along X, a W x L rectangle centred on P, extruded by H along the sketch's normal. */
    void block() {
        // Call this while P, X and V still have their starting values: the rectangle below is
        // drawn round the absolute origin in the XY plane, and only its constraints tie it to P.
        NXOpen::Point* p = pointP();
        NXOpen::Direction* dx = directionOf("X");
        NXOpen::Direction* dz = directionOf("V");
        // The normal given here, along X, is only a starting value. The method and the geometry
        // set next define the plane as the one through P normal to V, and Evaluate works it out
        // before the sketch is placed on it.
        NXOpen::Plane* plane =
            part()->Planes()->CreatePlane(p->Coordinates(), dx->Vector(), kFollowing);
        plane->SetMethod(NXOpen::Plane::MethodTypePointDirection);
        plane->SetGeometry({p, dz});
        plane->Evaluate();
        NXOpen::SketchInPlaceBuilder* builder =
            part()->Sketches()->CreateSketchInPlaceBuilder2(nullptr);
        builder->SetPlaneOption(1);
        builder->SetPlaneReference(plane);
        builder->SetOriginOptionInfer(1);
        // The sketch takes its X direction from dx and its origin from p, the same objects that
        // follow X and P. That is what turns and moves the sketch later, not just its plane.
        builder->SetAxisReference(dx);
        builder->SetSketchOrigin(p);
        auto* sketch = dynamic_cast<NXOpen::Sketch*>(builder->Commit());
        builder->Destroy();
        // The sketch must be active while curves and constraints are added to it, and is
        // deactivated before the extrusion uses it.
        sketch->Activate(NXOpen::Sketch::ViewReorientFalse);
        // The corners are drawn at the size the expressions hold now, 40 x 20 giving (-20, -10) to
        // (20, 10), so that the constraints and dimensions start out fulfilled.
        const double w = named("W")->Value();
        const double l = named("L")->Value();
        const NXOpen::Point3d c[4] = {
            {-w / 2, -l / 2, 0}, {w / 2, -l / 2, 0}, {w / 2, l / 2, 0}, {-w / 2, l / 2, 0}};
        std::vector<NXOpen::Line*> lines;
        for (int i = 0; i < 4; ++i) {
            lines.push_back(part()->Curves()->CreateLine(c[i], c[(i + 1) % 4]));
            sketch->AddGeometry(lines.back(),
                                NXOpen::Sketch::InferConstraintsOptionInferCoincidentConstraints);
        }
        for (int i : {0, 1, 3}) {
            sketch->CreatePerpendicularConstraint(pointGeometry(lines[i]),
                                                  pointGeometry(lines[(i + 1) % 4]));
        }
        sketch->CreateMidpointConstraint(pointGeometry(lines[0]), pointGeometry(p));
        sketch->CreateMidpointConstraint(pointGeometry(lines[1]), pointGeometry(p));
        sketch->CreateDimension(NXOpen::Sketch::ConstraintTypeParallelDim,
                                dimensionEnd(lines[0], 1), dimensionEnd(lines[0], 2), c[1],
                                named("W"), NXOpen::Sketch::DimensionOptionCreateAsDriving);
        sketch->CreateDimension(NXOpen::Sketch::ConstraintTypeParallelDim,
                                dimensionEnd(lines[1], 1), dimensionEnd(lines[1], 2), c[3],
                                named("L"), NXOpen::Sketch::DimensionOptionCreateAsDriving);
        sketch->Deactivate(NXOpen::Sketch::ViewReorientFalse, NXOpen::Sketch::UpdateLevelModel);

        auto* extrusion = part()->Features()->CreateExtrudeBuilder(nullptr);
        destroyAtExitC<NXOpen::Features::ExtrudeBuilder> destroy{extrusion};
        NXOpen::Section* section = part()->Sections()->CreateSection();
        // The rule takes the curves of the whole sketch feature, so the section follows the
        // sketch.
        section->AddToSection(
            {part()->ScRuleFactory()->CreateRuleCurveFeature({sketch->Feature()})}, nullptr,
            nullptr, nullptr, {0, 0, 0}, NXOpen::Section::ModeCreate, false);
        extrusion->SetSection(section);
        // The direction comes from the sketch itself, so the extrusion turns with its normal, and
        // so with V.
        extrusion->SetDirection(
            part()->Directions()->CreateDirection(sketch, NXOpen::SenseForward, kFollowing));
        extrusion->Limits()->StartExtend()->Value()->SetRightHandSide("0");
        // The end limit holds the name H, not the value 10, so the height stays tied to the
        // expression.
        extrusion->Limits()->EndExtend()->Value()->SetRightHandSide("H");
        extrusion->CommitFeature();
    }
};

TEST_F(followedObjects, primitivesFollowTheirPointAndDirectionExpressions) {
    struct caseC {
        const char* label;
        void (followedObjects::*make)();
        boxOfT before; // P = (0, 0, 0), V = +Z
        boxOfT after;  // P = (100, 0, 0), V = +X
    };
    const caseC cases[] = {
        {"cylinder", &followedObjects::cylinder, {-5, -5, 0, 5, 5, 20}, {100, -5, -5, 120, 5, 5}},
        {"cone", &followedObjects::cone, {-5, -5, 0, 5, 5, 20}, {100, -5, -5, 120, 5, 5}},
        {"sphere", &followedObjects::sphere, {-5, -5, -5, 5, 5, 5}, {95, -5, -5, 105, 5, 5}},
    };
    // Each case runs SetUp and TearDown itself, because the case before it has left P and V
    // changed and the "before" box holds only for their starting values.
    for (const caseC& c : cases) {
        SetUp();
        (this->*c.make)();
        expectBoxIs(onlyBody(), c.before, c.label);
        set("P", "Point(100,0,0)");
        set("V", "Vector(1,0,0)");
        expectBoxIs(onlyBody(), c.after, c.label);
        TearDown();
    }
}

TEST_F(followedObjects, aDatumPlaneAndAHoleFollowTheirPoint) {
    auto* planeBuilder = part()->Features()->CreateDatumPlaneBuilder(nullptr);
    NXOpen::Features::Feature* datum = nullptr;
    {
        destroyAtExitC<NXOpen::Features::DatumPlaneBuilder> destroy{planeBuilder};
        // P gives the plane its origin and V its normal, so the two changes below can be checked
        // apart from each other.
        planeBuilder->SetPointAndDirection(pointP(), directionOf("V"));
        datum = planeBuilder->CommitFeature();
    }
    NXOpen::DatumPlane* plane =
        dynamic_cast<NXOpen::Features::DatumPlaneFeature*>(datum)->DatumPlane();

    nxstandin::testctl::makeBlock(part()->Tag(), 40, 30, 20);
    using Hole = NXOpen::Features::HolePackageBuilder;
    Hole* hole = part()->Features()->CreateHolePackageBuilder(nullptr);
    {
        destroyAtExitC<Hole> destroy{hole};
        hole->SetType(Hole::TypesGeneralHole);
        hole->SetGeneralHoleForm(Hole::HoleFormsSimple);
        hole->GeneralTipAngle()->SetRightHandSide("0");
        hole->GeneralSimpleHoleDiameter()->SetRightHandSide("4");
        // The depth of 30 is more than the block's 20, so from a point at Z = 20 the hole goes
        // right through and removes a plain cylinder.
        hole->GeneralSimpleHoleDepth()->SetRightHandSide("30");
        hole->BooleanOperation()->SetType(Boolean::BooleanTypeSubtract);
        hole->BooleanOperation()->SetTargetBodies({firstBody()});
        hole->ProjectionOptions()->SetProjectDirectionMethod(
            NXOpen::GeometricUtilities::ProjectionOptions::DirectionTypeAlongVector);
        // A constant direction, not V: turning V later must tilt the datum plane and leave the
        // hole upright.
        hole->ProjectionOptions()->SetProjectVector(
            part()->Directions()->CreateDirection({0, 0, 0}, {0, 0, -1}, kFollowing));
        // The hole's position is a section made of the point itself, which links the hole to P.
        hole->HolePosition()->AddToSection(
            {part()->ScRuleFactory()->CreateRuleCurveDumbFromPoints({pointP()})}, nullptr, nullptr,
            nullptr, {0, 0, 0}, NXOpen::Section::ModeCreate, false);
        hole->CommitFeature();
    }
    set("P", "Point(10,5,20)");
    EXPECT_NEAR(plane->Origin().X, 10, 1e-9);
    EXPECT_NEAR(plane->Origin().Z, 20, 1e-9);
    set("V", "Vector(0,1,0)");
    EXPECT_NEAR(plane->Normal().Y, 1, 1e-9);
    // The hole went through the block at (10, 5); it follows its point to (30, 15).
    EXPECT_NEAR(onlyBody().volume, 40 * 30 * 20 - std::numbers::pi * 4 * 20, 1e-6);
    set("P", "Point(30,15,20)");
    // The volume is the same at both places, with radius 2 removing pi * 4 * 20, so it shows only
    // that the hole is still whole. The face search below shows that it moved.
    EXPECT_NEAR(onlyBody().volume, 40 * 30 * 20 - std::numbers::pi * 4 * 20, 1e-6);
    uf_list_p_t faces = NULL_TAG;
    ASSERT_EQ(UF_MODL_ask_body_faces(firstBody()->Tag(), &faces), 0);
    bool holeAtNewPlace = false;
    for (const tag_t face : nxQueries::takeListItems(faces)) {
        int type = 0, sense = 0;
        double point[3], dir[3], box[6], radius = 0, radData = 0;
        ASSERT_EQ(UF_MODL_ask_face_data(face, &type, point, dir, box, &radius, &radData, &sense),
                  0);
        if (type == UF_MODL_CYLINDRICAL_FACE) {
            // For a cylindrical face the point lies on its axis, at no fixed height, so only X and
            // Y are compared. The hole's wall is the one cylindrical face expected here.
            holeAtNewPlace = std::abs(point[0] - 30) < 1e-6 && std::abs(point[1] - 15) < 1e-6;
        }
    }
    EXPECT_TRUE(holeAtNewPlace) << "the hole follows its position point";
}

TEST_F(followedObjects, theBlockFollowsItsOriginAndAxesAndSwapsItsSides) {
    block();
    expectBoxIs(onlyBody(), {-20, -10, 0, 20, 10, 10}, "as made");
    set("P", "Point(100,50,5)");
    // P is the centre of the base: 100 -+ 20 in X, 50 -+ 10 in Y, and 5 to 15 in Z.
    expectBoxIs(onlyBody(), {80, 40, 5, 120, 60, 15}, "moved");
    set("X", "Vector(0,1,0)"); // turned a quarter about Z
    // W now runs along Y, 50 -+ 20, and L along X, 100 -+ 10.
    expectBoxIs(onlyBody(), {90, 30, 5, 110, 70, 15}, "turned");
    set("W", "20");
    set("L", "40"); // the two sides swapped: the turned block lies as the first one did
    // Each set() updates the model, so the block passes through a 20 x 20 base in between.
    expectBoxIs(onlyBody(), {80, 40, 5, 120, 60, 15}, "sides swapped");
    set("V", "Vector(1,0,0)"); // standing on the X axis, its X along Y
    // H runs along X from 100 to 110, W along Y and L along Z, 5 -+ 20. X was turned to Y first:
    // with V set along an X that still pointed the same way, the sketch would have no X direction
    // in its plane.
    expectBoxIs(onlyBody(), {100, 40, -15, 110, 60, 25}, "standing");
}

TEST_F(followedObjects, aFamilyMemberWithAnotherOffsetAndRotationDiffersFromTheTemplate) {
    block();
    std::unique_ptr<NXOpen::PartFamily::TemplateManager> manager(
        part()->NewPartFamilyTemplateManager());
    manager->CreatePartFamily();
    // Only P and X vary by member; W, L, H and V come from the template. The type 9 given here
    // must match the one used to look the attributes up in addRow.
    manager->AddToChosenAttributes({"P", "X"}, {9, 9}, 2);
    // Adds a row under the given name and fills in its two expressions as text, in the form a
    // right-hand side takes. The identifier and the row are owned here and freed at the end of
    // each call.
    auto addRow = [&](const std::string& name, const std::string& p, const std::string& x) {
        std::unique_ptr<NXOpen::PartFamily::MemberIdentifier> identifier(
            manager->CreateMemberIdentifier(manager->GetAllKeyAttrs(), {name, name}, ""));
        std::unique_ptr<NXOpen::PartFamily::InstanceDefinition> row(
            manager->AddInstanceDefinitionUsingMemberIdentifier(identifier.get(), nullptr, name));
        row->SetValueOfAttribute(manager->GetPartFamilyAttribute(9, "P"), p);
        row->SetValueOfAttribute(manager->GetPartFamilyAttribute(9, "X"), x);
    };
    addRow("AT0", "Point(0,0,0)", "Vector(1,0,0)");
    addRow("AT1", "Point(100,0,0)", "Vector(0,1,0)");
    delete part()->Save(false, false);
    int count = 0;
    tag_t* families = nullptr;
    ASSERT_EQ(UF_PART_ask_families(part()->Tag(), &count, &families), 0);
    ASSERT_EQ(count, 1);
    // The tag is copied out before the array is freed.
    tag_t family = families[0];
    UF_free(families);
    tag_t member = NULL_TAG, instance = NULL_TAG;
    // Row index 1 is the second row, AT1, since the count starts at 0. AT0 repeats the template's
    // values and would not show a difference.
    ASSERT_EQ(UF_PART_create_family_instance(family, 1, &member, &instance), 0);
    // With X along Y the member's W spans -20 to 20 in Y and its L spans 100 -+ 10 in X. The
    // template is checked afterwards to show that making the member has not moved it.
    expectBoxIs(nxstandin::inspect::bodies(member).at(0), {90, -20, 0, 110, 20, 10}, "member AT1");
    expectBoxIs(nxstandin::inspect::bodies(part()->Tag()).at(0), {-20, -10, 0, 20, 10, 10},
                "template");
}

TEST_F(followedObjects, aReopenedPartStillFollows) {
    cylinder();
    delete part()->Save(false, false);
    // The path is copied before the reset, since the part belongs to the session that ends there.
    const std::string path = part()->FullPath().str();
    nxstandin::testctl::resetSession();
    NXOpen::PartLoadStatus* status = nullptr;
    auto* reopened = dynamic_cast<NXOpen::Part*>(
        NXOpen::Session::GetSession()->Parts()->OpenBase(path, &status));
    // The load status belongs to the caller and is freed before the assertion, which may leave the
    // test.
    delete status;
    ASSERT_NE(reopened, nullptr);
    modelIn(reopened);
    reopened->Expressions()->FindObject("P")->SetRightHandSide("Point(0,0,50)");
    ASSERT_EQ(UF_MODL_update(), 0);
    // Only P was changed after the reopen, so V is still +Z from the saved file and the cylinder
    // stands from 50 to 70. This shows that the link to P was saved, not just the shape.
    expectBoxIs(onlyBody(), {-5, -5, 50, 5, 5, 70}, "reopened");
}
