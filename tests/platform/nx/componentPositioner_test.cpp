// The positioner and its solver: touch/align of planes with both alignments, a bolt into the
// rim of a hole (axis and plane), a rim read as its axis or its plane, distance and angle
// between connection-point datums with undo back to the start, fix constraints, a component
// turned over, and a network that cannot be solved.
#include "nxAssemblyFixture.h"

#include "NXOpen/Update.h"
#include "uf_undo.h"

namespace {

double dot3(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

std::array<double, 3> minus(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

} // namespace

class componentPositioner : public nxAssemblyTest {
protected:
    /* A part file holding a block (and the datums of a connection point when named). */
    std::string blockFile(const std::string& name, double lx, double ly, double lz,
                          const std::array<double, 3>& origin = {0, 0, 0},
                          const std::string& connection = "") {
        NXOpen::Part* made = newPart(name);
        nxstandin::testctl::makeBlock(made->Tag(), lx, ly, lz, origin);
        if (!connection.empty()) {
            connectionPoint(made, connection);
        }
        delete made->Save(false, false);
        return made->FullPath().str();
    }

    static std::array<double, 3> normalOf(const faceDataT& face) {
        return {face.dir[0] * face.normDir, face.dir[1] * face.normDir, face.dir[2] * face.normDir};
    }

    static std::array<double, 3> pointOf(const faceDataT& face) {
        return {face.point[0], face.point[1], face.point[2]};
    }

    NXOpen::Part* partOf(const std::string& path) {
        return dynamic_cast<NXOpen::Part*>(
            NXOpen::Session::GetSession()->Parts()->FindObject(path));
    }

    /* The work part as a 100 x 100 x 10 plate with a through hole of radius 5 at (50, 50). */
    void makeHoledPlate() {
        nxstandin::testctl::makeBlock(part()->Tag(), 100, 100, 10);
        extrudeC hole;
        hole.curves = {circle({50, 50, -1}, 5.0)};
        hole.end = "12";
        hole.boolean = Boolean::BooleanTypeSubtract;
        extrude(hole);
    }

    /* The plate's circular edge at height z, or null. */
    NXOpen::Edge* rimAt(double z) {
        for (NXOpen::Edge* edge : firstBody()->GetEdges()) {
            NXOpen::Point3d a;
            NXOpen::Point3d b;
            edge->GetVertices(&a, &b);
            if (edge->SolidEdgeType() == NXOpen::Edge::EdgeTypeCircular &&
                std::fabs(a.Z - z) < 1e-9) {
                return edge;
            }
        }
        return nullptr;
    }

    /* A bolt part file: an 8 x 8 x 30 block below its origin, with the connection datums
       "CP1_RA" (its Z axis) and "CP1_AP" (its XY plane). */
    std::string boltFile() {
        NXOpen::Part* bolt = newPart("bolt.prt");
        nxstandin::testctl::makeBlock(bolt->Tag(), 8, 8, 30, {-4, -4, -30});
        datumAxis(bolt, "CP1_RA", {0, 0, 0}, {0, 0, 1});
        datumPlane(bolt, "CP1_AP", {0, 0, 0}, {0, 0, 1});
        return saveAndClose(bolt);
    }
};

TEST_F(componentPositioner, touchesPlanesWithEitherAlignment) {
    std::string plate = blockFile("plate.prt", 100, 100, 10);
    std::string cube = blockFile("cube.prt", 20, 20, 20);
    struct caseC {
        const char* label;
        Constraint::Alignment alignment;
        double normals; // the dot product of the two normals after the solve
    };
    const caseC cases[] = {
        {"anti: the cube stands on the plate", Constraint::AlignmentContraAlign, -1.0},
        {"align: the normals agree", Constraint::AlignmentCoAlign, 1.0},
    };
    for (const caseC& c : cases) {
        int mark = NXOpen::Session::GetSession()->SetUndoMark(
            NXOpen::Session::MarkVisibilityVisible, c.label);
        Component* base = add(plate, "PLATE");
        Component* moving = add(cube, "CUBE", {30, 30, 50}, rotationAboutX(10));
        fix(base);
        NXOpen::NXObject* top = base->FindOccurrence(planarFace(partOf(plate), {0, 0, 1}, 10));
        NXOpen::NXObject* bottom = moving->FindOccurrence(planarFace(partOf(cube), {0, 0, -1}, 0));
        constrain(Constraint::TypeTouch, c.alignment, moving, bottom, base, top);

        ASSERT_EQ(solve(), NXOpen::Positioning::Network::SolveStatusSolved) << c.label;
        faceDataT fixedFace = faceData(top->Tag());
        faceDataT movedFace = faceData(bottom->Tag());
        EXPECT_NEAR(dot3(normalOf(movedFace), normalOf(fixedFace)), c.normals, 1e-9) << c.label;
        EXPECT_NEAR(dot3(minus(pointOf(movedFace), pointOf(fixedFace)), normalOf(fixedFace)), 0,
                    1e-9)
            << c.label << ": the planes coincide";
        transformC still = transformOf(base->Tag());
        EXPECT_EQ(distanceOf(still.origin(), {0, 0, 0}), 0.0) << c.label << ": the fixed stays";
        EXPECT_EQ(distanceOf(still.axis(0), {1, 0, 0}), 0.0) << c.label;
        NXOpen::Session::GetSession()->UndoToMark(mark, c.label);
    }
}

// The bolt's axis datum touches the upper rim of the plate's hole with the axis flag, and its
// plane datum keeps distance 0 from the rim: the bolt ends coaxial, its plane on the plate.
TEST_F(componentPositioner, putsABoltIntoTheHole) {
    makeHoledPlate();
    NXOpen::Edge* rim = rimAt(10);
    ASSERT_NE(rim, nullptr);
    // Added from its file, tilted and away from the hole; the datums are its part's.
    Component* component = add(boltFile(), "BOLT", {20, 30, 40}, rotationAboutX(15));
    Component* root = assembly()->RootComponent();
    NXOpen::BasePart* boltPart = component->Prototype()->OwningPart();
    NXOpen::NXObject* axis = namedObject(boltPart, "CP1_RA", UF_datum_axis_type);
    NXOpen::NXObject* plane = namedObject(boltPart, "CP1_AP", UF_datum_plane_type);

    constrain(Constraint::TypeTouch, Constraint::AlignmentInferAlign, component, axis, root, rim,
              "0", true);
    constrain(Constraint::TypeDistance, Constraint::AlignmentInferAlign, component, plane, root,
              rim, "0", false);
    ASSERT_EQ(solve(), NXOpen::Positioning::Network::SolveStatusSolved);

    transformC t = transformOf(component->Tag());
    std::array<double, 3> direction = t.axis(2); // the datum axis is the part's Z axis
    EXPECT_LT(std::fabs(std::fabs(direction[2]) - 1), 1e-9) << "axes parallel";
    std::array<double, 3> at = t.origin(); // the datum axis and plane pass the part's origin
    EXPECT_LT(std::hypot(at[0] - 50, at[1] - 50), 1e-6) << "on the hole's axis";
    EXPECT_LT(std::fabs(at[2] - 10), 1e-9) << "the plane datum on the plate";
    EXPECT_EQ(positioner()->Constraints().size(), 2u);
}

// A rim stands for its axis in a touch/align with the axis flag, pointing the way the edge
// runs round (the hole's loops of the plate's faces run clockwise about their outward
// normals, so into the plate at both ends), and for the plane it lies in in a distance, even
// with the axis flag: the bolt aligned with either rim ends coaxial, pointing into the plate,
// its plane datum in the rim's plane.
TEST_F(componentPositioner, readsARimAsItsAxisOrItsPlane) {
    makeHoledPlate();
    const std::string bolt = boltFile();
    struct caseC {
        const char* label;
        double z;         // of the rim
        double tilt;      // of the bolt about X at the start, degrees
        double direction; // Z of the bolt's axis after the solve
    };
    const caseC cases[] = {
        {"upper rim", 10, 165, -1},
        {"lower rim", 0, 15, 1},
    };
    for (const caseC& c : cases) {
        SCOPED_TRACE(c.label);
        int mark = NXOpen::Session::GetSession()->SetUndoMark(
            NXOpen::Session::MarkVisibilityVisible, c.label);
        NXOpen::Edge* rim = rimAt(c.z);
        ASSERT_NE(rim, nullptr);
        Component* component = add(bolt, "BOLT", {20, 30, 40}, rotationAboutX(c.tilt));
        NXOpen::BasePart* boltPart = component->Prototype()->OwningPart();
        Component* root = assembly()->RootComponent();
        constrain(Constraint::TypeTouch, Constraint::AlignmentCoAlign, component,
                  namedObject(boltPart, "CP1_RA", UF_datum_axis_type), root, rim, "0", true);
        constrain(Constraint::TypeDistance, Constraint::AlignmentInferAlign, component,
                  namedObject(boltPart, "CP1_AP", UF_datum_plane_type), root, rim, "0", true);
        ASSERT_EQ(solve(), NXOpen::Positioning::Network::SolveStatusSolved);

        transformC t = transformOf(component->Tag());
        EXPECT_LT(distanceOf(t.axis(2), {0, 0, c.direction}), 1e-9) << "along the rim's axis";
        EXPECT_LT(distanceOf(t.origin(), {50, 50, c.z}), 1e-6) << "coaxial, in the rim's plane";
        NXOpen::Session::GetSession()->UndoToMark(mark, c.label);
    }
}

// Two components of a part with the datums of connection point FLANGE1: a distance of 5
// between the "_AP" planes, an angle of 30 degrees between the "_RP" planes about the aligned
// "_RA" axes; an undo to the mark before them puts the component back and takes them away.
TEST_F(componentPositioner, solvesDistanceAndAngleAndUndoesBoth) {
    std::string flange = blockFile("flange.prt", 10, 10, 2, {-5, -5, -2}, "FLANGE1");
    Component* fixed = add(flange, "FIXED");
    Component* moving = add(flange, "MOVING");
    fix(fixed);
    Constraint* held = fix(moving);
    int mark = NXOpen::Session::GetSession()->SetUndoMark(NXOpen::Session::MarkVisibilityVisible,
                                                          "Create Constraints");
    // As a moving component is freed: its fix constraint suppressed and made non-persistent.
    ASSERT_EQ(moving->FixConstraint(), held);
    held->SetSuppressed(true);
    held->SetPersistent(false);
    NXOpen::BasePart* flangePart = moving->Prototype()->OwningPart();
    auto datum = [&](Component* component, const char* name, int type) {
        return component->FindOccurrence(namedObject(flangePart, name, type));
    };
    constrain(Constraint::TypeDistance, Constraint::AlignmentCoAlign, moving,
              datum(moving, "FLANGE1_AP", UF_datum_plane_type), fixed,
              datum(fixed, "FLANGE1_AP", UF_datum_plane_type), "5");
    constrain(Constraint::TypeAngle, Constraint::AlignmentCoAlign, moving,
              datum(moving, "FLANGE1_RP", UF_datum_plane_type), fixed,
              datum(fixed, "FLANGE1_RP", UF_datum_plane_type), "30");
    constrain(Constraint::TypeTouch, Constraint::AlignmentCoAlign, moving,
              datum(moving, "FLANGE1_RA", UF_datum_axis_type), fixed,
              datum(fixed, "FLANGE1_RA", UF_datum_axis_type), "0", true);
    positioner()->DeleteNonPersistentConstraints();
    EXPECT_EQ(moving->FixConstraint(), nullptr);
    ASSERT_EQ(solve(), NXOpen::Positioning::Network::SolveStatusSolved);

    transformC t = transformOf(moving->Tag());
    const double c = std::cos(M_PI / 6);
    const double s = std::sin(M_PI / 6);
    EXPECT_LT(distanceOf(t.origin(), {0, 0, 5}), 1e-9) << "5 along the fixed plane's normal";
    EXPECT_LT(distanceOf(t.axis(0), {c, s, 0}), 1e-9) << "turned 30 degrees about the axis";
    EXPECT_LT(distanceOf(t.axis(2), {0, 0, 1}), 1e-9) << "the axes aligned";
    EXPECT_EQ(distanceOf(transformOf(fixed->Tag()).origin(), {0, 0, 0}), 0.0);
    std::vector<Constraint*> made = positioner()->Constraints();
    ASSERT_EQ(made.size(), 4u) << "two fixes and the three minus the deleted one";

    NXOpen::Session::GetSession()->UndoToMark(mark, "Create Constraints");
    transformC back = transformOf(moving->Tag());
    for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(back.t[r][k], r == k ? 1.0 : 0.0) << r << "," << k;
        }
    }
    EXPECT_EQ(positioner()->Constraints().size(), 2u) << "only the fixes made before the mark";
    EXPECT_EQ(UF_OBJ_ask_status(made.back()->Tag()), UF_OBJ_DELETED);
    EXPECT_EQ(moving->FixConstraint(), held);
    EXPECT_FALSE(held->Suppressed());
}

TEST_F(componentPositioner, leavesAnUnsolvableNetworkWhereItWas) {
    std::string flange = blockFile("flange.prt", 10, 10, 2, {-5, -5, -2}, "FLANGE1");
    Component* fixed = add(flange, "FIXED");
    Component* moving = add(flange, "MOVING", {1, 2, 3});
    NXOpen::BasePart* flangePart = moving->Prototype()->OwningPart();
    NXOpen::NXObject* plane = namedObject(flangePart, "FLANGE1_AP", UF_datum_plane_type);
    for (const char* value : {"5", "7"}) {
        constrain(Constraint::TypeDistance, Constraint::AlignmentCoAlign, moving, plane, fixed,
                  plane, value);
    }
    EXPECT_EQ(solve(), NXOpen::Positioning::Network::SolveStatusNotSolved);
    EXPECT_EQ(distanceOf(transformOf(moving->Tag()).origin(), {1, 2, 3}), 0.0);
}

// Components that no constraint ties together are solved apart, as NX's solver does: a
// component whose two distances cannot both hold stays where it was and both its constraints
// say so, while the components beside it whose own constraints hold are placed; the network
// answers not solved.
TEST_F(componentPositioner, placesWhatHoldsAndTellsEachConstraintThatDoesNot) {
    struct caseS {
        const char* name;
        std::vector<const char*> distances;
        double z; // of the component after the solve (it starts at 4)
        Constraint::SolverStatus status;
    };
    const caseS cases[] = {
        {"APART", {"5", "7"}, 4.0, Constraint::SolverStatusNotConsistentDims},
        {"AGREED", {"5", "5"}, 5.0, Constraint::SolverStatusSolved},
        {"SINGLE", {"3"}, 3.0, Constraint::SolverStatusSolved},
    };
    std::string flange = blockFile("flange.prt", 10, 10, 2, {-5, -5, -2}, "FLANGE1");
    Component* fixed = add(flange, "FIXED");
    NXOpen::NXObject* plane =
        namedObject(fixed->Prototype()->OwningPart(), "FLANGE1_AP", UF_datum_plane_type);
    std::vector<std::pair<Component*, std::vector<Constraint*>>> made;
    double x = 20.0;
    for (const caseS& c : cases) {
        Component* moving = add(flange, c.name, {x, 0, 4});
        x += 20.0;
        std::vector<Constraint*> own;
        for (const char* distance : c.distances) {
            own.push_back(constrain(Constraint::TypeDistance, Constraint::AlignmentCoAlign, moving,
                                    plane, fixed, plane, distance));
            EXPECT_EQ(own.back()->GetConstraintStatus(), Constraint::SolverStatusNewlyCreated);
        }
        made.emplace_back(moving, own);
    }
    EXPECT_EQ(solve(), NXOpen::Positioning::Network::SolveStatusNotSolved);
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_NEAR(transformOf(made[i].first->Tag()).origin()[2], cases[i].z, 1e-9)
            << cases[i].name;
        for (Constraint* constraint : made[i].second) {
            EXPECT_EQ(constraint->GetConstraintStatus(), cases[i].status) << cases[i].name;
        }
    }
}

// A component whose axis points exactly against the one its touch/align asks for: the
// solver turns it over (the descent alone cannot leave that start, its gradient vanishes),
// unless the other constraint asks for the opposite, which no placement satisfies.
TEST_F(componentPositioner, turnsAComponentOverWhenItsAxisPointsTheWrongWay) {
    std::string flange = blockFile("flange.prt", 10, 10, 2, {-5, -5, -2}, "FLANGE1");
    struct caseC {
        const char* label;
        Constraint::Alignment planes; // of the distance between the "_AP" planes
        bool solved;
    };
    const caseC cases[] = {
        {"axis and planes agree: turned over", Constraint::AlignmentCoAlign, true},
        {"axis and planes contradict: left where it was", Constraint::AlignmentContraAlign, false},
    };
    for (const caseC& c : cases) {
        SCOPED_TRACE(c.label);
        int mark = NXOpen::Session::GetSession()->SetUndoMark(
            NXOpen::Session::MarkVisibilityVisible, c.label);
        Component* fixed = add(flange, "FIXED");
        Component* moving = add(flange, "MOVING", {3, 4, 20}, rotationAboutX(180));
        fix(fixed);
        NXOpen::BasePart* flangePart = moving->Prototype()->OwningPart();
        auto datum = [&](Component* component, const char* name, int type) {
            return component->FindOccurrence(namedObject(flangePart, name, type));
        };
        constrain(Constraint::TypeTouch, Constraint::AlignmentCoAlign, moving,
                  datum(moving, "FLANGE1_RA", UF_datum_axis_type), fixed,
                  datum(fixed, "FLANGE1_RA", UF_datum_axis_type), "0", true);
        constrain(Constraint::TypeDistance, c.planes, moving,
                  datum(moving, "FLANGE1_AP", UF_datum_plane_type), fixed,
                  datum(fixed, "FLANGE1_AP", UF_datum_plane_type), "5");
        const transformC before = transformOf(moving->Tag());

        EXPECT_EQ(solve() == NXOpen::Positioning::Network::SolveStatusSolved, c.solved);
        const transformC t = transformOf(moving->Tag());
        if (c.solved) {
            EXPECT_LT(distanceOf(t.axis(2), {0, 0, 1}), 1e-9) << "the axes aligned";
            EXPECT_LT(distanceOf(t.origin(), {0, 0, 5}), 1e-9) << "coaxial, 5 above";
        } else {
            EXPECT_EQ(distanceOf(t.origin(), before.origin()), 0.0);
            EXPECT_EQ(distanceOf(t.axis(2), before.axis(2)), 0.0);
        }
        NXOpen::Session::GetSession()->UndoToMark(mark, c.label);
    }
}

// Fit (type 10): a cone of a component onto the same cone of the assembly (axes collinear,
// apexes together), a ball onto a ball (centres together).
TEST_F(componentPositioner, fitsConesAndSpheres) {
    NXOpen::Part* assemblyPart = part();
    auto cone = [&] {
        const NXOpen::Point3d corners[3] = {{0, 0, 0}, {5, 0, 0}, {0, 0, 10}};
        std::vector<NXOpen::Curve*> lines;
        for (int i = 0; i < 3; ++i) {
            lines.push_back(part()->Curves()->CreateLine(corners[i], corners[(i + 1) % 3]));
        }
        return lines;
    };
    auto ball = [&] {
        const double low[3] = {0, 0, -5};
        const double side[3] = {5, 0, 0};
        const double high[3] = {0, 0, 5};
        tag_t arc = NULL_TAG;
        EXPECT_EQ(UF_CURVE_create_arc_thru_3pts(1, low, side, high, &arc), 0);
        return std::vector<NXOpen::Curve*>{
            dynamic_cast<NXOpen::Curve*>(NXOpen::NXObjectManager::Get(arc)),
            part()->Curves()->CreateLine({0, 0, 5}, {0, 0, -5})};
    };
    struct caseC {
        const char* file;
        std::function<std::vector<NXOpen::Curve*>()> profile;
        int faceType;
        std::array<double, 3> point; // the apex or centre, which must land on the assembly's
    };
    const caseC cases[] = {
        {"cone.prt", cone, UF_MODL_CONICAL_FACE, {0, 0, 10}},
        {"ball.prt", ball, UF_MODL_SPHERICAL_FACE, {0, 0, 0}},
    };
    for (const caseC& c : cases) {
        int mark = NXOpen::Session::GetSession()->SetUndoMark(
            NXOpen::Session::MarkVisibilityVisible, c.file);
        NXOpen::Part* child = newPart(c.file);
        modelIn(child);
        revolve(c.profile(), {0, 0, 1}, "360");
        std::vector<NXOpen::Face*> childFaces =
            facesWhere(firstBody(), [&](const faceDataT& d) { return d.type == c.faceType; });
        delete child->Save(false, false);
        modelIn(assemblyPart);
        revolve(c.profile(), {0, 0, 1}, "360");
        std::vector<NXOpen::Face*> faces =
            facesWhere(firstBody(), [&](const faceDataT& d) { return d.type == c.faceType; });
        ASSERT_EQ(childFaces.size(), 1u) << c.file;
        ASSERT_EQ(faces.size(), 1u) << c.file;
        Component* component = add(file(c.file), "FIT", {30, 20, 10}, rotationAboutX(20));
        constrain(Constraint::TypeFit, Constraint::AlignmentInferAlign, component, childFaces[0],
                  assembly()->RootComponent(), faces[0]);

        ASSERT_EQ(solve(), NXOpen::Positioning::Network::SolveStatusSolved) << c.file;
        transformC t = transformOf(component->Tag());
        EXPECT_LT(distanceOf(t.apply(c.point), c.point), 1e-9) << c.file;
        if (c.faceType == UF_MODL_CONICAL_FACE) {
            EXPECT_LT(distanceOf(t.axis(2), {0, 0, 1}), 1e-9) << "the axes collinear";
        }
        NXOpen::Session::GetSession()->UndoToMark(mark, c.file);
    }
}

TEST_F(componentPositioner, recordsItsSessionAndSolvesOnUpdate) {
    std::string flange = blockFile("flange.prt", 10, 10, 2, {-5, -5, -2}, "FLANGE1");
    Component* fixed = add(flange, "FIXED");
    Component* moving = add(flange, "MOVING");
    fix(fixed);
    NXOpen::NXObject* plane =
        namedObject(moving->Prototype()->OwningPart(), "FLANGE1_AP", UF_datum_plane_type);
    positioner()->BeginAssemblyConstraints();
    Constraint* distance =
        constrain(Constraint::TypeDistance, Constraint::AlignmentCoAlign, moving,
                  moving->FindOccurrence(plane), fixed, fixed->FindOccurrence(plane), "5");
    NXOpen::Positioning::Network* network = positioner()->EstablishNetwork();
    network->SetMoveObjectsState(true);
    ASSERT_EQ(network->Solve(), NXOpen::Positioning::Network::SolveStatusSolved);
    network->ResetDisplay();
    network->ApplyToModel();
    nxstandin::inspect::positionerInfoC during = nxstandin::inspect::positioner(part()->Tag());
    EXPECT_TRUE(during.constraintMode && during.networkEstablished && during.moveObjects);
    EXPECT_EQ(during.solves, 1);
    EXPECT_EQ(during.resetDisplays, 1);
    EXPECT_EQ(during.appliesToModel, 1);
    positioner()->ClearNetwork();
    positioner()->EndAssemblyConstraints();
    nxstandin::inspect::positionerInfoC after = nxstandin::inspect::positioner(part()->Tag());
    EXPECT_FALSE(after.constraintMode || after.networkEstablished);
    EXPECT_NEAR(transformOf(moving->Tag()).origin()[2], 5, 1e-9);

    std::vector<nxstandin::inspect::constraintInfoC> made =
        nxstandin::inspect::constraints(part()->Tag());
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].type, Constraint::TypeFix);
    EXPECT_EQ(made[0].movables, std::vector<tag_t>{fixed->Tag()});
    EXPECT_EQ(made[1].value, 5.0);
    EXPECT_EQ(made[1].movables, (std::vector<tag_t>{moving->Tag(), fixed->Tag()}));
    EXPECT_EQ(made[1].geometry[0], moving->FindOccurrence(plane)->Tag());
    EXPECT_EQ(made[1].fixHints, (std::vector<bool>{false, true}));

    // An update solves again with the changed value: the session's and the C interface's.
    int mark = NXOpen::Session::GetSession()->SetUndoMark(NXOpen::Session::MarkVisibilityVisible,
                                                          "update");
    distance->Expression()->SetRightHandSide("8");
    EXPECT_EQ(NXOpen::Session::GetSession()->UpdateManager()->DoUpdate(mark), 0);
    EXPECT_NEAR(transformOf(moving->Tag()).origin()[2], 8, 1e-9);
    distance->Expression()->SetRightHandSide("2");
    EXPECT_EQ(UF_MODL_update(), 0);
    EXPECT_NEAR(transformOf(moving->Tag()).origin()[2], 2, 1e-9);
}
