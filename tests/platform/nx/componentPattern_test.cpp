// Component patterns: components placed along the feature pattern behind a picked face of a
// component (linear and circular pattern features, an instance set with a suppressed
// instance), relative to the base instance the picked component stands on.
#include "nxAssemblyFixture.h"

#include "NXOpen/Assemblies/ComponentPattern.h"
#include "NXOpen/Features/PatternFeatureBuilder.h"
#include "uf_modl_feat.h"

namespace {

using Definition = NXOpen::GeometricUtilities::PatternDefinition;
using NXOpen::Assemblies::ComponentPattern;

using pointT = std::array<double, 3>;

// Chooses both the seed hole's place and the interface that repeats it in plate(): linear and
// circular go through the pattern feature builder, instanceSet through the UF_MODL instance calls.
enum class holesE { linear, circular, instanceSet };

} // namespace

// The helpers model plates and a bolt in part files of their own while the test's assembly is the
// work part, so each one that changes the work part has to put it back before it returns.
class componentPattern : public nxAssemblyTest {
protected:
    /* A 40 x 40 x 10 plate of its own file with a Ø6 hole patterned: linear 3 x 1 pitch 10
       along X from (5, 20); circular 4 x 90° about (20, 20) from (30, 20); or an instance set
       2 x 2 pitch 10 from (5, 5) whose instance (0, 1) is suppressed. Left loaded. */
    NXOpen::Part* plate(const std::string& name, holesE holes) {
        // Remembered before another part is made and modelled in, because part() and the modelling
        // helpers follow modelIn(); the assembly is restored at the end.
        NXOpen::Part* assemblyPart = part();
        NXOpen::Part* made = newPart(name);
        modelIn(made);
        nxstandin::testctl::makeBlock(made->Tag(), 40, 40, 10);
        // Seed centres lie on the plate's top face. Linear gives holes at x = 5, 15, 25 with y =
        // 20; circular has radius 10 about (20, 20), giving (30, 20), (20, 30), (10, 20), (20, 10)
        // in instance order.
        const pointT at = holes == holesE::linear     ? pointT{5, 20, 10}
                          : holes == holesE::circular ? pointT{30, 20, 10}
                                                      : pointT{5, 5, 10};
        extrudeC cut;
        cut.curves = {circle({at[0], at[1], at[2]}, 3.0)};
        // The circle is drawn on the top face at z = 10, so the cut has to run down to meet
        // material.
        cut.direction = {0, 0, -1};
        cut.boolean = Boolean::BooleanTypeSubtract;
        cut.targets = {firstBody()};
        NXOpen::Features::Feature* base = extrude(cut);
        if (holes == holesE::instanceSet) {
            uf_list_p_t bases = NULL_TAG;
            EXPECT_EQ(UF_MODL_create_list(&bases), 0);
            EXPECT_EQ(UF_MODL_put_list_item(bases, base->Tag()), 0);
            tag_t set = NULL_TAG;
            // The two counts include the seed, so the holes are at x and y of 5 and 15. The first
            // index of an instance counts along X and the second along Y.
            EXPECT_EQ(UF_MODL_create_linear_iset(0, "2", "10", "2", "10", bases, &set), 0);
            uf_list_p_t instances = NULL_TAG;
            EXPECT_EQ(UF_MODL_ask_instance(set, &instances), 0);
            tag_t second = NULL_TAG;
            // List items count from zero, so this takes the second instance, (0, 1), the hole at
            // (5, 15). The expected members of the instance set case depend on exactly this one
            // being suppressed.
            EXPECT_EQ(UF_MODL_ask_list_item(instances, 1, &second), 0);
            uf_list_p_t suppress = NULL_TAG;
            EXPECT_EQ(UF_MODL_create_list(&suppress), 0);
            EXPECT_EQ(UF_MODL_put_list_item(suppress, second), 0);
            EXPECT_EQ(UF_MODL_suppress_feature(suppress), 0);
            // Frees the lists only, not the features they name. The call clears the loop's copy of
            // each pointer, so the three original variables must not be used afterwards.
            for (uf_list_p_t list : {bases, instances, suppress}) {
                UF_MODL_delete_list(&list);
            }
        } else {
            auto* builder = made->Features()->CreatePatternFeatureBuilder(nullptr);
            Definition* definition = builder->PatternService()->PatternDefinition();
            auto update = NXOpen::SmartObject::UpdateOptionDontUpdate;
            if (holes == holesE::linear) {
                definition->SetPatternType(Definition::PatternEnumLinear);
                auto* grid = definition->RectangularDefinition();
                // The count includes the seed hole: 3 copies at pitch 10 make two new holes.
                grid->XSpacing()->NCopies()->SetRightHandSide("3");
                grid->XSpacing()->PitchDistance()->SetRightHandSide("10");
                grid->SetXDirection(
                    made->Directions()->CreateDirection({0, 0, 0}, {1, 0, 0}, update));
            } else {
                definition->SetPatternType(Definition::PatternEnumCircular);
                auto* turn = definition->CircularDefinition();
                // Again the seed is counted, so 4 at 90° stand at 0, 90, 180 and 270 degrees and
                // fill the turn without one landing back on the seed.
                turn->AngularSpacing()->NCopies()->SetRightHandSide("4");
                turn->AngularSpacing()->PitchAngle()->SetRightHandSide("90");
                turn->SetRotationAxis(made->Axes()->CreateAxis(
                    nullptr, made->Directions()->CreateDirection({20, 20, 0}, {0, 0, 1}, update),
                    update));
            }
            builder->FeatureList()->Add(base);
            builder->CommitFeature();
            builder->Destroy();
        }
        // The file must exist on disk because the tests add the plate to the assembly by its path.
        // Save returns a status object that the caller owns, hence the delete.
        delete made->Save(false, false);
        modelIn(assemblyPart);
        return made;
    }

    /* The wall of the plate's hole whose axis runs through (x, y). */
    NXOpen::Face* holeAt(NXOpen::Part* in, double x, double y) {
        // The coordinates are the plate part's own, not the assembly's. Only x and y of the axis
        // point are compared, since the holes run along Z and the point may lie at any height on
        // the axis.
        std::vector<NXOpen::Face*> walls =
            facesWhere(in->Bodies()->ToArray().at(0), [&](const faceDataT& d) {
                return d.type == UF_MODL_CYLINDRICAL_FACE && std::fabs(d.point[0] - x) < 1e-9 &&
                       std::fabs(d.point[1] - y) < 1e-9;
            });
        // A fatal ASSERT cannot be used in a function that returns a value, so a miss is recorded
        // here and returned as null for the caller to check.
        EXPECT_EQ(walls.size(), 1u) << "a hole at (" << x << ", " << y << ")";
        return walls.empty() ? nullptr : walls[0];
    }

    /* bolt.prt: a 4 x 4 x 20 block, saved and left loaded. */
    std::string bolt() {
        // The file is made on the first call only; later calls, such as those for the further
        // cases of a table, get the same path and so add the same part again.
        if (m_bolt.empty()) {
            NXOpen::Part* assemblyPart = part();
            NXOpen::Part* made = newPart("bolt.prt");
            nxstandin::testctl::makeBlock(made->Tag(), 4, 4, 20);
            delete made->Save(false, false);
            modelIn(assemblyPart);
            m_bolt = made->FullPath().str();
        }
        return m_bolt;
    }

    /* Commits a component pattern of the component that follows the picked object's pattern
       from the base instance; code is the NXException's code (0 when none). */
    ComponentPattern* pattern(Component* component, NXOpen::NXObject* pick, int row, int column,
                              int& code) {
        auto* builder = assembly()->CreateComponentPatternBuilder(nullptr);
        builder->ComponentPatternSet()->Add(component);
        Definition* definition = builder->PatternService()->PatternDefinition();
        // The reference type takes its layout from an existing pattern, so no count, pitch or
        // direction is set here, only the picked object and the base instance.
        definition->SetPatternType(Definition::PatternEnumReference);
        definition->ReferenceDefinition()->SetReferencedPattern(pick);
        definition->ReferenceDefinition()->SetBaseInstance(row, column);
        NXOpen::NXObject* made = nullptr;
        // When Commit throws, made keeps its null and the function returns null, while the builder
        // is still destroyed below.
        code = codeOf([&] { made = builder->Commit(); });
        builder->Destroy();
        return dynamic_cast<ComponentPattern*>(made);
    }

    // Full path of the saved bolt, empty until bolt() first runs. Every test gets a fresh fixture
    // object and therefore makes its own file.
    std::string m_bolt;
};

TEST_F(componentPattern, placesMembersAtTheOtherInstancesRelativeToTheBase) {
    // Expected placement in assembly coordinates. In the circular case the base is at 180°, so the
    // member at 0° is turned by -180° and its X axis becomes (-1, 0, 0); the one at 90° is turned
    // by -90°, giving (0, -1, 0). Linear members are only shifted and keep (1, 0, 0).
    struct memberC {
        pointT origin;
        pointT xAxis;
    };
    struct caseC {
        const char* label;
        holesE holes;
        NXOpen::Point3d plateAt;
        NXOpen::Matrix3x3 plateTurn;
        // For the turned linear plate a point (x, y) lands at (100 - y, x), so the pick (15, 20)
        // is the hole at (80, 15) where the bolt is placed.
        std::array<double, 2> pick; // the picked hole in the plate's coordinates
        std::pair<int, int> base;   // the instance the bolt stands on
        NXOpen::Point3d boltAt;
        std::vector<memberC> members;
    };
    // The linear plate turned 90° about Z at (100, 0, 0) has its holes at (80, 5), (80, 15),
    // (80, 25); the circular plate at (100, 0, 0) turns copies about (120, 20).
    // clang-format off
    const caseC cases[] = {
        {"linear, picked on a copy", holesE::linear, {100, 0, 0}, rotationAboutZ(90),
         {15, 20}, {1, 0}, {80, 15, 10},
         {{{80, 5, 10}, {1, 0, 0}}, {{80, 25, 10}, {1, 0, 0}}}},
        {"linear, picked on the base hole", holesE::linear, {100, 0, 0}, rotationAboutZ(90),
         {5, 20}, {0, 0}, {80, 5, 10},
         {{{80, 15, 10}, {1, 0, 0}}, {{80, 25, 10}, {1, 0, 0}}}},
        {"circular, picked on the copy half a turn round", holesE::circular, {100, 0, 0}, {},
         {10, 20}, {2, 0}, {110, 20, 10},
         {{{130, 20, 10}, {-1, 0, 0}}, {{120, 30, 10}, {0, -1, 0}}, {{120, 10, 10}, {0, 1, 0}}}},
        {"instance set, the suppressed instance left out", holesE::instanceSet, {0, 100, 0}, {},
         {15, 15}, {1, 1}, {15, 115, 10},
         {{{5, 105, 10}, {1, 0, 0}}, {{15, 105, 10}, {1, 0, 0}}}},
    };
    // clang-format on
    int n = 0;
    // The cases share one assembly and nothing is undone between them, so each needs a plate file
    // name of its own and a place where its holes can be told apart.
    for (const caseC& c : cases) {
        SCOPED_TRACE(c.label);
        NXOpen::Part* holes = plate("plate" + std::to_string(++n) + ".prt", c.holes);
        Component* placed = add(holes->FullPath().str(), "PLATE", c.plateAt, c.plateTurn);
        Component* standing = add(bolt(), "BOLT", c.boltAt);
        NXOpen::Face* hole = holeAt(holes, c.pick[0], c.pick[1]);
        ASSERT_NE(hole, nullptr);
        int code = -1;
        // The face found belongs to the plate part; the pattern needs its occurrence under the
        // placed component, which carries that component's position.
        ComponentPattern* made =
            pattern(standing, placed->FindOccurrence(hole), c.base.first, c.base.second, code);
        ASSERT_EQ(code, 0);
        ASSERT_NE(made, nullptr);
        std::vector<Component*> members = made->GetAllPatternMembers();
        ASSERT_EQ(members.size(), c.members.size());
        // Compared index by index, so the order counts too: members come in instance order with
        // the base, and any suppressed instance, left out.
        for (size_t i = 0; i < members.size(); ++i) {
            transformC t = transformOf(members[i]->Tag());
            expectPointNear(t.origin(), c.members[i].origin, "member " + std::to_string(i));
            expectPointNear(t.axis(0), c.members[i].xAxis, "X axis of member " + std::to_string(i));
            EXPECT_EQ(members[i]->Name().str(), "BOLT");
            EXPECT_EQ(members[i]->FindComponentPatterns(), std::vector{made});
        }
        // The base bolt is not among the members, yet it reports the pattern as they do.
        EXPECT_EQ(standing->FindComponentPatterns(), std::vector{made});
    }
    EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0);
}

// A pick on geometry of no pattern gives a pattern without members; a base instance the
// pattern lacks is refused and makes nothing; a removed member leaves its pattern.
TEST_F(componentPattern, answersPicksOffAPatternAndKeepsItsMembersCurrent) {
    NXOpen::Part* holes = plate("plate.prt", holesE::linear);
    Component* placed = add(holes->FullPath().str(), "PLATE");
    Component* standing = add(bolt(), "BOLT", {5, 20, 10});
    NXOpen::NXObject* top = placed->FindOccurrence(planarFace(holes, {0, 0, 1}, 10));
    NXOpen::NXObject* wall = placed->FindOccurrence(holeAt(holes, 5, 20));

    int code = -1;
    ComponentPattern* empty = pattern(standing, top, 0, 0, code);
    ASSERT_EQ(code, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->GetAllPatternMembers().empty()) << "the top face is of no pattern";

    // This refusal must follow the empty pattern above: the two checks after it expect that
    // pattern and the two added components to be all there is.
    EXPECT_EQ(pattern(standing, wall, 7, 0, code), nullptr);
    EXPECT_EQ(code, NX_ERR_INVALID_ARGUMENT) << "the pattern has no instance (7, 0)";
    EXPECT_EQ(assembly()->ComponentPatterns(), std::vector{empty});
    EXPECT_EQ(assembly()->RootComponent()->GetChildren().size(), 2u) << "no member was made";

    ComponentPattern* made = pattern(standing, wall, 0, 0, code);
    ASSERT_EQ(code, 0);
    std::vector<Component*> members = made->GetAllPatternMembers();
    ASSERT_EQ(members.size(), 2u);
    // Removes the copy at (15, 20, 10). Its pointer in members must not be used after this; only
    // members[1] is compared below.
    assembly()->RemoveComponent(members[0]);
    EXPECT_EQ(made->GetAllPatternMembers(), std::vector{members[1]});
    // One component can be the base of several patterns, listed in the order they were made,
    // including the one without members.
    EXPECT_EQ(standing->FindComponentPatterns(), (std::vector{empty, made}));
}

// A component pattern is part of its assembly's file: after a save, close and reopen it has
// the same members where they were, and they know their pattern.
TEST_F(componentPattern, keepsItsMembersThroughASaveAndReopen) {
    NXOpen::Part* holes = plate("plate.prt", holesE::linear);
    Component* placed = add(holes->FullPath().str(), "PLATE");
    Component* standing = add(bolt(), "BOLT", {5, 20, 10});
    int code = -1;
    pattern(standing, placed->FindOccurrence(holeAt(holes, 5, 20)), 0, 0, code);
    ASSERT_EQ(code, 0);
    // Read before everything is closed, since CloseAll leaves the part, component and pattern
    // pointers held so far unusable.
    std::string path = part()->FullPath().str();
    // The first argument saves the component parts along with the assembly.
    delete part()->Save(true, false);
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    parts->CloseAll(true);

    NXOpen::PartLoadStatus* status = nullptr;
    NXOpen::Part* reopened = parts->Open(path, &status);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(status->NumberUnloadedParts(), 0);
    delete status;
    std::vector<ComponentPattern*> patterns = reopened->ComponentAssembly()->ComponentPatterns();
    ASSERT_EQ(patterns.size(), 1u);
    std::vector<Component*> members = patterns[0]->GetAllPatternMembers();
    ASSERT_EQ(members.size(), 2u);
    // The bolt stands on the hole at x = 5, so the members take the other two, at 15 and 25.
    const pointT expected[] = {{15, 20, 10}, {25, 20, 10}};
    for (size_t i = 0; i < members.size(); ++i) {
        expectPointNear(transformOf(members[i]->Tag()).origin(), expected[i],
                        "member " + std::to_string(i));
        EXPECT_EQ(members[i]->FindComponentPatterns(), patterns);
    }
    std::vector<Component*> children =
        reopened->ComponentAssembly()->RootComponent()->GetChildren();
    // Stops the test before children[1] is read if the count is off. The index relies on the
    // children keeping the order in which they were added: plate first, then bolt.
    ASSERT_EQ(children.size(), 4u) << "the plate, the bolt and two members";
    EXPECT_EQ(children[1]->FindComponentPatterns(), patterns) << "the base bolt";
}
