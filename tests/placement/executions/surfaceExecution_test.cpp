// Point on surface and touch surface on the plate: the bolt's "CP1_AP" on the picked point of
// the plate top, a picked NX point in empty space, the component's name and reference set from
// the creation options, the datum plane of the target replacing the face with the target shown
// entire while placing; the touch of plane on plane and of the bolt's cylinder in the hole, a
// cylinder pick against a plane connection face, a pick that is no face any more, cones of
// different half angles, equal cones with the alignment retry, spheres, the masks offered; undo
// isolation, a negative member that cannot be cut, offsets in mm and in inches; millimetre
// parts in an inch assembly (cones, a datum target, a bolt whose drilling cuts the plate).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/Datum.h"
#include "NXOpen/Features/DatumBuilders.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/ReferenceSet.h"
#include "NXOpen/Session.h"
#include "NXOpen/SmartObject.h"
#include "NXOpen/View.h"
#include "NXOpen/ViewCollection.h"
#include "executionFixture.h"
#include "kivocat/StoreControl.h"
#include "kivocat/TestControl.h"
#include "nxstandin/Script.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "proxies/vectorValue.h"
#include "uf_modl.h"
#include "uf_obj.h"

namespace placementTest {
namespace {

class surfaceExecutionTest : public executionFixtureC {
protected:
    // A placement of the touch strategy: the connection point at the bolt's origin.
    KivoCadXchg::cadPlacementC touchPlacement(const point3& at, int isMate) {
        return placement({{"ConnectionPointPositionInWorld_0",
                           KivoCadProxies::vectorToVariant(vectorC3d<double>{at[0], at[1], at[2]})},
                          {"IsMate_0", mzComVariantC(isMate)}});
    }
    // Executes the touch strategy, which is to succeed; the constraints it tried to make.
    long touchAttempts(KivoCadXchg::cadPlacementC& p) {
        const size_t callsBefore = nxstandin::inspect::callJournal().size();
        nxstandin::testctl::recordCalls(true);
        EXPECT_EQ(execute(kTouchSurface, p), 0U);
        nxstandin::testctl::recordCalls(false);
        const std::vector<std::string> calls = nxstandin::inspect::callJournal();
        return std::count(calls.begin() + static_cast<long>(callsBefore), calls.end(),
                          "ComponentPositioner::CreateConstraint");
    }
    int32_t lastNotification() const {
        const auto finished = kivocat::testctl::placeManagerState().finished;
        return finished.empty() ? -1 : finished.back();
    }
};

TEST_F(surfaceExecutionTest, pointOnThePlateTop) {
    openOn(kBoltModel);
    pick(plateTop(), {220, 30, 0});
    ok();
    KivoCadXchg::cadPlacementC p = placement();
    EXPECT_EQ(execute(kPointOnSurface, p), 0U);
    EXPECT_EQ(m_errors, "");
    const auto placed = bolts();
    ASSERT_EQ(placed.size(), 1U);
    const point3 origin = originOf(placed[0].transform);
    EXPECT_NEAR(origin[0], 220.0, 1e-6);
    EXPECT_NEAR(origin[1], 30.0, 1e-6);
    EXPECT_NEAR(origin[2], 10.0, 1e-6) << "CP1_AP on z = 10";
    EXPECT_NEAR(std::fabs(axisOf(placed[0].transform, 2)[2]), 1.0, 1e-9);
    const auto made = constraints();
    ASSERT_EQ(made.size(), 1U);
    EXPECT_EQ(made[0].type, 1);
    EXPECT_EQ(made[0].alignment, 2) << "flipDir false";
    EXPECT_EQ(lastNotification(), 1);
    EXPECT_EQ(kivocat::testctl::placeManagerState().lockDepth, 0);
}

TEST_F(surfaceExecutionTest, anNxPointInEmptySpaceFindsNoFace) {
    openOn(kBoltModel);
    NXOpen::Point* nxPoint = m_assembly->Points()->CreatePoint({500, 500, 500});
    pick(nxPoint->Tag(), {500, 500, 0});
    ok();
    KivoCadXchg::cadPlacementC p = placement();
    EXPECT_EQ(execute(kPointOnSurface, p), 1U);
    EXPECT_EQ(m_errors, textOf("Msg_placement_026"));
    EXPECT_TRUE(bolts().empty()) << "the component inserted for it is removed";
    EXPECT_EQ(lastNotification(), 0);
}

TEST_F(surfaceExecutionTest, touchPlaneOnPlane) {
    openOn(kBoltModel);
    // The bolt's bottom face (z = 0, normal -Z) touches the plate top.
    pick(plateTop(), {220, 30, 0});
    ok();
    KivoCadXchg::cadPlacementC p = touchPlacement({0, 0, 0}, 1);
    EXPECT_EQ(execute(kTouchSurface, p), 0U);
    EXPECT_EQ(m_errors, "");
    const auto placed = bolts();
    ASSERT_EQ(placed.size(), 1U);
    // The bolt's face normal (0, 0, -1) turned into the assembly is opposite the top's +Z.
    const point3 z = axisOf(placed[0].transform, 2);
    EXPECT_NEAR(z[2], 1.0, 1e-6) << "normals opposite: the bolt stands on the plate";
    EXPECT_NEAR(originOf(placed[0].transform)[2], 10.0, 1e-6) << "faces coincident";
    EXPECT_EQ(lastNotification(), 1);
}

// The bolt's own cylinder (a connection point on its side) touches the plate's hole: one
// touch/align constraint (alignment 2 for a face whose normal points out) and after the solve
// the bolt stands in the hole, its axis on the hole's.
TEST_F(surfaceExecutionTest, touchCylinderInCylinder) {
    openOn(kBoltModel);
    pick(occurrenceIn(m_plate, holeFace(m_platePart, 50, 50)), {255, 50, 0});
    ok();
    KivoCadXchg::cadPlacementC p = touchPlacement({5, 0, 15}, 1);
    EXPECT_EQ(execute(kTouchSurface, p), 0U);
    EXPECT_EQ(m_errors, "");
    const auto made = constraints();
    ASSERT_EQ(made.size(), 1U);
    EXPECT_EQ(made[0].type, 1);
    EXPECT_EQ(made[0].alignment, 2);
    const auto placed = bolts();
    ASSERT_EQ(placed.size(), 1U);
    const point3 axis = axisOf(placed[0].transform, 2);
    EXPECT_NEAR(std::fabs(axis[2]), 1.0, 1e-9) << "parallel to the hole";
    const point3 origin = originOf(placed[0].transform);
    EXPECT_NEAR(origin[0], 250.0, 1e-6) << "on the hole's axis";
    EXPECT_NEAR(origin[1], 50.0, 1e-6);
    EXPECT_EQ(lastNotification(), 1);
}

TEST_F(surfaceExecutionTest, touchACylinderAgainstAPlaneConnectionFaceGoesOn) {
    openOn(kBoltModel);
    pick(occurrenceIn(m_plate, holeFace(m_platePart, 50, 50)), {255, 50, 0});
    pick(plateTop(), {220, 30, 0});
    ok();
    KivoCadXchg::cadPlacementC p = touchPlacement({0, 0, 0}, 1);
    EXPECT_EQ(execute(kTouchSurface, p), 0U);
    EXPECT_EQ(m_errors, "\n\n" + textOf("Msg_placement_025") + " " + textOf("Msg_placement_037"));
    EXPECT_EQ(bolts().size(), 1U) << "the first component removed, the second placed";
    EXPECT_EQ(lastNotification(), 1);
    const auto masks = nxstandin::inspect::selections().back().masks;
    bool cylindersSelectable = false;
    for (const auto& mask : masks) {
        cylindersSelectable |= mask == std::array<int, 3>{UF_solid_type, 2, 22};
    }
    EXPECT_TRUE(cylindersSelectable) << "cylindrical faces under a solid mask";
}

TEST_F(surfaceExecutionTest, touchConnectionData) {
    // Without "ConnectionPointPositionInWorld_0" the target fails and its component goes;
    // without "IsMate_0" the touch counts as no mate (alignment 1 for planes).
    struct caseS {
        const char* label;
        bool withPoint;
        uint32_t result;
        std::string errors;
        size_t placed;
        int alignment;
    };
    const caseS cases[] = {
        {"no connection point", false, 1, textOf("Msg_placement_025"), 0, 0},
        {"no IsMate", true, 0, "", 1, 1},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        openOn(kBoltModel);
        const size_t before = bolts().size();
        pick(plateTop(), {220, 30, 0});
        ok();
        std::vector<std::pair<const char*, mzComVariantC>> extra;
        if (c.withPoint) {
            extra.push_back({"ConnectionPointPositionInWorld_0",
                             KivoCadProxies::vectorToVariant(vectorC3d<double>{0, 0, 0})});
        }
        KivoCadXchg::cadPlacementC p = placement(extra);
        EXPECT_EQ(execute(kTouchSurface, p), c.result);
        EXPECT_EQ(m_errors, c.errors);
        EXPECT_EQ(bolts().size() - before, c.placed);
        if (c.placed > 0) {
            const auto made = constraints();
            ASSERT_FALSE(made.empty());
            EXPECT_EQ(made.back().alignment, c.alignment);
        }
        EXPECT_EQ(lastNotification(), c.placed > 0 ? 1 : 0);
    }
}

// The top of a second plate is picked and the plate removed before Execute: that pick is no
// face any more. It is skipped with "Msg_placement_026" and no component is inserted for it
// (no constraint to the face the pick before it left behind); the other pick is placed.
TEST_F(surfaceExecutionTest, touchAPickThatIsNoFaceAnyMoreIsSkipped) {
    NXOpen::Assemblies::Component* second = addComponent(m_plateFile, "PLATE2", {400, 0, 0});
    openOn(kBoltModel);
    pick(plateTop(), {220, 30, 0});
    pick(occurrenceIn(second, topFace(m_platePart)), {420, 30, 0});
    ok([&] { m_assembly->ComponentAssembly()->RemoveComponent(second); });
    KivoCadXchg::cadPlacementC p = touchPlacement({0, 0, 0}, 1);
    EXPECT_EQ(execute(kTouchSurface, p), 0U);
    EXPECT_EQ(m_errors, "\n" + textOf("Msg_placement_026"));
    const auto placed = bolts();
    ASSERT_EQ(placed.size(), 1U) << "nothing inserted for the skipped pick";
    EXPECT_NEAR(originOf(placed[0].transform)[0], 220.0, 1e-6);
    EXPECT_EQ(constraints().size(), 1U);
    EXPECT_EQ(lastNotification(), 1);
    EXPECT_EQ(kivocat::testctl::placeManagerState().lockDepth, 0);
}

// The placed document's creation options name the component and give its default reference
// set, which the component shows once the placement is done.
TEST_F(surfaceExecutionTest, theCreationOptionsNameTheComponentAndItsReferenceSet) {
    const std::string bolt = makeBoltWithReferenceSet("LIGHT");
    openOn("PART(NAME(\"bolt\") CREAOPTS(CREAOPTSETS("
           "CREAOPTSET(KEY(\"DISPLAYNAME\") VAL(\"M8 BOLT\")) "
           "CREAOPTSET(KEY(\"REFSET1\") VAL(\"default:Light\")))))",
           bolt);
    pick(plateTop(), {220, 30, 0});
    ok();
    KivoCadXchg::cadPlacementC p = placement();
    EXPECT_EQ(execute(kPointOnSurface, p), 0U);
    EXPECT_EQ(m_errors, "");
    const auto placed = componentsOf(bolt);
    ASSERT_EQ(placed.size(), 1U);
    EXPECT_EQ(placed[0].name, "M8 BOLT");
    EXPECT_EQ(placed[0].refset, "LIGHT");
    EXPECT_EQ(lastNotification(), 1);
}

TEST_F(surfaceExecutionTest, aFlexiblePlacementOverridesThePlacedPartsComponents) {
    const std::string flexible = makeFlexibleBolt();
    openOn("PART(NAME(\"flexbolt\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY("
           "\"CREATEFLEXIBLEASSEMBLIES\") VAL(\"1\")))))",
           flexible);
    pick(plateTop(), {220, 30, 0});
    ok();
    KivoCadXchg::cadPlacementC p = placement();
    EXPECT_EQ(execute(kPointOnSurface, p), 0U);
    EXPECT_EQ(m_errors, "");
    const auto shafts = bolts();
    ASSERT_EQ(shafts.size(), 1U) << "the placed part's own component";
    EXPECT_EQ(shafts[0].depth, 2);
    EXPECT_TRUE(shafts[0].positionOverride);
    EXPECT_EQ(lastNotification(), 1);
}

TEST_F(surfaceExecutionTest, conesOfDifferentHalfAnglesStop) {
    const std::string wide = makeConeFile("wide.prt", 40, 10, 30);
    const std::string narrow = makeConeFile("narrow.prt", 10, 4, 45);
    NXOpen::Assemblies::Component* target = addComponent(wide, "WIDE", {0, -400, 0});
    const tag_t widePart = dynamic_cast<NXOpen::BasePart*>(target->Prototype())->Tag();
    openOn("PART(NAME(\"narrow\"))", narrow);
    pick(occurrenceIn(target, faceOfType(widePart, UF_MODL_CONICAL_FACE)), {17, -400, 0});
    pick(plateTop(), {220, 30, 0});
    ok();
    KivoCadXchg::cadPlacementC p = touchPlacement({3, 0, 2}, 0);
    EXPECT_EQ(execute(kTouchSurface, p), 1U);
    EXPECT_EQ(m_errors, textOf("Msg_placement_034"));
    size_t narrowOnes = 0;
    for (const auto& component : nxstandin::inspect::components(m_assembly->Tag())) {
        narrowOnes += component.file == narrow ? 1 : 0;
    }
    EXPECT_EQ(narrowOnes, 0U) << "the cone's component removed, the next pick not placed";
    EXPECT_EQ(lastNotification(), 0);
}

// A sphere of the placed part fits a picked sphere: the centres meet by a constraint of type
// 10 solved at the close, and nothing turned the component before (no pre-position: its axes
// stay those it was inserted with).
TEST_F(surfaceExecutionTest, spheresFitWithoutPrePositioning) {
    const std::string ball = makeSphereFile("ball.prt", 20);
    const std::string knob = makeSphereFile("knob.prt", 10);
    NXOpen::Assemblies::Component* target = addComponent(ball, "BALL", {0, -400, 0});
    const tag_t ballPart = dynamic_cast<NXOpen::BasePart*>(target->Prototype())->Tag();
    openOn("PART(NAME(\"knob\"))", knob);
    pick(occurrenceIn(target, faceOfType(ballPart, UF_MODL_SPHERICAL_FACE)), {3, -396, 0});
    ok();
    KivoCadXchg::cadPlacementC p = touchPlacement({5, 0, 0}, 0);
    EXPECT_EQ(execute(kTouchSurface, p), 0U);
    EXPECT_EQ(m_errors, "");
    const auto placed = componentsOf(knob);
    ASSERT_EQ(placed.size(), 1U);
    const auto made = constraints();
    ASSERT_EQ(made.size(), 1U);
    EXPECT_EQ(made[0].type, 10);
    const point3 origin = originOf(placed[0].transform);
    EXPECT_NEAR(origin[0], 0.0, 1e-6);
    EXPECT_NEAR(origin[1], -400.0, 1e-6);
    EXPECT_NEAR(origin[2], 0.0, 1e-6) << "the centres meet";
    for (int axis = 0; axis < 3; ++axis) {
        const point3 turned = axisOf(placed[0].transform, axis);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(turned[static_cast<size_t>(i)], axis == i ? 1.0 : 0.0, 1e-9)
                << "axis " << axis << " as inserted";
        }
    }
    EXPECT_EQ(lastNotification(), 1);
}

// Equal cones fit with type 10: the narrow cone nested in the wide one, apex on apex. With
// "IsMate_0" 0 the first alignment (2) makes the solved axis point against the picked cone's,
// so that constraint is undone and made once more with the alignment flipped (1); with 1 the
// first one holds.
TEST_F(surfaceExecutionTest, equalConesFlipTheAlignmentOnceWhenTheSolvedAxisDisagrees) {
    const std::string wide = makeConeFile("wide.prt", 40, 10, 30);
    const std::string narrow = makeConeFile("narrow.prt", 10, 4, 30);
    NXOpen::Assemblies::Component* target = addComponent(wide, "WIDE", {0, -400, 0});
    const tag_t widePart = dynamic_cast<NXOpen::BasePart*>(target->Prototype())->Tag();
    struct caseS {
        int isMate;
        int attempts;
    };
    for (const caseS c : {caseS{0, 2}, caseS{1, 1}}) {
        SCOPED_TRACE(c.isMate);
        openOn("PART(NAME(\"narrow\"))", narrow);
        const size_t before = constraints().size();
        pick(occurrenceIn(target, faceOfType(widePart, UF_MODL_CONICAL_FACE)), {17, -400, 0});
        ok();
        // A point of the narrow cone's face, 2 above its base.
        KivoCadXchg::cadPlacementC p = touchPlacement({5 - 2 * std::tan(M_PI / 6), 0, 2}, c.isMate);
        EXPECT_EQ(touchAttempts(p), c.attempts);
        EXPECT_EQ(m_errors, "");
        const auto made = constraints();
        ASSERT_EQ(made.size(), before + 1);
        EXPECT_EQ(made.back().type, 10);
        EXPECT_EQ(made.back().alignment, 1);
        const auto placed = componentsOf(narrow);
        ASSERT_FALSE(placed.empty());
        const point3 origin = originOf(placed.back().transform);
        EXPECT_NEAR(origin[0], 0.0, 1e-6);
        EXPECT_NEAR(origin[1], -400.0, 1e-6);
        EXPECT_NEAR(origin[2], (20.0 - 5.0) / std::tan(M_PI / 6), 1e-6) << "apex on apex";
        EXPECT_NEAR(axisOf(placed.back().transform, 2)[2], 1.0, 1e-9) << "the axes agree";
        EXPECT_EQ(lastNotification(), 1);
    }
    for (const std::string& warning : warnings()) {
        EXPECT_EQ(warning.find("Failed to create a touch/align constraint!"), std::string::npos);
    }
}

// The equal cones in an inch work assembly, both millimetre parts NX shows at their sizes: the
// solved axis is compared as a direction, so the first alignment holds as in a millimetre
// assembly and the narrow cone sits apex on apex, in inches.
TEST_F(surfaceExecutionTest, equalConesInAnInchAssemblyHoldTheFirstAlignment) {
    const std::string wide = makeConeFile("wide.prt", 40, 10, 30);
    const std::string narrow = makeConeFile("narrow.prt", 10, 4, 30);
    useInchAssembly();
    NXOpen::Assemblies::Component* target = addComponent(wide, "WIDE", {0, -400 / 25.4, 0});
    const tag_t widePart = dynamic_cast<NXOpen::BasePart*>(target->Prototype())->Tag();
    openOn("PART(NAME(\"narrow\"))", narrow);
    pick(occurrenceIn(target, faceOfType(widePart, UF_MODL_CONICAL_FACE)),
         {17 / 25.4, -400 / 25.4, 0});
    ok();
    KivoCadXchg::cadPlacementC p = touchPlacement({5 - 2 * std::tan(M_PI / 6), 0, 2}, 1);
    EXPECT_EQ(touchAttempts(p), 1);
    EXPECT_EQ(m_errors, "");
    const auto placed = componentsOf(narrow);
    ASSERT_EQ(placed.size(), 1U);
    const point3 origin = originOf(placed[0].transform);
    EXPECT_NEAR(origin[0], 0.0, 1e-6);
    EXPECT_NEAR(origin[1], -400.0 / 25.4, 1e-6);
    EXPECT_NEAR(origin[2], (20.0 - 5.0) / std::tan(M_PI / 6) / 25.4, 1e-6) << "apex on apex";
    for (const std::string& warning : warnings()) {
        EXPECT_EQ(warning.find("Failed to create a touch/align constraint!"), std::string::npos);
    }
    EXPECT_EQ(lastNotification(), 1);
}

} // namespace
} // namespace placementTest

namespace placementTest {
namespace {

// A plate of its own with a datum plane "TOP" in its top face and a reference set "MODEL"
// holding only its body (not the datum), placed as "DPLATE" at (0, -200, 0) on that set.
class datumTargetTest : public surfaceExecutionTest {
protected:
    void SetUp() override {
        surfaceExecutionTest::SetUp();
        NXOpen::BasePart* part = newPart("dplate.prt");
        nxstandin::testctl::makeBlock(part->Tag(), 100, 100, 10);
        auto* builder =
            dynamic_cast<NXOpen::Part*>(part)->Features()->CreateDatumPlaneBuilder(nullptr);
        builder->SetPointAndDirection(
            part->Points()->CreatePoint({0, 0, 10}),
            part->Directions()->CreateDirection({0, 0, 10}, {0, 0, 1},
                                                NXOpen::SmartObject::UpdateOptionWithinModeling));
        auto* feature =
            dynamic_cast<NXOpen::Features::DatumPlaneFeature*>(builder->CommitFeature());
        builder->Destroy();
        feature->DatumPlane()->SetName("TOP");
        NXOpen::ReferenceSet* model = part->CreateReferenceSet();
        model->SetName("MODEL");
        tag_t body = NULL_TAG;
        (void)UF_OBJ_cycle_objs_in_part(part->Tag(), UF_solid_type, &body);
        model->AddObjectsToReferenceSet(
            {dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(body))});
        m_targetFile = saveAndClose(part);
        delete NXOpen::Session::GetSession()->Parts()->SetDisplay(m_assembly, false, false);
        addTarget({0, -200, 0});
    }
    // The plate as "DPLATE" of the work assembly on its reference set "MODEL".
    void addTarget(const point3& at) {
        NXOpen::PartLoadStatus* status = nullptr;
        m_target = m_assembly->ComponentAssembly()->AddComponent(
            m_targetFile, "MODEL", "DPLATE", {at[0], at[1], at[2]}, {}, -1, &status);
        delete status;
        m_targetPart = dynamic_cast<NXOpen::BasePart*>(m_target->Prototype())->Tag();
        m_datum = NULL_TAG;
        (void)UF_OBJ_cycle_by_name_and_type(m_targetPart, "TOP", UF_datum_plane_type, false,
                                            &m_datum);
    }
    tag_t targetTop() const { return occurrenceIn(m_target, topFace(m_targetPart)); }
    // One constraint, made while the target showed its entire part, to its datum plane.
    void expectTheDatumConstrained() const {
        const auto made = constraints();
        ASSERT_EQ(made.size(), 1U) << "made while the target showed its entire part";
        ASSERT_EQ(made[0].geometry.size(), 2U);
        const tag_t datumShown = occurrenceIn(m_target, m_datum);
        EXPECT_TRUE(made[0].geometry[1] == m_datum || made[0].geometry[1] == datumShown)
            << made[0].geometry[1] << ": the datum plane, not the face";
    }

    std::string m_targetFile;
    tag_t m_datum = NULL_TAG;
    tag_t m_targetPart = NULL_TAG;
    NXOpen::Assemblies::Component* m_target = nullptr;
};

TEST_F(datumTargetTest, theTargetsDatumPlaneReplacesTheFace) {
    kivocat::testctl::setOption(u"vormnx", u"Placement", u"PL_UseDatumsForMates", u"1");
    openOn(kBoltModel);
    ASSERT_EQ(m_target->ReferenceSet().str(), "MODEL");
    // MODEL hides the datum: NX makes a constraint to it only while the target shows its
    // entire part, that is during the placement.
    ASSERT_EQ(occurrenceIn(m_target, m_datum), NULL_TAG);
    pick(targetTop(), {20, -170, 0});
    ok();
    KivoCadXchg::cadPlacementC p = placement();
    EXPECT_EQ(execute(kPointOnSurface, p), 0U);
    EXPECT_EQ(m_errors, "");
    EXPECT_EQ(m_target->ReferenceSet().str(), "MODEL") << "put back after the placement";
    // Shown entire again, the target's side of the constraint is its datum plane.
    m_assembly->ComponentAssembly()->ReplaceReferenceSet(m_target,
                                                         m_target->EntirePartRefsetName());
    expectTheDatumConstrained();
    const auto placed = bolts();
    ASSERT_EQ(placed.size(), 1U);
    EXPECT_FALSE(placed[0].suppressed) << "unsuppressed again at the close";
    EXPECT_NEAR(originOf(placed[0].transform)[2], 10.0, 1e-6);
}

// The millimetre plate in an inch work assembly: its datum plane, turned into the assembly with
// the unit factor, is still found as a plane parallel to the picked face.
TEST_F(datumTargetTest, theDatumPlaneOfAMillimetreTargetInAnInchAssembly) {
    kivocat::testctl::setOption(u"vormnx", u"Placement", u"PL_UseDatumsForMates", u"1");
    useInchAssembly();
    addTarget({0, -200 / 25.4, 0});
    openOn(kBoltModel);
    pick(targetTop(), {20 / 25.4, -170 / 25.4, 0});
    ok();
    KivoCadXchg::cadPlacementC p = placement();
    EXPECT_EQ(execute(kPointOnSurface, p), 0U);
    EXPECT_EQ(m_errors, "");
    m_assembly->ComponentAssembly()->ReplaceReferenceSet(m_target,
                                                         m_target->EntirePartRefsetName());
    expectTheDatumConstrained();
    const auto placed = bolts();
    ASSERT_EQ(placed.size(), 1U);
    EXPECT_NEAR(originOf(placed[0].transform)[2], 10.0 / 25.4, 1e-6);
}

} // namespace
} // namespace placementTest

namespace placementTest {
namespace {

// The bolt as an assembly with one negative member: a drilling 60 beside the connection point
// along the bolt's X, drilled along the bolt's Z (into the face the bolt stands on).
const std::string kBoltWithDrilling =
    "ASSEMBLY(NAME(\"bolt\") MEMBER(MAT(1 0 0 0 0 1 0 0 0 0 1 0 60 0 0 1) "
    "PART(NAME(\"D\") SHORTNAME(\"NEG D\") MTYP(NEG) "
    "BBOX3D(POINTS3D(POINT3D(-3 -3 0) POINT3D(3 3 10))) "
    "ITEMS(DRILLING(NAME(\"D1\") STARTPOINT(0 0 0) DIRECTION(0 0 1) ORIENTATION(1 0 0) "
    "DEPTH(10) DIAMETER(5) SINKANGLE(90))))))";

class undoIsolationTest : public surfaceExecutionTest {};

TEST_F(undoIsolationTest, aTargetWhoseNegativePartsAllFailTakesOnlyItsOwnWork) {
    openOn(kBoltWithDrilling);
    pick(plateTop(), {210, 30, 0}); // its drilling lands in the plate
    pick(plateTop(), {290, 30, 0}); // its drilling lands beside the plate
    ok();
    KivoCadXchg::cadPlacementC p = placement();
    EXPECT_EQ(execute(kPointOnSurface, p), 1U);
    EXPECT_EQ(m_errors, textOf("Msg_placement_027"));
    const auto placed = bolts();
    ASSERT_EQ(placed.size(), 1U) << "the second component is gone";
    EXPECT_NEAR(originOf(placed[0].transform)[0], 210.0, 1e-6) << "the first one stays";
    const auto made = constraints();
    ASSERT_EQ(made.size(), 1U) << "the second one's constraint went with it";
    EXPECT_EQ(made[0].movables.front(), placed[0].tag);
    EXPECT_EQ(lastNotification(), 0);
    EXPECT_EQ(kivocat::testctl::placeManagerState().lockDepth, 0);
}

// The bolt with a second negative member 60 on the other side: at (210, 30) its drilling
// lands beside the plate. The first one is cut, the second not: the placement goes on and the
// errors text gets "Msg_placement_028" after a line feed (the test catalogue's text has no
// place for the member's number).
TEST_F(undoIsolationTest, aNegativeMemberThatCannotBeCutIsReportedAndThePlacementStays) {
    const std::string member =
        "PART(NAME(\"D\") SHORTNAME(\"NEG D\") MTYP(NEG) "
        "BBOX3D(POINTS3D(POINT3D(-3 -3 0) POINT3D(3 3 10))) "
        "ITEMS(DRILLING(NAME(\"D1\") STARTPOINT(0 0 0) DIRECTION(0 0 1) ORIENTATION(1 0 0) "
        "DEPTH(10) DIAMETER(5) SINKANGLE(90))))";
    openOn("ASSEMBLY(NAME(\"bolt\") MEMBER(MAT(1 0 0 0 0 1 0 0 0 0 1 0 60 0 0 1) " + member +
           ") MEMBER(MAT(1 0 0 0 0 1 0 0 0 0 1 0 -60 0 0 1) " + member + "))");
    const double before = nxstandin::inspect::bodies(m_platePart).front().volume;
    pick(plateTop(), {210, 30, 0});
    ok();
    KivoCadXchg::cadPlacementC p = placement();
    EXPECT_EQ(execute(kPointOnSurface, p), 0U);
    EXPECT_EQ(m_errors, "\n" + textOf("Msg_placement_028"));
    EXPECT_LT(nxstandin::inspect::bodies(m_platePart).front().volume, before) << "the first cut";
    ASSERT_EQ(bolts().size(), 1U) << "the placement stays";
    EXPECT_EQ(constraints().size(), 1U);
    EXPECT_EQ(lastNotification(), 1);
}

} // namespace
} // namespace placementTest

namespace placementTest {
namespace {

// The connection frame 5 above the bolt's origin with a negative member reaching 10 along Z
// gives the offset 5, negated by DirectionNegative 1 (the catalogue's rule), kept by flipDir
// false: a distance constraint of -5 (in the work part's units), the bolt's connection origin
// pre-positioned 5 below the face.
TEST_F(undoIsolationTest, anOffsetMakesADistanceConstraint) {
    openOn(kBoltWithDrilling);
    pick(plateTop(), {210, 30, 0});
    ok();
    KivoCadXchg::cadPlacementC p =
        placement({{"ConnectionPointPositionInWorld", frameAtHeight(5)}});
    EXPECT_EQ(execute(kPointOnSurface, p), 0U);
    EXPECT_EQ(m_errors, "");
    const auto made = constraints();
    ASSERT_EQ(made.size(), 1U);
    EXPECT_EQ(made[0].type, 4) << "a distance constraint";
    EXPECT_NEAR(made[0].value, -5.0, 1e-9);
    const auto placed = bolts();
    ASSERT_EQ(placed.size(), 1U);
    // The bolt points into the plate; its "CP1_AP" (its origin) lies 5 below the top face.
    const point3 origin = originOf(placed[0].transform);
    EXPECT_NEAR(origin[0], 210.0, 1e-6);
    EXPECT_NEAR(origin[1], 30.0, 1e-6);
    EXPECT_NEAR(origin[2], 5.0, 1e-6);
    EXPECT_NEAR(axisOf(placed[0].transform, 2)[2], -1.0, 1e-9);
    EXPECT_EQ(lastNotification(), 1);
}

} // namespace
} // namespace placementTest

namespace placementTest {
namespace {

// The placement of anOffsetMakesADistanceConstraint in an inch work assembly, whose millimetre
// plate and bolt NX shows at their sizes: the offset is handed over in the work part's units,
// -5 mm as -5 / 25.4 inches, and the bolt is pre-positioned that far below the face.
TEST_F(undoIsolationTest, anInchWorkPartGetsTheOffsetInInches) {
    useInchAssembly();
    openOn(kBoltWithDrilling);
    pick(plateTop(), {210 / 25.4, 30 / 25.4, 0});
    ok();
    KivoCadXchg::cadPlacementC p =
        placement({{"ConnectionPointPositionInWorld", frameAtHeight(5)}});
    EXPECT_EQ(execute(kPointOnSurface, p), 0U);
    EXPECT_EQ(m_errors, "");
    const auto made = constraints();
    ASSERT_EQ(made.size(), 1U);
    EXPECT_EQ(made[0].type, 4);
    EXPECT_NEAR(made[0].value, -5.0 / 25.4, 1e-9) << "the factor 25.4 of an inch part";
    const auto placed = bolts();
    ASSERT_EQ(placed.size(), 1U);
    const point3 origin = originOf(placed[0].transform);
    EXPECT_NEAR(origin[0], 210.0 / 25.4, 1e-6);
    EXPECT_NEAR(origin[1], 30.0 / 25.4, 1e-6);
    EXPECT_NEAR(origin[2], 5.0 / 25.4, 1e-6) << "5 mm below the plate's top face, 10 mm high";
    EXPECT_EQ(lastNotification(), 1);
}

} // namespace
} // namespace placementTest
