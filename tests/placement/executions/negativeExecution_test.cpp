// Negative on edge and negative point on surface on a 100 x 100 x 20 plate (the display and
// work part) with a blind hole of diameter 20 and depth 10 at (50, 50); the placed document is
// a negative part whose drilling is 8 wide and 10 deep. Cuts measured by the plate's volume:
// a cut at the hole's bottom rim and its undo, a second rim that cannot be cut undone alone, an
// edge that is not circular skipped, a cancelled selection, a cut at a picked point along -Z, an
// NX point in empty space, targets deleted before their turn, the direction name's flip, a
// point on a component of an assembly, an edge between two curved faces, the connection offset
// of a placement with a component path (in millimetres and in inches), and a rim picked on a
// component.
#include <cmath>
#include <string>
#include <vector>

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Section.h"
#include "NXOpen/Session.h"
#include "NXOpen/SmartObject.h"
#include "NXOpen/View.h"
#include "NXOpen/ViewCollection.h"
#include "executionFixture.h"
#include "kivocat/TestControl.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_assem.h"
#include "uf_modl.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"
#include "uf_undo.h"

namespace placementTest {
namespace {

constexpr double kPi = M_PI;
constexpr double kPlateVolume = 100.0 * 100.0 * 20.0 - kPi * 10.0 * 10.0 * 10.0;
constexpr double kCutVolume = kPi * 4.0 * 4.0 * 10.0;

constexpr const char* kNegativeDrilling =
    "PART(NAME(\"neg\") SHORTNAME(\"NEG neg\") MTYP(NEG) ITEMS(DRILLING(NAME(\"D1\") "
    "STARTPOINT(0 0 0) DIRECTION(0 0 -1) ORIENTATION(1 0 0) DEPTH(10) DIAMETER(8))))";

struct cylinderS {
    double point[3] = {};
    double direction[3] = {};
    double radius = 0.0;
    double low = 0.0; // the lowest and highest z of the face
    double high = 0.0;
};

void addPathEntries(KivoCadXchg::cadPlacementC& placement, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        EXPECT_EQ(placement.AddComponentPathEntry(0), 0U);
    }
}

class negativeExecutionTest : public executionFixtureC {
protected:
    void SetUp() override {
        executionFixtureC::SetUp();
        makeBlindPlate("blind.prt", NXOpen::BasePart::UnitsMillimeters);
        openOn(kNegativeDrilling);
    }

    // The plate with its blind hole as a new part in the units, NX's display and work part,
    // seen from the top.
    void makeBlindPlate(const std::string& name, NXOpen::BasePart::UnitsType units) {
        m_blind = NXOpen::Session::GetSession()->Parts()->NewBaseDisplay(
            m_folder->file(name).string(), units);
        m_blindPart = m_blind->Tag();
        nxstandin::testctl::makeBlock(m_blindPart, 100, 100, 20);
        ASSERT_NE(drillHole(50, 50, 20, 20, 10), NULL_TAG);
        m_blind->ModelingViews()->WorkView()->SetRotationTranslationScale({}, {0, 0, 0}, 1.0);
    }
    double volume() const {
        const auto found = nxstandin::inspect::bodies(m_blindPart);
        return found.empty() ? -1.0 : found.front().volume;
    }
    // The blind hole's circular edge at height z.
    tag_t blindRim(double z) const {
        for (const tag_t edge : edgesOfFace(holeFace(m_blindPart, 50, 50))) {
            double a[3] = {}, b[3] = {};
            int count = 0;
            (void)UF_MODL_ask_edge_verts(edge, a, b, &count);
            if (std::fabs(a[2] - z) < 1e-9) {
                return edge;
            }
        }
        ADD_FAILURE() << "no rim at " << z;
        return NULL_TAG;
    }
    // The cylindrical faces of the plate other than the blind hole's.
    std::vector<cylinderS> cuts() const {
        std::vector<cylinderS> found;
        tag_t body = NULL_TAG;
        (void)UF_OBJ_cycle_objs_in_part(m_blindPart, UF_solid_type, &body);
        uf_list_p_t list = NULL_TAG;
        (void)UF_MODL_ask_body_faces(body, &list);
        for (const tag_t face : takeList(list)) {
            cylinderS c;
            int type = 0, sense = 0;
            double box[6] = {}, radiusData = 0.0;
            (void)UF_MODL_ask_face_data(face, &type, c.point, c.direction, box, &c.radius,
                                        &radiusData, &sense);
            if (type == UF_MODL_CYLINDRICAL_FACE && std::fabs(c.radius - 10.0) > 1e-6) {
                c.low = box[2];
                c.high = box[5];
                found.push_back(c);
            }
        }
        return found;
    }
    // The one cut made: 8 wide, its axis through (x, y), its wall from low to high.
    void expectOneCut(double x, double y, double low, double high) const {
        const std::vector<cylinderS> made = cuts();
        ASSERT_EQ(made.size(), 1U);
        EXPECT_NEAR(made[0].radius, 4.0, 1e-9);
        EXPECT_NEAR(made[0].point[0], x, 1e-6);
        EXPECT_NEAR(made[0].point[1], y, 1e-6);
        EXPECT_NEAR(made[0].low, low, 1e-6);
        EXPECT_NEAR(made[0].high, high, 1e-6);
    }
    int32_t lastNotification() const {
        const auto finished = kivocat::testctl::placeManagerState().finished;
        return finished.empty() ? -1 : finished.back();
    }
    void expectCuts(int count) const {
        EXPECT_NEAR(kPlateVolume - volume(), count * kCutVolume, 1e-6 * kPlateVolume);
    }

    NXOpen::BasePart* m_blind = nullptr;
    tag_t m_blindPart = NULL_TAG;
};

TEST_F(negativeExecutionTest, theRimOfTheBlindHoleIsCutAndOneUndoRestoresThePlate) {
    ASSERT_NEAR(volume(), kPlateVolume, 1e-6 * kPlateVolume);
    UF_UNDO_mark_id_t before = 0;
    ASSERT_EQ(UF_UNDO_set_mark(UF_UNDO_visible, "before", &before), 0);
    pick(blindRim(10), {60, 50, 0});
    ok();
    KivoCadXchg::cadPlacementC p = placement();
    EXPECT_EQ(execute(kNegativeOnEdge, p), 0U);
    EXPECT_EQ(m_errors, "");
    expectCuts(1);
    EXPECT_EQ(lastNotification(), 1);
    EXPECT_EQ(kivocat::testctl::placeManagerState().lockDepth, 0);
    EXPECT_EQ(UF_UNDO_undo_to_mark(before, nullptr), 0);
    expectCuts(0);
}

TEST_F(negativeExecutionTest, aSecondEdgeThatCannotBeCutIsUndoneAloneAndFails) {
    pick(blindRim(10), {60, 50, 0});
    pick(blindRim(20), {60, 50, 0}); // its centre lies in the hole: no face to drill into
    ok();
    KivoCadXchg::cadPlacementC p = placement();
    EXPECT_EQ(execute(kNegativeOnEdge, p), 1U);
    EXPECT_EQ(m_errors, textOf("Msg_placement_027"));
    expectCuts(1);
    EXPECT_TRUE(nxstandin::inspect::undoMarks().empty()) << "both targets' marks are gone";
    EXPECT_EQ(lastNotification(), 0);
    EXPECT_EQ(kivocat::testctl::placeManagerState().lockDepth, 0);
}

TEST_F(negativeExecutionTest, aCancelledSelectionCutsNothingAndNotifiesFailure) {
    KivoCadXchg::cadPlacementC p = placement(); // no pick scripted: NX's selection cancels
    EXPECT_EQ(execute(kNegativeOnEdge, p), 0U);
    EXPECT_EQ(m_errors, "");
    expectCuts(0);
    EXPECT_EQ(lastNotification(), 0);
    EXPECT_EQ(kivocat::testctl::placeManagerState().lockDepth, 0);
}

// A placed document that holds no negative part cuts nothing: the target fails as one that
// could be cut nowhere instead of counting as cut.
TEST_F(negativeExecutionTest, aPlacedDocumentWithoutANegativePartCutsNothing) {
    openOn(kBoltModel);
    struct caseS {
        size_t strategy;
        tag_t object;
        point3 cursor;
    };
    for (const caseS& c : {caseS{kNegativeOnEdge, blindRim(10), {60, 50, 0}},
                           caseS{kNegativePointOnSurface, topFace(m_blindPart, 20), {20, 30, 0}}}) {
        SCOPED_TRACE(c.strategy);
        pick(c.object, c.cursor);
        ok();
        KivoCadXchg::cadPlacementC p = placement();
        EXPECT_EQ(execute(c.strategy, p), 1U);
        EXPECT_EQ(m_errors, textOf("Msg_placement_027"));
        expectCuts(0);
        EXPECT_EQ(lastNotification(), 0);
        EXPECT_EQ(kivocat::testctl::placeManagerState().lockDepth, 0);
    }
}

// A straight edge skipped, then a rim that cannot be cut: the skipped edge's information is
// still shown although the execution fails.
TEST_F(negativeExecutionTest, aSkippedTargetIsToldOfWhenALaterOneFails) {
    tag_t straight = NULL_TAG;
    for (const tag_t edge : edgesOfFace(topFace(m_blindPart, 20))) {
        int type = 0;
        (void)UF_MODL_ask_edge_type(edge, &type);
        straight = type == UF_MODL_LINEAR_EDGE ? edge : straight;
    }
    pick(straight, {50, 0, 0});
    pick(blindRim(20), {60, 50, 0}); // its centre lies in the hole: nothing to cut
    ok();
    KivoCadXchg::cadPlacementC p = placement();
    EXPECT_EQ(execute(kNegativeOnEdge, p), 1U);
    EXPECT_EQ(m_errors, textOf("Msg_placement_027"));
    ASSERT_EQ(infoBoxes().size(), 1U);
    EXPECT_EQ(infoBoxes()[0], textOf("Msg_placement_010") + "\n");
    EXPECT_EQ(lastNotification(), 0);
}

TEST_F(negativeExecutionTest, anEdgeThatIsNotCircularIsSkippedWithAnInformation) {
    tag_t straight = NULL_TAG;
    for (const tag_t edge : edgesOfFace(topFace(m_blindPart, 20))) {
        int type = 0;
        (void)UF_MODL_ask_edge_type(edge, &type);
        if (type == UF_MODL_LINEAR_EDGE) {
            straight = edge;
        }
    }
    ASSERT_NE(straight, NULL_TAG);
    pick(straight, {50, 0, 0});
    ok();
    KivoCadXchg::cadPlacementC p = placement();
    EXPECT_EQ(execute(kNegativeOnEdge, p), 0U);
    EXPECT_EQ(m_errors, "") << "a skipped target is no error";
    expectCuts(0);
    ASSERT_EQ(infoBoxes().size(), 1U);
    EXPECT_NE(infoBoxes()[0].find(textOf("Msg_placement_010")), std::string::npos);
    EXPECT_EQ(lastNotification(), 0) << "nothing was cut";
    EXPECT_EQ(kivocat::testctl::placeManagerState().lockDepth, 0);
}

TEST_F(negativeExecutionTest, aPickedPointOnTheTopIsCutAlongMinusZ) {
    pick(topFace(m_blindPart, 20), {20, 30, 0});
    ok();
    KivoCadXchg::cadPlacementC p = placement();
    EXPECT_EQ(execute(kNegativePointOnSurface, p), 0U);
    EXPECT_EQ(m_errors, "");
    expectCuts(1);
    const std::vector<cylinderS> made = cuts();
    ASSERT_EQ(made.size(), 1U);
    EXPECT_NEAR(made[0].radius, 4.0, 1e-9);
    EXPECT_NEAR(made[0].point[0], 20.0, 1e-6) << "the axis passes through the picked point";
    EXPECT_NEAR(made[0].point[1], 30.0, 1e-6);
    EXPECT_NEAR(std::fabs(made[0].direction[2]), 1.0, 1e-9);
    EXPECT_NEAR(made[0].point[2], 15.0, 1e-6) << "10 deep below the top: along -Z";
    EXPECT_EQ(lastNotification(), 1);
}

// The connection point's direction name decides whether "DirectionNegative" 0 flips the cut: a
// name of an axis (any case) flips it out of the plate, any other name or none keeps it.
TEST_F(negativeExecutionTest, theDirectionNameDecidesTheFlip) {
    struct caseS {
        const char* name;
        int32_t result;
        int cuts;
        const char* errorKey; // nullptr: no error text
    };
    const caseS cases[] = {
        {"z", 1, 0, "Msg_placement_027"}, {"Q", 0, 1, nullptr}, {"", 0, 1, nullptr}};
    for (const caseS& c : cases) {
        SCOPED_TRACE(std::string("direction name '") + c.name + "'");
        UF_UNDO_mark_id_t start = 0;
        ASSERT_EQ(UF_UNDO_set_mark(UF_UNDO_visible, "start", &start), 0);
        pick(topFace(m_blindPart, 20), {20, 30, 0});
        ok();
        KivoCadXchg::cadPlacementC p =
            placement({{"DirectionName", mzComVariantC(mzComStringC(c.name))},
                       {"DirectionNegative", mzComVariantC(0)}});
        EXPECT_EQ(execute(kNegativePointOnSurface, p), static_cast<uint32_t>(c.result));
        EXPECT_EQ(m_errors, c.errorKey != nullptr ? textOf(c.errorKey) : "");
        expectCuts(c.cuts);
        EXPECT_EQ(lastNotification(), c.cuts);
        ASSERT_EQ(UF_UNDO_undo_to_mark(start, nullptr), 0);
        ASSERT_EQ(UF_UNDO_delete_mark(start, nullptr), 0);
    }
}

TEST_F(negativeExecutionTest, aPointOnAComponentIsCutInItsPart) {
    delete NXOpen::Session::GetSession()->Parts()->SetDisplay(m_assembly, false, false);
    const auto plateVolume = [this] {
        return nxstandin::inspect::bodies(m_platePart).front().volume;
    };
    const double before = plateVolume();
    pick(plateTop(), {220, 30, 0}); // the plate lies at (200, 0, 0)
    ok();
    KivoCadXchg::cadPlacementC p = placement();
    EXPECT_EQ(execute(kNegativePointOnSurface, p), 0U);
    EXPECT_EQ(m_errors, "");
    EXPECT_NEAR(before - plateVolume(), kCutVolume, 1e-6 * before) << "through the 10 mm plate";
    EXPECT_EQ(lastNotification(), 1);
    EXPECT_EQ(UF_ASSEM_ask_work_part(), m_assembly->Tag()) << "NX's work part is put back";
}

TEST_F(negativeExecutionTest, anNxPointInEmptySpaceFindsNoTarget) {
    NXOpen::Point* nxPoint = m_blind->Points()->CreatePoint({500, 500, 500});
    pick(nxPoint->Tag(), {500, 500, 0});
    ok();
    KivoCadXchg::cadPlacementC p = placement();
    EXPECT_EQ(execute(kNegativePointOnSurface, p), 1U);
    EXPECT_EQ(m_errors, textOf("Msg_placement_026"));
    expectCuts(0);
    EXPECT_EQ(lastNotification(), 0);
    EXPECT_EQ(kivocat::testctl::placeManagerState().lockDepth, 0);
}

// The second pick, an NX point on the top, is deleted while the selection is still open.
TEST_F(negativeExecutionTest, aTargetDeletedBeforeItsTurnIsSkipped) {
    struct caseS {
        const char* label;
        bool liveFirst;
        int32_t notified;
        int cuts;
    };
    const caseS cases[] = {{"after a cut", true, 1, 1}, {"alone", false, 0, 0}};
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        UF_UNDO_mark_id_t start = 0;
        ASSERT_EQ(UF_UNDO_set_mark(UF_UNDO_visible, "start", &start), 0);
        const size_t shown = infoBoxes().size();
        if (c.liveFirst) {
            pick(topFace(m_blindPart, 20), {20, 30, 0});
        }
        const tag_t doomed = m_blind->Points()->CreatePoint({70, 30, 20})->Tag();
        pick(doomed, {70, 30, 0});
        ok([doomed] { (void)UF_OBJ_delete_object(doomed); });
        KivoCadXchg::cadPlacementC p = placement();
        EXPECT_EQ(execute(kNegativePointOnSurface, p), 0U);
        EXPECT_EQ(m_errors, "");
        expectCuts(c.cuts);
        ASSERT_EQ(infoBoxes().size(), shown + 1);
        EXPECT_NE(infoBoxes().back().find(textOf("Msg_placement_012")), std::string::npos);
        EXPECT_EQ(lastNotification(), c.notified);
        EXPECT_EQ(kivocat::testctl::placeManagerState().lockDepth, 0);
        ASSERT_EQ(UF_UNDO_undo_to_mark(start, nullptr), 0);
    }
}

TEST_F(negativeExecutionTest, anEdgeWithoutAPlanarFaceNextToItIsSkippedWithAnInformation) {
    roundRim(m_blind, 20, 50, 50, "2"); // its circle with the hole's wall lies at z = 18
    const double before = volume();
    pick(blindRim(18), {60, 50, 0}); // between the round and the hole's wall
    ok();
    KivoCadXchg::cadPlacementC p = placement();
    EXPECT_EQ(execute(kNegativeOnEdge, p), 0U);
    EXPECT_EQ(m_errors, "") << "a skipped target is no error";
    EXPECT_NEAR(volume(), before, 1e-9 * before) << "nothing cut";
    ASSERT_EQ(infoBoxes().size(), 1U);
    EXPECT_NE(infoBoxes()[0].find(textOf("Msg_placement_011")), std::string::npos);
    EXPECT_EQ(lastNotification(), 0) << "nothing was cut";
    EXPECT_EQ(kivocat::testctl::placeManagerState().lockDepth, 0);
}

// With more than one component path entry the point moves by the connection offset along the
// cut's direction before the cut, which starts on the planar face found there. The negative
// part has no box, so the offset is the connection point's height on its axis, negated for
// "DirectionNegative" 1; "DirectionNegative" 0 flips the direction (the cut then goes up from
// the point) and the offset with it. Without the offset, or with a sign astray, the moved
// points lie on no face (the top rim's centre is in the hole) and nothing is cut; one entry
// moves nothing.
TEST_F(negativeExecutionTest, aComponentPathMovesTheCutByTheConnectionOffset) {
    struct caseS {
        const char* label;
        size_t strategy;
        double rimOrTop; // the height of the picked rim, or 0 for the point (20, 30) on the top
        int32_t entries;
        int32_t directionNegative;
        double height; // of the connection point
        double x, y;   // the cut's axis
        double low, high;
    };
    const caseS cases[] = {
        {"top rim, 10 down onto the hole's bottom", kNegativeOnEdge, 20, 2, 1, 10, 50, 50, 0, 10},
        {"bottom rim flipped, 10 down onto the plate's bottom, cut up", kNegativeOnEdge, 10, 3, 0,
         -10, 50, 50, 0, 10},
        {"top flipped, 20 down onto the plate's bottom, cut up", kNegativePointOnSurface, 0, 2, 0,
         -20, 20, 30, 0, 10},
        {"top, one entry: no offset", kNegativePointOnSurface, 0, 1, 1, 10, 20, 30, 10, 20},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        UF_UNDO_mark_id_t start = 0;
        ASSERT_EQ(UF_UNDO_set_mark(UF_UNDO_visible, "start", &start), 0);
        if (c.rimOrTop > 0) {
            pick(blindRim(c.rimOrTop), {60, 50, 0});
        } else {
            pick(topFace(m_blindPart, 20), {20, 30, 0});
        }
        ok();
        KivoCadXchg::cadPlacementC p =
            placement({{"DirectionNegative", mzComVariantC(c.directionNegative)},
                       {"ConnectionPointPositionInWorld", frameAtHeight(c.height)}});
        addPathEntries(p, c.entries);
        EXPECT_EQ(execute(c.strategy, p), 0U);
        EXPECT_EQ(m_errors, "");
        expectOneCut(c.x, c.y, c.low, c.high);
        expectCuts(1);
        EXPECT_EQ(lastNotification(), 1);
        ASSERT_EQ(UF_UNDO_undo_to_mark(start, nullptr), 0);
        ASSERT_EQ(UF_UNDO_delete_mark(start, nullptr), 0);
    }
}

// The catalogue's offset is in millimetres (UnitBase 1): an inch work part gets it divided by
// 25.4. A connection point 254 mm up moves the top rim's centre 10 inches down onto the hole's
// bottom; the drilling's own sizes are taken as they stand.
TEST_F(negativeExecutionTest, anInchWorkPartGetsTheOffsetInInches) {
    makeBlindPlate("inchblind.prt", NXOpen::BasePart::UnitsInches);
    pick(blindRim(20), {60, 50, 0});
    ok();
    KivoCadXchg::cadPlacementC p =
        placement({{"ConnectionPointPositionInWorld", frameAtHeight(254)}});
    addPathEntries(p, 2);
    EXPECT_EQ(execute(kNegativeOnEdge, p), 0U);
    EXPECT_EQ(m_errors, "");
    expectOneCut(50, 50, 0, 10);
    expectCuts(1);
    EXPECT_EQ(lastNotification(), 1);
}

// The blind plate as a component at (300, 0, 0) of the assembly beside the fixture's plates: the
// rim picked on the component is cut in the blind plate's part, at its hole.
TEST_F(negativeExecutionTest, aRimPickedOnAComponentIsCutInItsPartAtItsHole) {
    const std::string file = saveBeside(m_blind);
    NXOpen::Assemblies::Component* blind = addComponent(file, "BLIND", {300, 0, 0});
    ASSERT_NE(blind, nullptr);
    m_blindPart = partOf(blind);
    const auto plateVolume = [this] {
        return nxstandin::inspect::bodies(m_platePart).front().volume;
    };
    const double plateBefore = plateVolume();
    pick(occurrenceIn(blind, blindRim(10)), {360, 50, 0});
    ok();
    KivoCadXchg::cadPlacementC p = placement();
    EXPECT_EQ(execute(kNegativeOnEdge, p), 0U);
    EXPECT_EQ(m_errors, "");
    expectCuts(1);
    expectOneCut(50, 50, 0, 10); // at the hole, in the part's own coordinates
    EXPECT_NEAR(plateVolume(), plateBefore, 1e-9 * plateBefore) << "the other plate is untouched";
    EXPECT_EQ(lastNotification(), 1);
    EXPECT_EQ(UF_ASSEM_ask_work_part(), m_assembly->Tag()) << "NX's work part is put back";
}

} // namespace
} // namespace placementTest
