// Constrain by cylinder on the plate's hole: the bolt put into the hole by its datums and
// solved there, with the dialog's lock, unlock and notification; the axis constraint made
// again with the other alignment when the solve moved the bolt; the table of edge targets
// (a straight edge skipped into one information box, two skipped into two lines, nothing
// placed, a dead pick stopping the execution and keeping the earlier target, the skipped ones
// still shown when a later target fails); the offset as the plane constraint's distance; an
// edge without a planar face next to it; a placed part without its connection plane; datum
// targets searched only when no pattern was filled; a line and a datum plane at the hole
// taking the rim's place.
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/Curve.h"
#include "NXOpen/Features/DatumBuilders.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/SmartObject.h"
#include "NXOpen/TaggedObject.h"
#include "executionFixture.h"
#include "kivocat/StoreControl.h"
#include "kivocat/TestControl.h"
#include "nxstandin/Script.h"
#include "nxstandin/TestControl.h"
#include "uf_assem.h"
#include "uf_curve.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"
#include "uf_part.h"

namespace placementTest {
namespace {

double length(const point3& v) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

class cylinderExecutionTest : public executionFixtureC {
protected:
    // The circular edge at height z of the part's hole through (x, y).
    static tag_t holeRim(tag_t part, double x, double y, double z) {
        tag_t found = NULL_TAG;
        for (const tag_t edge : edgesOfFace(holeFace(part, x, y))) {
            double a[3] = {}, b[3] = {};
            int count = 0;
            (void)UF_MODL_ask_edge_verts(edge, a, b, &count);
            found = std::fabs(a[2] - z) < 1e-9 ? edge : found;
        }
        return found;
    }
};

TEST_F(cylinderExecutionTest, boltIntoHole) {
    openOn(kBoltModel);
    const tag_t work = UF_ASSEM_ask_work_part();
    const tag_t display = UF_PART_ask_display_part();
    pick(rim(10), {255, 50, 0});
    ok();
    KivoCadXchg::cadPlacementC p = placement();
    const size_t firstCommand = kivocat::testctl::commandLog().size();
    EXPECT_EQ(execute(kCylinder, p), 0U);
    EXPECT_EQ(m_errors, "");

    const auto placed = bolts();
    ASSERT_EQ(placed.size(), 1U) << "one new component";
    const point3 axis = axisOf(placed[0].transform, 2);
    const point3 origin = originOf(placed[0].transform);
    // The hole's axis runs along Z through (250, 50) in the assembly.
    EXPECT_NEAR(std::fabs(axis[2]), 1.0, 1e-9);
    EXPECT_NEAR(length({axis[0], axis[1], 0}), 0.0, 1e-9) << "CP1_RA parallel to the hole";
    EXPECT_NEAR(length({origin[0] - 250, origin[1] - 50, 0}), 0.0, 1e-6) << "on the hole axis";
    EXPECT_NEAR(origin[2], 10.0, 1e-6) << "CP1_AP in the plate top";

    std::vector<int> types;
    for (const auto& constraint : constraints()) {
        types.push_back(constraint.type);
    }
    EXPECT_EQ(types, (std::vector<int>{1, 4}));

    std::vector<std::string> dialog;
    const auto log = kivocat::testctl::commandLog();
    for (size_t i = firstCommand; i < log.size(); ++i) {
        dialog.push_back(kivocat::toUtf8(log[i].name));
    }
    ASSERT_FALSE(dialog.empty());
    EXPECT_EQ(dialog.front(), "LockPlaceManagerDialog");
    ASSERT_GE(dialog.size(), 2U);
    EXPECT_EQ(dialog[dialog.size() - 2], "UnlockPlaceManagerDialog");
    EXPECT_EQ(dialog.back(), "NotifyPlacementFinished") << "told after the unlock";
    EXPECT_EQ(kivocat::testctl::placeManagerState().lockDepth, 0) << "every lock released";
    EXPECT_EQ(kivocat::testctl::placeManagerState().finished, (std::vector<int32_t>{1}));
    EXPECT_EQ(UF_ASSEM_ask_work_part(), work);
    EXPECT_EQ(UF_PART_ask_display_part(), display);
    EXPECT_TRUE(infoBoxes().empty());
}

// The axis constraint's alignment comes from the frames of the rim and its face; when the
// solve then has to move the pre-positioned bolt, the alignment was the wrong one: the
// constraint is undone and made again with the other one, which leaves the bolt where it was
// put. With DirectionNegative 1 the bolt is put in pointing into the hole and the first
// alignment holds; with 0 it is put in standing up, the first alignment turns it over, and
// the second one keeps it standing on the rim.
TEST_F(cylinderExecutionTest, theAxisConstraintIsRedoneWhenTheSolveMovedTheBolt) {
    struct caseS {
        const char* label;
        int directionNegative;
        int solves; // the axis constraint's attempts, the closing solve and the update
        int alignment;
        double axisZ; // of the bolt's CP1_RA in the assembly
    };
    const caseS cases[] = {
        {"into the hole: the first alignment holds", 1, 3, 1, -1.0},
        {"standing up: redone with the other alignment", 0, 4, 2, 1.0},
    };
    const tag_t assembly = UF_ASSEM_ask_work_part();
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        openOn(kBoltModel);
        const size_t before = constraints().size();
        const int solvesBefore = nxstandin::inspect::positioner(assembly).solves;
        pick(rim(10), {255, 50, 0});
        ok();
        KivoCadXchg::cadPlacementC p =
            placement({{"DirectionNegative", mzComVariantC(c.directionNegative)}});
        EXPECT_EQ(execute(kCylinder, p), 0U);
        EXPECT_EQ(m_errors, "");
        EXPECT_EQ(nxstandin::inspect::positioner(assembly).solves - solvesBefore, c.solves);

        const auto made = constraints();
        ASSERT_EQ(made.size() - before, 2U) << "the first attempt's constraint undone";
        EXPECT_EQ(made[before].type, 1);
        EXPECT_EQ(made[before].alignment, c.alignment);
        EXPECT_EQ(made[before + 1].type, 4);
        const auto placed = bolts();
        ASSERT_FALSE(placed.empty());
        const point3 axis = axisOf(placed.back().transform, 2);
        const point3 origin = originOf(placed.back().transform);
        EXPECT_NEAR(axis[2], c.axisZ, 1e-9) << "where it was put, not turned over";
        EXPECT_NEAR(length({origin[0] - 250, origin[1] - 50, 0}), 0.0, 1e-6) << "on the hole axis";
        EXPECT_NEAR(origin[2], 10.0, 1e-6) << "CP1_AP in the plate top";
        EXPECT_EQ(kivocat::testctl::placeManagerState().finished.back(), 1);
        // The next case solves without this bolt and its constraints.
        m_assembly->ComponentAssembly()->RemoveComponent(
            dynamic_cast<NXOpen::Assemblies::Component*>(
                NXOpen::NXObjectManager::Get(placed.back().tag)));
    }
}

TEST_F(cylinderExecutionTest, edgeTargets) {
    // A second plate whose hole rim is picked and which is then removed: a dead pick.
    NXOpen::Assemblies::Component* second = nullptr;
    struct pickS {
        std::function<tag_t()> object;
        point3 cursor;
    };
    struct caseS {
        const char* label;
        std::vector<pickS> picks;
        bool removeSecond; // the second plate goes before Execute
        uint32_t result;
        std::string errors;
        std::vector<std::string> boxes;
        size_t placed;
        int32_t notified;
    };
    const std::string skipped = textOf("Msg_placement_010") + "\n";
    const auto rimAt10 = [this] { return rim(10); };
    const auto straight = [this] { return straightEdge(0); };
    const auto straightTop = [this] { return straightEdge(100); };
    const auto secondRim = [this, &second] { return rim(10, second); };
    const caseS cases[] = {
        {"a straight edge, then the rim",
         {{straight, {250, 0, 0}}, {rimAt10, {255, 50, 0}}},
         false,
         0,
         "",
         {skipped},
         1,
         1},
        {"two straight edges",
         {{straight, {250, 0, 0}}, {straightTop, {250, 100, 0}}},
         false,
         0,
         "",
         {skipped + skipped},
         0,
         0},
        {"the rim, then a rim gone before Execute",
         {{rimAt10, {255, 50, 0}}, {secondRim, {455, 50, 0}}},
         true,
         1,
         textOf("Msg_placement_012"),
         {},
         1,
         0},
        {"a straight edge, then a rim gone: the skipped edge still told of",
         {{straight, {250, 0, 0}}, {secondRim, {455, 50, 0}}},
         true,
         1,
         textOf("Msg_placement_012"),
         {skipped},
         0,
         0},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.removeSecond) {
            second = addComponent(m_plateFile, "PLATE2", {400, 0, 0});
        }
        openOn(kBoltModel);
        const size_t before = bolts().size();
        const size_t boxesBefore = infoBoxes().size();
        const size_t notesBefore = kivocat::testctl::placeManagerState().finished.size();
        for (const pickS& each : c.picks) {
            pick(each.object(), each.cursor);
        }
        ok([&] {
            if (c.removeSecond) {
                m_assembly->ComponentAssembly()->RemoveComponent(second);
            }
        });
        KivoCadXchg::cadPlacementC p = placement();
        EXPECT_EQ(execute(kCylinder, p), c.result);
        EXPECT_EQ(m_errors, c.errors);
        const std::vector<std::string> boxes = infoBoxes();
        EXPECT_EQ(
            std::vector<std::string>(boxes.begin() + static_cast<long>(boxesBefore), boxes.end()),
            c.boxes);
        EXPECT_EQ(bolts().size() - before, c.placed);
        const auto finished = kivocat::testctl::placeManagerState().finished;
        ASSERT_EQ(finished.size(), notesBefore + 1);
        EXPECT_EQ(finished.back(), c.notified);
    }
}

// A rim on a feature pattern asks whether to fill the pattern; aborting the question ends the
// execution without an error, nothing placed, the dialog unlocked and told of the failure.
TEST_F(cylinderExecutionTest, anAbortedPatternQuestionEndsWithoutPlacing) {
    const std::string patterned = makePlateFile(true);
    NXOpen::Assemblies::Component* plate = addComponent(patterned, "PATTERNED", {0, -300, 0});
    const tag_t part = dynamic_cast<NXOpen::BasePart*>(plate->Prototype())->Tag();
    tag_t patternRim = NULL_TAG;
    for (const tag_t edge : edgesOfFace(holeFace(part, 40, 20))) {
        patternRim = edge; // either rim lies on the pattern
    }
    kivocat::testctl::scriptChoices({std::nullopt});
    openOn(kBoltModel);
    pick(occurrenceIn(plate, patternRim), {45, -280, 0});
    ok();
    KivoCadXchg::cadPlacementC p = placement();
    EXPECT_EQ(execute(kCylinder, p), 0U);
    EXPECT_EQ(m_errors, "");
    EXPECT_TRUE(bolts().empty());
    EXPECT_EQ(kivocat::testctl::placeManagerState().finished, (std::vector<int32_t>{0}));
    EXPECT_EQ(kivocat::testctl::placeManagerState().lockDepth, 0);
}

// A placed part without its "CP1_AP" datum plane: point on surface stops on it with
// "Msg_placement_025" and removes the component; constrain by cylinder makes the axis
// constraint, cannot make the plane constraint and undoes the target's constraints, keeping
// the pre-positioned component. Nothing counts as placed: the dialog is told of a failure.
TEST_F(cylinderExecutionTest, aPartWithoutItsConnectionPlane) {
    const std::string axisBolt = makeBoltWithoutPlane();
    struct caseS {
        const char* label;
        size_t strategy;
        std::function<tag_t()> object;
        point3 cursor;
        uint32_t result;
        std::string errors;
        size_t kept;
    };
    const caseS cases[] = {
        {"point on surface",
         kPointOnSurface,
         [this] { return plateTop(); },
         {220, 30, 0},
         1,
         textOf("Msg_placement_025"),
         0},
        {"constrain by cylinder", kCylinder, [this] { return rim(10); }, {255, 50, 0}, 0, "", 1},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        openOn("PART(NAME(\"axisbolt\"))", axisBolt);
        const size_t before = componentsOf(axisBolt).size();
        const size_t constraintsBefore = constraints().size();
        pick(c.object(), c.cursor);
        ok();
        KivoCadXchg::cadPlacementC p = placement();
        EXPECT_EQ(execute(c.strategy, p), c.result);
        EXPECT_EQ(m_errors, c.errors);
        const auto kept = componentsOf(axisBolt);
        ASSERT_EQ(kept.size() - before, c.kept);
        if (c.kept > 0) {
            EXPECT_NEAR(originOf(kept.back().transform)[0], 250.0, 1e-6) << "pre-positioned";
            EXPECT_NEAR(originOf(kept.back().transform)[2], 10.0, 1e-6);
        }
        EXPECT_EQ(constraints().size(), constraintsBefore) << "no constraint of the target stays";
        EXPECT_EQ(kivocat::testctl::placeManagerState().finished.back(), 0);
        EXPECT_EQ(kivocat::testctl::placeManagerState().lockDepth, 0);
    }
}

// The connection frame 5 above the bolt's origin with a negative member reaching 10 along Z
// (30 beside the axis, so that its drilling lands in the plate) gives the offset 5, negated by
// DirectionNegative 1 and kept by flipDir false: the distance constraint carries -5 and the bolt
// stays on the hole's axis, pointing into it. (Where the solve then puts it along the axis is
// the solver's reading of a rim as a plane, not asserted here.)
TEST_F(cylinderExecutionTest, anOffsetIsTheDistanceOfThePlaneConstraint) {
    openOn("ASSEMBLY(NAME(\"bolt\") MEMBER(MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 30 0 1) "
           "PART(NAME(\"D\") SHORTNAME(\"NEG D\") MTYP(NEG) "
           "BBOX3D(POINTS3D(POINT3D(-3 -3 0) POINT3D(3 3 10))) "
           "ITEMS(DRILLING(NAME(\"D1\") STARTPOINT(0 0 0) DIRECTION(0 0 1) ORIENTATION(1 0 0) "
           "DEPTH(10) DIAMETER(5) SINKANGLE(90))))))");
    pick(rim(10), {255, 50, 0});
    ok();
    KivoCadXchg::cadPlacementC p =
        placement({{"ConnectionPointPositionInWorld", frameAtHeight(5)}});
    EXPECT_EQ(execute(kCylinder, p), 0U);
    EXPECT_EQ(m_errors, "");
    const auto made = constraints();
    ASSERT_EQ(made.size(), 2U);
    EXPECT_EQ(made[0].type, 1);
    EXPECT_EQ(made[1].type, 4);
    EXPECT_NEAR(made[1].value, -5.0, 1e-9);
    const auto placed = bolts();
    ASSERT_EQ(placed.size(), 1U);
    const point3 origin = originOf(placed[0].transform);
    EXPECT_NEAR(length({origin[0] - 250, origin[1] - 50, 0}), 0.0, 1e-6) << "on the hole axis";
    EXPECT_NEAR(axisOf(placed[0].transform, 2)[2], -1.0, 1e-9) << "pointing into the hole";
    EXPECT_EQ(kivocat::testctl::placeManagerState().finished.back(), 1);
}

// A rounded rim: the circle where the round meets the hole's wall has no planar face next to
// it. Its component is removed and the information box tells "Msg_placement_011"; nothing was
// placed.
TEST_F(cylinderExecutionTest, anEdgeWithoutAPlanarFaceNextToItIsSkipped) {
    NXOpen::BasePart* part = newPart("round.prt");
    nxstandin::testctl::makeBlock(part->Tag(), 100, 100, 10);
    ASSERT_NE(drillHole(50, 50), NULL_TAG);
    roundRim(part, 10, 50, 50, "2");
    NXOpen::Assemblies::Component* plate = addComponent(saveBeside(part), "ROUND", {0, -300, 0});
    const tag_t rounded = holeRim(partOf(plate), 50, 50, 8);
    ASSERT_NE(rounded, NULL_TAG);
    openOn(kBoltModel);
    const size_t boxes = infoBoxes().size();
    pick(occurrenceIn(plate, rounded), {55, -250, 0});
    ok();
    KivoCadXchg::cadPlacementC p = placement();
    EXPECT_EQ(execute(kCylinder, p), 0U);
    EXPECT_EQ(m_errors, "") << "a skipped target is no error";
    EXPECT_TRUE(bolts().empty()) << "the component inserted for it removed";
    ASSERT_EQ(infoBoxes().size(), boxes + 1);
    EXPECT_EQ(infoBoxes().back(), textOf("Msg_placement_011") + "\n");
    EXPECT_EQ(kivocat::testctl::placeManagerState().finished.back(), 0) << "nothing placed";
    EXPECT_EQ(kivocat::testctl::placeManagerState().lockDepth, 0);
}

// With datums for mates, a datum axis of the target at the hole's centre replaces the rim in
// the axis constraint; when the picks were reduced to one per pattern (the pattern filled) no
// datum is searched and the rim stays, and the placed bolt is patterned onto the other holes.
TEST_F(cylinderExecutionTest, aFilledPatternSearchesNoDatums) {
    NXOpen::BasePart* part = newPart("dpattern.prt");
    nxstandin::testctl::makeBlock(part->Tag(), 100, 100, 10);
    const tag_t base = drillHole(20, 20);
    ASSERT_NE(nxstandin::testctl::makeLinearPattern(part->Tag(), base, 3, 20, {1, 0, 0}), NULL_TAG);
    addDatumAxis(part, {20, 20, 0}, {20, 20, 10}, "HOLEAXIS");
    NXOpen::Assemblies::Component* plate = addComponent(saveBeside(part), "DPATTERN", {0, -300, 0});
    const tag_t platePart = partOf(plate);
    tag_t datum = NULL_TAG;
    (void)UF_OBJ_cycle_by_name_and_type(platePart, "HOLEAXIS", UF_datum_axis_type, false, &datum);
    ASSERT_NE(datum, NULL_TAG);
    const tag_t upperRim = holeRim(platePart, 20, 20, 10);
    kivocat::testctl::setOption(u"vormnx", u"Placement", u"PL_UseDatumsForMates", u"1");
    // The pattern's members show the placed part's default reference set, which it must have.
    const std::string bolt = makeBoltWithReferenceSet("MODEL");
    struct caseS {
        const char* answer;
        bool toDatum;
        size_t bolts; // the placed one and the pattern's members
    };
    for (const caseS c : {caseS{"No", true, 1}, caseS{"Yes", false, 3}}) {
        SCOPED_TRACE(c.answer);
        kivocat::testctl::scriptChoices({kivocat::fromUtf8(c.answer)});
        openOn(kBoltModel, bolt);
        const size_t before = constraints().size();
        const size_t boltsBefore = componentsOf(bolt).size();
        pick(occurrenceIn(plate, upperRim), {25, -280, 0});
        ok();
        KivoCadXchg::cadPlacementC p = placement();
        EXPECT_EQ(execute(kCylinder, p), 0U);
        EXPECT_EQ(componentsOf(bolt).size() - boltsBefore, c.bolts);
        EXPECT_EQ(m_errors, "");
        const auto made = constraints();
        ASSERT_GT(made.size(), before);
        ASSERT_EQ(made[before].type, 1) << "the axis constraint first";
        ASSERT_EQ(made[before].geometry.size(), 2U);
        const tag_t target = made[before].geometry[1];
        const bool isDatum = target == datum || target == occurrenceIn(plate, datum);
        const bool isRim = target == upperRim || target == occurrenceIn(plate, upperRim);
        EXPECT_EQ(isDatum, c.toDatum) << target;
        EXPECT_EQ(isRim, !c.toDatum) << target;
    }
}

// With datums for mates and no datum axis in the target, a line along the hole's axis takes the
// rim's place in the axis constraint, and a datum plane in the plate's top in the distance
// constraint; the bolt is solved into the hole all the same.
TEST_F(cylinderExecutionTest, aLineAndADatumPlaneAtTheHoleReplaceTheRim) {
    NXOpen::BasePart* part = newPart("dline.prt");
    nxstandin::testctl::makeBlock(part->Tag(), 100, 100, 10);
    ASSERT_NE(drillHole(50, 50), NULL_TAG);
    (void)part->Curves()->CreateLine({50, 50, 0}, {50, 50, 10});
    auto* builder = dynamic_cast<NXOpen::Part*>(part)->Features()->CreateDatumPlaneBuilder(nullptr);
    builder->SetPointAndDirection(
        part->Points()->CreatePoint({0, 0, 10}),
        part->Directions()->CreateDirection({0, 0, 10}, {0, 0, 1},
                                            NXOpen::SmartObject::UpdateOptionWithinModeling));
    (void)builder->CommitFeature();
    builder->Destroy();
    NXOpen::Assemblies::Component* plate = addComponent(saveBeside(part), "DLINE", {0, -300, 0});
    const tag_t platePart = partOf(plate);
    tag_t plane = NULL_TAG;
    (void)UF_OBJ_cycle_objs_in_part(platePart, UF_datum_plane_type, &plane);
    ASSERT_NE(plane, NULL_TAG);
    const tag_t upperRim = holeRim(platePart, 50, 50, 10);
    kivocat::testctl::setOption(u"vormnx", u"Placement", u"PL_UseDatumsForMates", u"1");
    openOn(kBoltModel);
    pick(occurrenceIn(plate, upperRim), {55, -250, 0});
    ok();
    KivoCadXchg::cadPlacementC p = placement();
    EXPECT_EQ(execute(kCylinder, p), 0U);
    EXPECT_EQ(m_errors, "");
    const auto made = constraints();
    ASSERT_EQ(made.size(), 2U);
    const auto targetOf = [&](size_t i) {
        EXPECT_EQ(made[i].geometry.size(), 2U);
        return made[i].geometry.size() == 2 ? made[i].geometry[1] : NULL_TAG;
    };
    EXPECT_EQ(made[0].type, 1);
    const tag_t axisTarget = targetOf(0);
    // A line of the plate's part along the hole's axis: the nearest one to the rim's centre (the
    // hole's own construction leaves lines there besides the one made here).
    int type = 0, subtype = 0;
    (void)UF_OBJ_ask_type_and_subtype(axisTarget, &type, &subtype);
    EXPECT_EQ(type, UF_line_type) << "a line, not the rim";
    UF_CURVE_line_t data{};
    const tag_t prototype =
        UF_ASSEM_is_occurrence(axisTarget) ? UF_ASSEM_ask_prototype_of_occ(axisTarget) : axisTarget;
    ASSERT_EQ(UF_CURVE_ask_line_data(prototype, &data), 0);
    tag_t owner = NULL_TAG;
    (void)UF_OBJ_ask_owning_part(prototype, &owner);
    EXPECT_EQ(owner, platePart);
    for (const double* end : {data.start_point, data.end_point}) {
        EXPECT_NEAR(end[0], 50.0, 1e-9);
        EXPECT_NEAR(end[1], 50.0, 1e-9);
    }
    EXPECT_EQ(made[1].type, 4);
    const tag_t planeTarget = targetOf(1);
    EXPECT_TRUE(planeTarget == plane || planeTarget == occurrenceIn(plate, plane)) << planeTarget;
    const auto placed = bolts();
    ASSERT_EQ(placed.size(), 1U);
    const point3 origin = originOf(placed[0].transform);
    EXPECT_NEAR(length({origin[0] - 50, origin[1] + 250, 0}), 0.0, 1e-6) << "on the hole axis";
    EXPECT_NEAR(origin[2], 10.0, 1e-6) << "CP1_AP in the datum plane";
    EXPECT_EQ(kivocat::testctl::placeManagerState().finished.back(), 1);
}

} // namespace
} // namespace placementTest
