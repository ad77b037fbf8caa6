// Components of the work assembly: the name and reference-set rules of insertComponent, an
// orthonormal placement from a tilted orientation, member paths resolved over the occurrences
// the assembly builder recorded (indices out of range refused), position overrides, the walk
// over a part's components, the state backup (first record wins, restore at the end of the
// scope and while an exception passes, a refused restore contained) and placement planes.
#include "vormlib/componentArrayStateBackup.h"
#include "vormlib/ugbodies.h"
#include "vormlib/ugcomponents.h"

#include "model/m3d/m3dDocumentC.h"
#include "model/meta/metaObjectC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf.h"
#include "uf_assem.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"
#include "uf_part.h"

#include "creationWarnings.h"
#include "geometryFixture.h"
#include "metaTestSupport.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vormlibTest;
using NXOpen::Assemblies::Component;

namespace {

// The tests build small part files, insert them into the fixture's work part and compare what the
// vormlib functions answer with what NX then holds. componentTest is the base: it makes a bolt
// file before each test and offers insert, which calls insertComponent at the origin.
// memberPathTest adds a tree describing four inserted members, and stateBackupTest adds two bolts
// whose state is changed and restored. insertComponent is given no target part, so the helpers
// that display a child part while building it must display the work part again before anything is
// inserted. The last two tests need no bolt and use geometryTestC directly.
class componentTest : public geometryTestC {
protected:
    // The base class goes first, because makeChild returns the display to the work part that the
    // base provides.
    void SetUp() override {
        geometryTestC::SetUp();
        m_bolt = makeChild("bolt.prt");
    }
    // Gives up the tree before the base class tears down; left to the destructor, the member would
    // be released only afterwards.
    void TearDown() override {
        m_tree = metaObjectC();
        geometryTestC::TearDown();
    }

    // A part of its own file holding a 10 mm cube that the reference set MODEL shows; saved and
    // closed, the work part displayed again. Answers its file.
    std::string makeChild(const std::string& name) {
        // The child has to be current before its contents are made: UF_ASSEM_create_ref_set takes
        // no part argument and works in the work part.
        NXOpen::BasePart* child = shown(newPart(name));
        nxstandin::testctl::makeBlock(child->Tag(), 10, 10, 10);
        tag_t body = getSolidBody(child->Tag());
        const double origin[3] = {0, 0, 0};
        const double axes[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        tag_t set = NULL_TAG;
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void and this one
        // answers the path.
        EXPECT_EQ(UF_ASSEM_create_ref_set("MODEL", origin, axes, &body, 1, &set), 0);
        return saveAndClose(child);
    }
    // The part as the display and work part.
    static NXOpen::BasePart* shown(NXOpen::BasePart* part) {
        EXPECT_EQ(UF_PART_set_display_part(part->Tag()), 0);
        return part;
    }
    std::string saveAndClose(NXOpen::BasePart* made) {
        // The path is read before Close, after which the part object may no longer be used.
        std::string path = made->FullPath().str();
        // Save hands back a status object that the caller owns.
        delete made->Save(false, false);
        // Closing makes the next insertion load the part from its file, which the test on
        // partially loaded parts depends on.
        made->Close(false, true);
        EXPECT_EQ(UF_PART_set_display_part(workPart()), 0);
        return path;
    }
    // A part holding two bolts as components; saved and closed.
    std::string makeSubAssembly() {
        NXOpen::BasePart* sub = shown(newPart("sub.prt"));
        for (const char* name : {"B1", "B2"}) {
            NXOpen::PartLoadStatus* status = nullptr;
            (void)sub->ComponentAssembly()->AddComponent(m_bolt, "", name, {0, 0, 0}, {}, -1,
                                                         &status);
            // The load status belongs to the caller; deleting it is harmless if it stayed null.
            delete status;
        }
        return saveAndClose(sub);
    }
    // An empty name leaves the naming to insertComponent, and an empty reference set is passed on
    // as "", so a test states only what it is about.
    Component* insert(const std::string& file, const std::string& name = "",
                      const std::string& refset = "",
                      matrixC3x3<double> orientation = matrixC3x3<double>::identity()) {
        return insertComponent(text(file), text(name), text(refset), vectorC3d<double>{0, 0, 0},
                               orientation);
    }

    std::string m_bolt;
    metaObjectC m_tree;
};

// An empty name is filled in by insertComponent: without Teamcenter with the full file name, under
// Teamcenter with the part number, so "@DB/000123/A" gives "000123". A name that cannot be decoded
// falls back to its last path element, "bolt.prt".
TEST_F(componentTest, namesTheComponentAfterTheFileOrTheDecodedPartNumber) {
    nxstandin::testctl::makePdmItem("000123", "A", {});
    struct caseS {
        const char* label;
        bool teamcenter;
        std::string file;
        std::string expected;
    };
    const caseS cases[] = {
        {"without Teamcenter the file name itself", false, m_bolt, m_bolt},
        {"under Teamcenter the decoded part number", true, "@DB/000123/A", "000123"},
        {"an undecodable name under Teamcenter: its leaf", true, m_bolt, "bolt.prt"},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        nxstandin::testctl::setTeamcenterActive(c.teamcenter);
        Component* made = insert(c.file);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Name().str(), c.expected);
    }
    // Back to plain files for the last check, where a given name takes precedence over the naming
    // rules.
    nxstandin::testctl::setTeamcenterActive(false);
    EXPECT_EQ(insert(m_bolt, "GIVEN")->Name().str(), "GIVEN");
}

TEST_F(componentTest, normalisesTheReferenceSetOnceTheAssemblyHasComponents) {
    // Before the first component neither the work part nor the unloaded bolt can name the
    // special sets: the name goes to NX as given.
    Component* first = insert(m_bolt, "FIRST", "MODEL");
    ASSERT_NE(first, nullptr);
    struct caseS {
        const char* given;
        const char* expected;
    };
    // Letter case does not matter for the special sets, nor for a set of the part: "Model" finds
    // MODEL. An empty name means the entire part.
    const caseS cases[] = {
        {"", "Entire Part"},
        {"entire PART", "Entire Part"},
        {"Entire Part", "Entire Part"},
        {"empty", "Empty"},
        {"MODEL", "MODEL"},
        {"Model", "MODEL"},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.given);
        Component* made = insert(m_bolt, "C", c.given);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->ReferenceSet().str(), c.expected);
    }
}

// X is scaled to length 1, Y loses its share along X, and Z is the cross product of the two,
// whatever the third row holds. For the skewed matrix X (2, 0, 0) becomes (1, 0, 0) and Y (1, 1,
// 0) becomes (0, 1, 0). For the tilted one Z is (1, 0, 0) × (0, c, s) = (0, -s, c), not the given
// (0, 0, 1).
TEST_F(componentTest, aTiltedOrientationReachesNxOrthonormal) {
    const double c = std::cos(M_PI / 6);
    const double s = std::sin(M_PI / 6);
    struct caseS {
        const char* label;
        matrixC3x3<double> given;
        double expected[3][3]; // X, Y, Z
    };
    matrixC3x3<double> tilted;
    tilted.m[0][0] = 1;
    tilted.m[1][1] = c;
    tilted.m[1][2] = s;
    tilted.m[2][2] = 1; // a third row that is no axis of this rotation
    matrixC3x3<double> skewed;
    skewed.m[0][0] = 2;
    skewed.m[1][0] = 1;
    skewed.m[1][1] = 1;
    const caseS cases[] = {
        {"30 degrees about X", tilted, {{1, 0, 0}, {0, c, s}, {0, -s, c}}},
        {"X and Y not square: Y made square to X", skewed, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    };
    for (const caseS& k : cases) {
        SCOPED_TRACE(k.label);
        Component* made = insert(m_bolt, "T", "", k.given);
        ASSERT_NE(made, nullptr);
        double t[4][4] = {};
        ASSERT_EQ(UF_ASSEM_ask_transform_of_occ(made->Tag(), t), 0);
        for (int axis = 0; axis < 3; ++axis) {
            for (int i = 0; i < 3; ++i) {
                // NX keeps the axes in the columns of the transform while the table lists them as
                // rows, hence the swapped indices: the Z component of Y, s = 0.5, stands in
                // t[2][1].
                EXPECT_NEAR(t[i][axis], k.expected[axis][i], 1e-12) << axis << "," << i;
            }
        }
        // A determinant of +1 tells a rotation from a mirrored frame, whose axes would be
        // orthonormal as well but give -1.
        const double det = t[0][0] * (t[1][1] * t[2][2] - t[1][2] * t[2][1]) -
                           t[0][1] * (t[1][0] * t[2][2] - t[1][2] * t[2][0]) +
                           t[0][2] * (t[1][0] * t[2][1] - t[1][1] * t[2][0]);
        EXPECT_NEAR(det, 1.0, 1e-12);
    }
    // Sets the log mark after the table, so only the warning about the flat matrix is counted.
    markLog();
    matrixC3x3<double> flat; // X and Y both zero
    // Two zero axes leave no direction to build a frame from, so nothing is inserted and null
    // comes back.
    EXPECT_EQ(insert(m_bolt, "F", "", flat), nullptr);
    ASSERT_EQ(warningsIn(lines()).size(), 1u);
    EXPECT_EQ(warningsIn(lines())[0].level, 0);
}

TEST_F(componentTest, aRefusedInsertionIsAWarningAndNull) {
    // Makes the next AddComponent fail; the error has to end in insertComponent and not reach the
    // caller as an exception.
    nxstandin::testctl::failNext("ComponentAssembly::AddComponent", 990005);
    EXPECT_EQ(insert(m_bolt, "BOLT"), nullptr);
    const std::vector<warningS> warnings = warningsIn(lines());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].level, 0);
    EXPECT_EQ(warnings[0].source, "Geometry engine; part '" + m_bolt + "'");
    // rfind with position 0 tests for a prefix; the reason after it comes from NX and is left
    // open.
    EXPECT_EQ(warnings[0].message.rfind("Failed to add part as component 'BOLT'. Reason: ", 0), 0u)
        << warnings[0].message;
}

// The tree describes the members as an assembly builder would record them, with OT holding the
// occurrence tag and IT the instance tag. Paths count from 1 and m_occurrences from 0, so member
// 3, the sub-assembly with two bolts, is m_occurrences[2].
class memberPathTest : public componentTest {
protected:
    void SetUp() override {
        componentTest::SetUp();
        const std::string sub = makeSubAssembly();
        std::string members;
        for (const std::string& file : {m_bolt, m_bolt, sub, m_bolt}) {
            Component* made = insert(file);
            ASSERT_NE(made, nullptr);
            m_occurrences.push_back(made->Tag());
            const tag_t instance = UF_ASSEM_ask_inst_of_part_occ(made->Tag());
            // An occurrence 101 with instance 57 is written as MEMBER(OT(101) IT(57)
            // PART(NAME("p"))). The order of the entries is the order of insertion, and the path
            // indices rely on it.
            members += "MEMBER(OT(" + std::to_string(made->Tag()) + ") IT(" +
                       std::to_string(instance) + ") PART(NAME(\"p\"))) ";
        }
        // Kept in a member of the fixture because resolve builds its document from a handle into
        // this tree.
        m_tree = metaTestSupport::parsed("ASSEMBLY(NAME(\"A\") " + members + ")");
    }
    // Passes the caller's variables straight through, so a test can see whether a failed call has
    // written to them.
    bool resolve(const std::string& path, tag_t& instance, tag_t& occurrence) {
        const m3dDocumentC document(m_tree.getNodeHandle(), 0);
        return resolveMemberPath(document, stringPairC(text("x"), text(path)), &instance,
                                 &occurrence);
    }
    std::vector<tag_t> childrenOf(tag_t occurrence) {
        tag_t* children = nullptr;
        // The call answers the count and allocates the array, which is released with UF_free once
        // it has been copied.
        const int count = UF_ASSEM_ask_part_occ_children(occurrence, &children);
        // A negative count is taken as 0, which gives an empty range instead of one that ends
        // before it begins.
        std::vector<tag_t> out(children, children + std::max(count, 0));
        UF_free(children);
        return out;
    }

    std::vector<tag_t> m_occurrences;
};

TEST_F(memberPathTest, resolvesTheMemberAndTheChildrenBelowIt) {
    tag_t instance = NULL_TAG;
    tag_t occurrence = NULL_TAG;
    ASSERT_TRUE(resolve("4", instance, occurrence));
    EXPECT_EQ(occurrence, m_occurrences[3]);
    EXPECT_EQ(instance, UF_ASSEM_ask_inst_of_part_occ(m_occurrences[3]));

    // Read from the right: member 3 of the tree, then the second child below it. The child comes
    // from NX, since the tree records only the first level.
    ASSERT_TRUE(resolve("2@3", instance, occurrence));
    const std::vector<tag_t> children = childrenOf(m_occurrences[2]);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(occurrence, children[1]);
    EXPECT_EQ(instance, UF_ASSEM_ask_inst_of_part_occ(children[1]));
}

// A path can fail at two points. If the member itself is not found, as with "5", the outputs keep
// their values. If the member is found but the child is not, as with "3@3", the call answers false
// although the occurrence already holds the member.
TEST_F(memberPathTest, refusesChildlessOccurrencesAndIndicesOutOfRange) {
    struct caseS {
        const char* path;
        tag_t expectedOccurrence; // NULL_TAG: the outputs are not touched
    };
    const caseS cases[] = {
        {"1@4", m_occurrences[3]}, // the bolt has no children
        {"5", NULL_TAG},           // four members
        {"0", NULL_TAG},           {"x", NULL_TAG},
        {"3@3", m_occurrences[2]}, // the sub-assembly has two children
        {"0@3", m_occurrences[2]},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.path);
        // A value set beforehand that tells an untouched output from one overwritten with
        // NULL_TAG.
        tag_t instance = 77;
        tag_t occurrence = 77;
        EXPECT_FALSE(resolve(c.path, instance, occurrence));
        EXPECT_EQ(occurrence, c.expectedOccurrence == NULL_TAG ? 77 : c.expectedOccurrence);
    }
}

TEST_F(memberPathTest, walksTheComponentsOfThePartAndOverridesPositionsBelowOne) {
    std::vector<tag_t> walked;
    // NULL_TAG starts the walk and also ends it; in between, each call is given the component
    // answered before.
    for (tag_t comp = ask_next_component(workPart(), NULL_TAG); comp != NULL_TAG;
         comp = ask_next_component(workPart(), comp)) {
        walked.push_back(comp);
    }
    std::vector<tag_t> tree; // NX cycles the components of the part's whole tree
    for (const auto& info : nxstandin::inspect::components(workPart())) {
        tree.push_back(info.tag);
    }
    EXPECT_EQ(walked, tree);
    // Four members on the first level and the two bolts inside the sub-assembly.
    EXPECT_EQ(walked.size(), 6u);

    auto* sub = dynamic_cast<Component*>(NXOpen::NXObjectManager::Get(m_occurrences[2]));
    EXPECT_FALSE(overrideComponentPositions(nullptr));
    EXPECT_TRUE(overrideComponentPositions(sub));
    for (const auto& info : nxstandin::inspect::components(workPart())) {
        SCOPED_TRACE(info.name);
        // Only the two bolts below the sub-assembly, at depth 2, receive an override; the
        // sub-assembly passed in and its neighbours at depth 1 do not.
        EXPECT_EQ(info.positionOverride, info.depth == 2); // the first level keeps its own
    }
}

TEST_F(memberPathTest, aRefusedOverrideAnswersFalse) {
    auto* sub = dynamic_cast<Component*>(NXOpen::NXObjectManager::Get(m_occurrences[2]));
    // The refusal has to come back as false; an exception leaving the function would fail the
    // test.
    nxstandin::testctl::failNext("Component::EstablishPositionOverride", 990005, 1, 1);
    EXPECT_FALSE(overrideComponentPositions(sub));
}

TEST_F(componentTest, loadsPartiallyLoadedComponentPartsFully) {
    // Must be set before the insertion, because inserting the closed bolt is what loads it.
    nxstandin::testctl::setLoadMode(true);
    ASSERT_NE(insert(m_bolt, "BOLT"), nullptr);
    // 2 stands for partially loaded. Checking it first proves that fullyLoadComponents has
    // something to do.
    EXPECT_EQ(UF_PART_is_loaded(m_bolt.c_str()), 2);
    fullyLoadComponents(workPart());
    EXPECT_EQ(UF_PART_is_loaded(m_bolt.c_str()), UF_PART_FULLY_LOADED);
}

// Both bolts start unsuppressed and showing MODEL, so any difference after a backup's scope comes
// from the test's changes or from the restore.
class stateBackupTest : public componentTest {
protected:
    void SetUp() override {
        componentTest::SetUp();
        m_first = insert(m_bolt, "FIRST", "MODEL");
        m_second = insert(m_bolt, "SECOND", "MODEL");
        ASSERT_NE(m_second, nullptr);
    }
    // Moves a component away from its starting state in both respects that a backup records.
    static void change(Component* component) {
        component->DirectOwner()->ReplaceReferenceSet(component, "Entire Part");
        component->Suppress();
    }
    Component* m_first = nullptr;
    Component* m_second = nullptr;
};

TEST_F(stateBackupTest, restoresTheFirstRecordedStateWhenTheScopeEnds) {
    {
        // The constructor records m_first as it stands, MODEL and unsuppressed. The inner block
        // makes the destructor, which restores, run before the checks.
        componentArrayStateBackup backup(m_first);
        EXPECT_EQ(backup.owner(), m_first->DirectOwner());
        m_first->DirectOwner()->ReplaceReferenceSet(m_first, "Entire Part");
        backup.add(m_first, "Entire Part", true); // a second record of it changes nothing
        // The arguments are recorded, not the component's present state: m_second still shows
        // MODEL here, yet ends up with the entire part.
        backup.add(m_second, "", false);          // "" records the entire part
        change(m_first);
        m_second->DirectOwner()->ReplaceReferenceSet(m_second, "MODEL");
    }
    EXPECT_FALSE(m_first->IsSuppressed());
    EXPECT_EQ(m_first->ReferenceSet().str(), "MODEL");
    EXPECT_EQ(m_second->ReferenceSet().str(), "Entire Part");
}

TEST_F(stateBackupTest, restoresWhileAnExceptionPasses) {
    try {
        componentArrayStateBackup backup(m_first);
        m_second->Suppress();
        // The third argument is the suppression to restore. The bolt is unsuppressed right after,
        // so the destructor has to suppress it again.
        backup.add(m_second, "MODEL", true);
        m_second->Unsuppress();
        change(m_first);
        // Unwinding destroys the backup before the handler is entered. An exception leaving its
        // destructor at that moment would end the program through std::terminate.
        throw std::runtime_error("placement cancelled");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(m_first->IsSuppressed());
    EXPECT_EQ(m_first->ReferenceSet().str(), "MODEL");
    EXPECT_TRUE(m_second->IsSuppressed()); // as recorded
}

TEST_F(stateBackupTest, aRefusedRestoreIsAWarningAndTheOthersStillRun) {
    {
        componentArrayStateBackup backup(m_first);
        backup.add(m_second, "MODEL", false);
        change(m_first);
        change(m_second);
        // Armed last, so that it hits the first Unsuppress of the destructor. That is the one for
        // m_first, recorded first; the one for m_second then goes through.
        nxstandin::testctl::failNext("Component::Unsuppress", 990005);
    }
    EXPECT_TRUE(m_first->IsSuppressed()); // NX refused it
    EXPECT_FALSE(m_second->IsSuppressed());
    EXPECT_EQ(m_second->ReferenceSet().str(), "MODEL");
    const std::vector<warningS> warnings = warningsIn(lines());
    ASSERT_EQ(warnings.size(), 1u);
    // A refused suppression change is reported at level 50, an unknown reference set at level 25.
    EXPECT_EQ(warnings[0].level, 50);
    EXPECT_EQ(warnings[0].source, "Placement");
}

TEST_F(stateBackupTest, aReferenceSetNxDoesNotKnowIsALevel25Warning) {
    {
        // Without a component nothing is recorded at first, but the owner is still the work part's
        // assembly, so components can be added later.
        componentArrayStateBackup backup(nullptr);
        EXPECT_EQ(backup.owner(), m_first->DirectOwner());
        backup.add(m_first, "GONE", false);
        // The backup uses the name as it is: "Model" is not matched to MODEL here, unlike in
        // insertComponent. Two warnings also show that the first failure does not stop the second
        // restore.
        backup.add(m_second, "Model", false);
    }
    const std::vector<warningS> warnings = warningsIn(lines());
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].level, 25);
    EXPECT_EQ(warnings[0].message.rfind("Failed to set reference set 'GONE': ", 0), 0u);
    EXPECT_EQ(warnings[1].message.rfind("Failed to set reference set 'Model': ", 0), 0u);
}

TEST_F(geometryTestC, aStateBackupWithoutComponentTakesTheWorkPartsAssemblyIfAny) {
    {
        // The inner block ends this backup before the session is reset, so its destructor does not
        // meet an assembly that is gone.
        const componentArrayStateBackup withWorkPart(nullptr);
        EXPECT_NE(withWorkPart.owner(), nullptr);
    }
    nxstandin::testctl::resetSession(); // no part at all
    const componentArrayStateBackup withoutWorkPart(nullptr);
    EXPECT_EQ(withoutWorkPart.owner(), nullptr);
}

TEST_F(geometryTestC, placementPlanesOfFacesAndCircularEdges) {
    NXOpen::Features::Feature* hole = holedBlock();
    ASSERT_NE(hole, nullptr);
    const tag_t body = getSolidBody(workPart());
    double point[3] = {};
    double direction[3] = {9, 9, 9};
    const std::vector<tag_t> cylinders = facesOfType(body, UF_MODL_CYLINDRICAL_FACE);
    ASSERT_EQ(cylinders.size(), 1u);
    // A cylindrical face has no plane, so the answer is NULL_TAG.
    EXPECT_EQ(getPlanarFace(cylinders[0], point, direction), NULL_TAG);

    // The hole's circular edge on the top face: the top face, the centre, the direction from
    // the cylinder's middle to the centre.
    for (const tag_t edge : edgesOfType(body, UF_MODL_CIRCULAR_EDGE)) {
        const tag_t plane = getPlacementPlane(edge, point, direction);
        ASSERT_NE(plane, NULL_TAG);
        EXPECT_NEAR(point[0], 20, 1e-9);
        EXPECT_NEAR(point[1], 10, 1e-9);
        // The sign depends on which end of the hole the edge lies, so only the size is compared.
        EXPECT_NEAR(std::fabs(direction[2]), 1.0, 1e-9) << point[2];
        EXPECT_NEAR(direction[0], 0.0, 1e-12);
        double facePoint[3] = {};
        double normal[3] = {};
        // A planar face answers itself, which confirms that the plane found for the edge is such a
        // face.
        EXPECT_EQ(getPlacementPlane(plane, facePoint, normal), plane);
        EXPECT_NEAR(std::fabs(normal[2]), 1.0, 1e-12);
    }
    // A body is neither a face nor an edge and yields no plane.
    EXPECT_EQ(getPlacementPlane(body, point, direction), NULL_TAG);

    // The block's top and bottom faces, measured along the direction NX chooses.
    std::vector<tag_t> flat;
    for (const tag_t face : facesOfType(body, UF_MODL_PLANAR_FACE)) {
        double p[3] = {};
        double n[3] = {};
        // Keeps the faces whose normal is parallel to Z, in either sense, and drops the block's
        // upright sides. The two that remain lie 10 apart, the height of the block.
        if (getPlanarFace(face, p, n) == face && std::fabs(std::fabs(n[2]) - 1) < 1e-12) {
            flat.push_back(face);
        }
    }
    ASSERT_EQ(flat.size(), 2u);
    EXPECT_NEAR(projectedDistance(flat[0], flat[1]), 10.0, 1e-9);
}

} // namespace
