// Positioning constraints between a bolt (a Ø6 cylinder with a datum axis and a line along its
// axis) and a 40 × 30 × 20 plate with a Ø6 hole: the axis rule over pairs of geometry, the value
// and limits as expression texts, a nested component resolved to the first level, the moving
// component's reference set and fix constraint, a constraint whose occurrences NX does not find
// deleted again, and the bolt on the hole's axis once the network is solved.
#include "vormlib/ugconstraints.h"

#include "vormlib/ugbodies.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Positioning/ComponentPositioner.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_assem.h"
#include "uf_curve.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"
#include "uf_part.h"

#include "geometryFixture.h"

#include <cmath>
#include <string>
#include <vector>

using namespace vormlibTest;
using NXOpen::Assemblies::Component;
using NXOpen::Positioning::Constraint;

namespace {

// The tests place a bolt and a plate as components in one work part, join them through
// createConstraint and read back what NX received with nxstandin::inspect::constraints. The
// fixture builds both part files and leaves them loaded, because the tests keep naming faces and
// curves by the tags these had in their own parts. createConstraint therefore has to find the
// occurrence of such geometry within a component, and several tests turn on whether it can. The
// last test also solves the network and measures where the bolt ends up.
NXOpen::NXObject* object(tag_t tag) {
    return dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(tag));
}

tag_t firstBody(tag_t part) {
    return getSolidBody(part);
}

class constraintTest : public geometryTestC {
protected:
    // The planar face of the body whose outward normal is +Z or -Z and whose point lies at height.
    static tag_t flatFace(tag_t body, double height) {
        for (const tag_t face : facesOfType(body, UF_MODL_PLANAR_FACE)) {
            int type = 0;
            double point[3] = {};
            double dir[3] = {};
            double box[6] = {};
            double radius = 0.0;
            double radData = 0.0;
            int normDir = 0;
            (void)UF_MODL_ask_face_data(face, &type, point, dir, box, &radius, &radData, &normDir);
            // Accepts either sense of the normal. All points of a horizontal face share one
            // height, so it does not matter which point NX reports.
            if (std::fabs(std::fabs(dir[2]) - 1) < 1e-12 && std::fabs(point[2] - height) < 1e-9) {
                return face;
            }
        }
        return NULL_TAG;
    }
    void SetUp() override {
        // The order is fixed: the base class provides the work part, the two files must exist
        // before they are added, and both are added to the work part that keep has displayed
        // again.
        geometryTestC::SetUp();
        makeBolt();
        makePlate();
        m_plate = add(workPart(), m_plateFile, "PLATE", "");
        // Placed at x = 50, away from the hole's axis at (10, 10), so that the solver really has
        // to move it. MODEL hides the datum axis and the line.
        m_bolt = add(workPart(), m_boltFile, "BOLT", "MODEL", {50, 0, 0});
        ASSERT_NE(m_bolt, nullptr);
        markLog();
    }

    // The bolt: the cylinder, a datum axis and a line on its axis; MODEL shows the body only.
    void makeBolt() {
        // The part must be current first, since the calls that create the geometry are not told
        // which part to use.
        NXOpen::BasePart* bolt = shown(newPart("bolt.prt"));
        cylinder({0, 0, 0}, {0, 0, 1}, 6, 20);
        m_boltBody = firstBody(bolt->Tag());
        m_boltAxis = datumAxis({0, 0, 0}, {0, 0, 1});
        // Runs from the bottom to the top of the bolt on the axis of the cylinder.
        const UF_CURVE_line_t line{{0, 0, 0}, {0, 0, 20}};
        ASSERT_EQ(UF_CURVE_create_line(&line, &m_boltLine), 0);
        const double origin[3] = {0, 0, 0};
        const double axes[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        tag_t set = NULL_TAG;
        ASSERT_EQ(UF_ASSEM_create_ref_set("MODEL", origin, axes, &m_boltBody, 1, &set), 0);
        m_boltFile = keep(bolt);
    }
    void makePlate() {
        NXOpen::BasePart* plate = shown(newPart("plate.prt"));
        nxstandin::testctl::makeBlock(plate->Tag(), 40, 30, 20);
        // Starts on the top face and goes 20 deep through the 20 thick plate, which puts the
        // hole's axis at x = 10, y = 10.
        ASSERT_NE(drill({10, 10, 20}, {0, 0, -1}, 6, 20), nullptr);
        m_plateBody = firstBody(plate->Tag());
        m_plateFile = keep(plate);
    }
    // The part as the display and work part.
    static NXOpen::BasePart* shown(NXOpen::BasePart* part) {
        EXPECT_EQ(UF_PART_set_display_part(part->Tag()), 0);
        return part;
    }
    // Saves the part and keeps it loaded (its tags stay), the work part displayed again.
    std::string keep(NXOpen::BasePart* made) {
        delete made->Save(false, false);
        EXPECT_EQ(UF_PART_set_display_part(workPart()), 0);
        return made->FullPath().str();
    }
    static Component* add(tag_t into, const std::string& file, const std::string& name,
                          const std::string& refset, const NXOpen::Point3d& at = {0, 0, 0}) {
        auto* part = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(into));
        NXOpen::PartLoadStatus* status = nullptr;
        Component* made =
            part->ComponentAssembly()->AddComponent(file, refset, name, at, {}, -1, &status);
        // The load status belongs to the caller.
        delete status;
        return made;
    }
    NXOpen::Positioning::ComponentPositioner* positioner() const {
        return part()->ComponentAssembly()->Positioner();
    }
    // Covers the usual call: the bolt moves unless another component is given, and the plate stays
    // as the partner. The default for values may refer to kNoValues, declared further down,
    // because default arguments are compiled once the class is complete.
    Constraint::Type constrain(Constraint::Type type, NXOpen::NXObject* fromGeo,
                               NXOpen::NXObject* toGeo, int32_t hasLimits = 4,
                               const double (&values)[3] = kNoValues, Component* from = nullptr) {
        return createConstraint(positioner(), type, Constraint::AlignmentInferAlign,
                                from != nullptr ? from : m_bolt, fromGeo, m_plate, toGeo, hasLimits,
                                values, vectorC3d<double>{1, 2, 3});
    }
    // The newest constraint is the last of the list. An empty list gives a default record, since
    // back() on an empty vector is undefined.
    nxstandin::inspect::constraintInfoC lastConstraint() const {
        const auto all = nxstandin::inspect::constraints(workPart());
        return all.empty() ? nxstandin::inspect::constraintInfoC{} : all.back();
    }
    NXOpen::NXObject* boltCylinder() const {
        // at() throws if the body has no cylindrical face, where [0] would be undefined.
        return object(facesOfType(m_boltBody, UF_MODL_CYLINDRICAL_FACE).at(0));
    }
    NXOpen::NXObject* holeCylinder() const {
        return object(facesOfType(m_plateBody, UF_MODL_CYLINDRICAL_FACE).at(0));
    }

    static constexpr double kNoValues[3] = {0, 0, 0};
    std::string m_boltFile, m_plateFile;
    tag_t m_boltBody = NULL_TAG, m_boltAxis = NULL_TAG, m_boltLine = NULL_TAG;
    tag_t m_plateBody = NULL_TAG;
    Component* m_plate = nullptr;
    Component* m_bolt = nullptr;
};

// The axis is used on both sides or on neither. In these rows a line or a datum axis is enough for
// it, while two faces need opposite senses: the cylinder (+1) with the hole (-1) uses the axis,
// the cylinder with the plate's top (+1) does not.
TEST_F(constraintTest, usesTheAxisOfLinesDatumAxesAndCylinders) {
    NXOpen::NXObject* boltTop = object(flatFace(m_boltBody, 20));
    NXOpen::NXObject* plateTop = object(flatFace(m_plateBody, 20));
    struct caseS {
        const char* label;
        NXOpen::NXObject* from;
        NXOpen::NXObject* to;
        bool axis;
    };
    const caseS cases[] = {
        {"cylinder (+1) and hole (-1)", boltCylinder(), holeCylinder(), true},
        {"line and plane", object(m_boltLine), plateTop, true},
        {"datum axis and plane", object(m_boltAxis), plateTop, true},
        {"plane and hole", boltTop, holeCylinder(), true},
        {"two planes", boltTop, plateTop, false},
        {"two faces of sense +1: the bolt's cylinder and the plate's top", boltCylinder(), plateTop,
         false},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_EQ(constrain(Constraint::TypeTouch, c.from, c.to), Constraint::TypeTouch);
        const auto made = lastConstraint();
        // Checked with ASSERT because the next lines index both entries.
        ASSERT_EQ(made.usesAxis.size(), 2u);
        EXPECT_EQ(made.usesAxis[0], c.axis);
        EXPECT_EQ(made.usesAxis[1], c.axis);
        // The moving component comes first and is free, the plate second and hinted as fixed. The
        // order of the movables follows the same rule.
        EXPECT_EQ(made.fixHints, (std::vector<bool>{false, true}));
        EXPECT_EQ(made.movables, (std::vector<tag_t>{m_bolt->Tag(), m_plate->Tag()}));
        EXPECT_EQ(made.valueText, "0"); // a touch has no value to write
    }
}

TEST_F(constraintTest, writesTheValueAndTheLimitsAsExpressions) {
    NXOpen::NXObject* boltTop = object(flatFace(m_boltBody, 20));
    NXOpen::NXObject* plateTop = object(flatFace(m_plateBody, 20));
    // Value, lower limit and upper limit, in this order.
    const double values[3] = {2.5, 1, 4};
    struct caseS {
        int32_t hasLimits;
        bool lower, upper, driven;
    };
    // hasLimits decides what is written: 0 the value alone, 3 both limits, 2 only the upper one.
    // With 4 no limit is set and the constraint is not driven by an expression.
    const caseS cases[] = {
        {0, false, false, true},
        {3, true, true, true},
        {2, false, true, true},
        {4, false, false, false},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.hasLimits);
        ASSERT_EQ(constrain(Constraint::TypeDistance, boltTop, plateTop, c.hasLimits, values),
                  Constraint::TypeDistance);
        const auto made = lastConstraint();
        // The value is expected in this short form in all four rows, even where no expression
        // drives it, while the limits carry 14 decimals.
        EXPECT_EQ(made.valueText, "2.5");
        EXPECT_EQ(made.lowerEnabled, c.lower);
        EXPECT_EQ(made.upperEnabled, c.upper);
        EXPECT_EQ(made.lowerText, c.lower ? "1.00000000000000" : "");
        EXPECT_EQ(made.upperText, c.upper ? "4.00000000000000" : "");
        EXPECT_EQ(made.expressionDriven, c.driven);
    }
}

TEST_F(constraintTest, keepsTheMovingComponentsReferenceSetAndFreesItsFix) {
    // A fix on the bolt, made before the touch; left active, it would hold the bolt where it is.
    Constraint* fix = positioner()->CreateConstraint(true);
    fix->SetConstraintType(Constraint::TypeFix);
    fix->CreateConstraintReference(m_bolt, m_bolt, false, false, false);
    // The line is outside MODEL: only the entire part shows it.
    ASSERT_EQ(
        constrain(Constraint::TypeTouch, object(m_boltLine), object(flatFace(m_plateBody, 20))),
        Constraint::TypeTouch);
    // Finding the line takes the entire part, so createConstraint has to change the reference set
    // for a while; MODEL must be back afterwards.
    EXPECT_EQ(m_bolt->ReferenceSet().str(), "MODEL");
    EXPECT_TRUE(fix->Suppressed());
    EXPECT_FALSE(fix->Persistent());
}

TEST_F(constraintTest, aConstraintWithoutOccurrencesIsDeletedAgain) {
    const size_t before = nxstandin::inspect::constraints(workPart()).size();
    // Without geometry on the moving side there is nothing to refer to; the answer is 0 instead of
    // the constraint's type.
    EXPECT_EQ(constrain(Constraint::TypeTouch, nullptr, holeCylinder()), 0);
    // The plate's face is no geometry of the bolt: the bolt has no occurrence of it.
    EXPECT_EQ(constrain(Constraint::TypeTouch, holeCylinder(), holeCylinder()), 0);
    // Neither failed call may leave a half-built constraint in the assembly, where a later solve
    // would meet it.
    EXPECT_EQ(nxstandin::inspect::constraints(workPart()).size(), before);
    // The reference set has to be put back on the failing path too.
    EXPECT_EQ(m_bolt->ReferenceSet().str(), "MODEL");
}

TEST_F(constraintTest, aNestedComponentIsResolvedToTheFirstLevel) {
    NXOpen::BasePart* sub = newPart("sub.prt");
    // The inner bolt sits at z = 5 in the sub-assembly and is added by the part's tag, so the
    // sub-assembly need not be displayed.
    Component* inner = add(sub->Tag(), m_boltFile, "INNER", "MODEL", {0, 0, 5});
    ASSERT_NE(inner, nullptr);
    const std::string subFile = keep(sub);
    Component* outer = add(workPart(), subFile, "SUB", "");
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->GetChildren().size(), 1u);
    // Two levels below the work part: its parent is the component SUB, not the work part's root.
    Component* nested = outer->GetChildren()[0];
    ASSERT_EQ(
        constrain(Constraint::TypeTouch, boltCylinder(), holeCylinder(), 4, kNoValues, nested),
        Constraint::TypeTouch);
    const auto made = lastConstraint();
    // The work part can only move its direct child, so SUB becomes the movable, while the geometry
    // remains the face as it occurs in the nested bolt.
    EXPECT_EQ(made.movables[0], outer->Tag());
    EXPECT_EQ(made.geometry[0], nested->FindOccurrence(boltCylinder())->Tag());
}

TEST_F(constraintTest, theSolvedNetworkPutsTheBoltOnTheHolesAxis) {
    // Called directly because constrain passes the fixed point (1, 2, 3); the point here lies on
    // the hole's axis.
    ASSERT_EQ(createConstraint(positioner(), Constraint::TypeTouch, Constraint::AlignmentInferAlign,
                               m_bolt, boltCylinder(), m_plate, holeCylinder(), 4, kNoValues,
                               vectorC3d<double>{10, 10, 10}),
              Constraint::TypeTouch);
    NXOpen::Positioning::Network* network = positioner()->EstablishNetwork();
    // Set before Solve, so that the solution moves the components themselves.
    network->SetMoveObjectsState(true);
    ASSERT_EQ(network->Solve(), NXOpen::Positioning::Network::SolveStatusSolved);
    double t[4][4] = {};
    ASSERT_EQ(UF_ASSEM_ask_transform_of_occ(m_bolt->Tag(), t), 0);
    // The bolt's axis, the line (0, 0, s) of its part, lies on the hole's (10, 10, s).
    for (const double s : {0.0, 20.0}) {
        // For a point (0, 0, s) only the third column and the translation count. Two points, the
        // ends of the bolt's axis at s = 0 and s = 20, fix a line, so a shifted bolt and a tilted
        // one both fail. The position along Z is not checked, since touching axes leave the bolt
        // free to slide.
        const double x = t[0][2] * s + t[0][3];
        const double y = t[1][2] * s + t[1][3];
        EXPECT_NEAR(x, 10, 1e-6) << s;
        EXPECT_NEAR(y, 10, 1e-6) << s;
    }
}

} // namespace
