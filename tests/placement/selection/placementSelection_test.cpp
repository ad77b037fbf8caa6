// The selection loop on scripted picks of a real plate seen from the top through a work
// occurrence at (200, 0, 0): which picks come back with which points, what stays highlighted,
// the prompt and the cue line after Back and Cancel, the refused pick outside the work
// occurrence, the failed selections, the dialog lock around every run, and the temporary line
// that leaves no trace; EndExecute's clearing of a strategy's picks.
#include "placement/selection/placementSelection.h"

#include "placement/strategies/PlacementStrategies.h"

#include "NXOpen/SmartObject.h"
#include "NXOpen/View.h"
#include "NXOpen/ViewCollection.h"
#include "nxstandin/Script.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_disp.h"
#include "uf_obj.h"
#include "uf_ui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "kivocat/StoreControl.h"
#include "kivocat/TestControl.h"
#include "pickFixture.h"

namespace placementTest {
namespace {

using NXOpen::Selection;
using PlacementStrategies::PointObjS;
namespace script = nxstandin::script;
namespace inspect = nxstandin::inspect;

// Faces of solids and points, as a strategy that takes both would ask.
const std::vector<int> kFacesAndPoints = {
    UF_solid_type, UF_solid_face_subtype, 20, UF_point_type, -1, 0};

// Feeds scripted NX responses to createSelection and compares what it leaves behind: picks,
// highlights, prompt, cue line, logged commands and warnings. A test describes its picks as steps;
// run queues them all and then starts the loop, which takes them one by one until OK, Cancel or
// Back on an empty list ends it. The plate's occurrence is the work occurrence, so points come
// back in plate coordinates although the plate stands at x 200. The last tests call the view
// mapping and EndExecute directly.
struct stepS {
    int response;
    std::function<tag_t()> object; // none: no object picked
    point3 cursor{};
};

std::string pointText(const vectorC3d<double>& p) {
    // Six significant digits swallow rounding noise from the geometry, so points can be compared
    // as text.
    char text[96];
    std::snprintf(text, sizeof text, "(%.6g, %.6g, %.6g)", p.x, p.y, p.z);
    return text;
}

std::vector<std::string> pointsOf(const std::vector<PointObjS>& picks) {
    std::vector<std::string> out;
    for (const PointObjS& pick : picks) {
        out.push_back(pointText(pick.point));
    }
    return out;
}

std::vector<std::string> placeCommandsSince(size_t first) {
    std::vector<std::string> names;
    const auto log = kivocat::testctl::commandLog();
    // Callers pass the log's size noted before the action, so entries of earlier rows and of SetUp
    // are left out.
    for (size_t i = first; i < log.size(); ++i) {
        names.push_back(kivocat::toUtf8(log[i].name));
    }
    return names;
}

class selectionTest : public pickFixtureC {
protected:
    void SetUp() override {
        pickFixtureC::SetUp();
        // With true the plate becomes the work occurrence, which leaves the other plate outside it
        // for the refused pick.
        makeAssembly(makePlateFile(), true);
        m_top = topFace(m_platePart);
    }
    // Plays the script; the lock depth the first pick saw goes to m_depthDuringPick.
    uint32_t run(const std::vector<stepS>& steps, std::vector<PointObjS>& picks) {
        // -1 means that no pick was made, which differs from a pick made with the lock depth at 0.
        m_depthDuringPick = -1;
        for (size_t i = 0; i < steps.size(); ++i) {
            const stepS& current = steps[i];
            script::hookT hook;
            // The depth has to be read from inside a pick, because the dialog is unlocked again by
            // the time createSelection returns.
            if (i == 0) {
                hook = [this] {
                    m_depthDuringPick = kivocat::testctl::placeManagerState().lockDepth;
                };
            }
            if (current.object) {
                // The function is copied into the capture, so the script does not depend on the
                // steps staying alive, and the tag is looked up only when the script calls it.
                script::selectTagged(
                    current.response,
                    [object = current.object] { return std::vector<tag_t>{object()}; },
                    current.cursor, hook);
            } else {
                script::selectTagged(current.response, std::vector<tag_t>{}, current.cursor, hook);
            }
        }
        std::vector<int> filter = kFacesAndPoints;
        return PlacementStrategies::createSelection(picks, filter, m_prompt);
    }
    static void unhighlightAll() {
        for (const tag_t tag : inspect::highlighted()) {
            (void)UF_DISP_set_highlight(tag, 0);
        }
    }
    tag_t m_top = NULL_TAG;
    mzComStringC m_prompt = mzComStringC("prompt");
    int m_depthDuringPick = -1;
};

TEST_F(selectionTest, pickScriptsGiveTheirPicksHighlightsPromptAndCueLine) {
    const tag_t bottom = bottomFace(m_platePart);
    const tag_t otherTop = occurrenceIn(
        m_other, topFace(dynamic_cast<NXOpen::BasePart*>(m_other->Prototype())->Tag()));
    ASSERT_NE(otherTop, NULL_TAG);
    const auto top = [this] { return m_top; };
    const auto under = [bottom] { return bottom; };
    const auto outside = [otherTop] { return otherTop; };
    constexpr int kPick = Selection::ResponseObjectSelected;
    constexpr int kOk = Selection::ResponseOk;
    constexpr int kBack = Selection::ResponseBack;
    constexpr int kCancel = Selection::ResponseCancel;
    struct rowS {
        const char* label;
        std::vector<stepS> steps;
        uint32_t result;
        std::vector<std::string> points;
        std::vector<tag_t> highlighted;
        std::string prompt;
        std::string cueLine;
        size_t warnings;
    };
    // Cursor (30, 40, 0) gives (30, 40, 10), the point of the top face above it. Picking one face
    // twice makes two picks but one highlight. Back takes off the last pick with its highlight and
    // goes on, so that row needs a closing OK; on an empty list it ends the run. Cancel empties
    // the list and still returns 0, unlike a failure.
    const rowS rows[] = {
        {"two faces, OK",
         {{kPick, top, {30, 40, 0}}, {kPick, top, {70, 20, 0}}, {kOk, {}}},
         0,
         {"(30, 40, 10)", "(70, 20, 10)"},
         {m_top},
         "prompt",
         "",
         0},
        {"two picks, Back",
         {{kPick, top, {30, 40, 0}}, {kPick, under, {70, 20, 0}}, {kBack, {}}, {kOk, {}}},
         0,
         {"(30, 40, 10)"},
         {m_top},
         "[Msg_PartConn_010]",
         "",
         0},
        {"Back on an empty list", {{kBack, {}}}, 0, {}, {}, "prompt", "", 0},
        {"picks, Cancel",
         {{kPick, top, {30, 40, 0}}, {kPick, under, {70, 20, 0}}, {kCancel, {}}},
         0,
         {},
         {},
         "[Msg_selection_001]",
         "[Msg_selection_001]",
         0},
        {"an occurrence outside the work occurrence, then OK",
         {{kPick, outside, {10, 310, 0}}, {kOk, {}}},
         0,
         {},
         {},
         "prompt",
         "",
         1},
    };
    for (const rowS& row : rows) {
        // All rows share one session, so highlights, cue line and prompt are put back by hand,
        // while commands and warnings add up and are compared from the sizes noted here.
        unhighlightAll();
        (void)UF_UI_set_prompt("");
        m_prompt = mzComStringC("prompt");
        const size_t commandsBefore = kivocat::testctl::commandLog().size();
        const size_t warningsBefore = warnings().size();
        std::vector<PointObjS> picks;
        EXPECT_EQ(run(row.steps, picks), row.result) << row.label;
        EXPECT_EQ(pointsOf(picks), row.points) << row.label;
        std::vector<tag_t> lit = inspect::highlighted();
        std::sort(lit.begin(), lit.end());
        EXPECT_EQ(lit, row.highlighted) << row.label;
        EXPECT_EQ(m_prompt.toUtf8(), row.prompt) << row.label;
        EXPECT_EQ(inspect::cueLine(), row.cueLine) << row.label;
        EXPECT_EQ(m_depthDuringPick, 1) << row.label << ": locked while NX asks";
        EXPECT_EQ(placeCommandsSince(commandsBefore),
                  (std::vector<std::string>{"LockPlaceManagerDialog", "UnlockPlaceManagerDialog"}))
            << row.label;
        const std::vector<std::string> written = warnings();
        // Stops the test on a mismatch, because back() below must not be called on an empty list.
        ASSERT_EQ(written.size() - warningsBefore, row.warnings) << row.label;
        if (row.warnings > 0) {
            // rfind with position 0 matches only at the start, so the text after this sentence may
            // vary.
            EXPECT_EQ(written.back().rfind("75|Placement engine|Invalid selection ingored: Unable "
                                           "to place into an inactive subassembly.",
                                           0),
                      0U)
                << written.back();
        }
        EXPECT_FALSE(inspect::scriptExhausted()) << row.label;
        EXPECT_FALSE(inspect::maskMismatch()) << row.label;
    }
}

TEST_F(selectionTest, picksAreAppendedToWhatTheListHeld) {
    std::vector<PointObjS> picks = {{m_top, {1, 2, 3}}};
    EXPECT_EQ(run({{Selection::ResponseObjectSelected, [this] { return m_top; }, {30, 40, 0}},
                   {Selection::ResponseOk, {}}},
                  picks),
              0U);
    EXPECT_EQ(pointsOf(picks), (std::vector<std::string>{"(1, 2, 3)", "(30, 40, 10)"}));
}

TEST_F(selectionTest, failedSelectionsEndTheLoopWithOneAndUnlock) {
    std::vector<PointObjS> picks;
    // The forced error makes the selection throw on its first call. The loop has to return 1 and
    // still unlock, or the dialog would stay locked.
    nxstandin::testctl::failNext("Selection::SelectTaggedObject", 1);
    size_t before = kivocat::testctl::commandLog().size();
    EXPECT_EQ(run({}, picks), 1U) << "the selection throws";
    EXPECT_EQ(placeCommandsSince(before),
              (std::vector<std::string>{"LockPlaceManagerDialog", "UnlockPlaceManagerDialog"}));
    EXPECT_FALSE(inspect::scriptExhausted());

    // m_assembly, m_plate and m_platePart belong to the old session from here on and must not be
    // used in the rest of the test.
    nxstandin::testctl::resetSession(); // no part at all: nothing to pick in
    before = kivocat::testctl::commandLog().size();
    script::selectTagged(Selection::ResponseOk, std::vector<tag_t>{});
    std::vector<int> filter = kFacesAndPoints;
    EXPECT_EQ(PlacementStrategies::createSelection(picks, filter, m_prompt), 1U) << "no work part";
    EXPECT_TRUE(inspect::selections().empty()) << "NX was never asked: one pass only";
    EXPECT_EQ(placeCommandsSince(before),
              (std::vector<std::string>{"LockPlaceManagerDialog", "UnlockPlaceManagerDialog"}));
    EXPECT_TRUE(picks.empty());
}

TEST_F(selectionTest, pointsComeFromTheGeometryAndTheLineLeavesNoTrace) {
    // Assembly x 250 less the plate's 200 gives 50, so the point expected in the work part is (50,
    // 50, 10).
    NXOpen::Point* marker = m_assembly->Points()->CreatePoint({250, 50, 10});
    // Counted in the plate, the work part, so that a temporary line or point left there by a row
    // shows as a difference, also where a call was made to fail.
    const int linesBefore = countOfType(m_platePart, UF_line_type);
    const int pointsBefore = countOfType(m_platePart, UF_point_type);
    struct rowS {
        const char* label;
        stepS step;
        const char* failing; // an NX call made to fail first
        std::string point;
    };
    // The cursor at x 120 lies 20 beyond the edge of the 100 wide plate, so the line misses and
    // the nearest point is at x 100. Over (30, 40) both ways give the same point, which is why the
    // third row can make the intersection fail and still expect the first row's result.
    const rowS rows[] = {
        {"the line meets the face", {5, [this] { return m_top; }, {30, 40, 0}}, "", "(30, 40, 10)"},
        {"the cursor beside the plate: the nearest point of the face",
         {5, [this] { return m_top; }, {120, 40, 0}},
         "",
         "(100, 40, 10)"},
        {"the intersection fails: the nearest point",
         {5, [this] { return m_top; }, {30, 40, 0}},
         "UF_MODL_intersect_objects",
         "(30, 40, 10)"},
        {"an NX point of the display part: its own coordinates in the work part",
         {5, [marker] { return marker->Tag(); }, {0, 0, 0}},
         "",
         "(50, 50, 10)"},
    };
    for (const rowS& row : rows) {
        if (*row.failing != '\0') {
            nxstandin::testctl::failNext(row.failing, 1);
        }
        std::vector<PointObjS> picks;
        EXPECT_EQ(run({row.step, {Selection::ResponseOk, {}}}, picks), 0U) << row.label;
        EXPECT_EQ(pointsOf(picks), std::vector<std::string>{row.point}) << row.label;
        EXPECT_EQ(countOfType(m_platePart, UF_line_type), linesBefore) << row.label;
        EXPECT_EQ(countOfType(m_platePart, UF_point_type), pointsBefore) << row.label;
    }
}

TEST_F(selectionTest, theLineCrossesATallModel) {
    nxstandin::testctl::resetSession();
    NXOpen::BasePart* tower = newPart("tower.prt");
    nxstandin::testctl::makeBlock(tower->Tag(), 10, 10, 3000);
    // The view set by makeAssembly belongs to the assembly, so this part needs its own turned to
    // the top: the line then runs along Z and has to reach z 3000 from a cursor at z 0.
    tower->ModelingViews()->WorkView()->SetRotationTranslationScale({}, {0, 0, 0}, 1.0);
    const tag_t top = topFace(tower->Tag(), 3000);
    // Without a crossing the nearest point would be asked: it is made to fail.
    nxstandin::testctl::failNext("UF_MODL_ask_minimum_dist_3", 1);
    std::vector<PointObjS> picks;
    EXPECT_EQ(run({{5, [top] { return top; }, {5, 5, 0}}, {Selection::ResponseOk, {}}}, picks), 0U);
    EXPECT_EQ(pointsOf(picks), std::vector<std::string>{"(5, 5, 3000)"});
}

TEST_F(selectionTest, viewMappingRoundTrips) {
    const tag_t front = m_assembly->ModelingViews()->FindObject("FRONT")->Tag();
    vectorC3d<double> point(1, 2, 3);
    PlacementStrategies::map_abs2view(point, front);
    EXPECT_NEAR(point.x, 1, 1e-12);
    EXPECT_NEAR(std::fabs(point.y), 3, 1e-12) << "FRONT looks along Y: z becomes the view's y";
    // Only the size of y is checked above; the way back shows that its sign is undone correctly.
    double back[3] = {point.x, point.y, point.z};
    PlacementStrategies::map_view2abs(back, front);
    EXPECT_NEAR(back[0], 1, 1e-12);
    EXPECT_NEAR(back[1], 2, 1e-12);
    EXPECT_NEAR(back[2], 3, 1e-12);
}

TEST_F(selectionTest, endExecuteClearsAStrategysPicksAndTheirHighlight) {
    const mzComObjPtrT<nxPlacementManager> manager = nxPlacementManager::Instance();
    // The cast gives null if the second strategy is not a tableStrategyC, so a changed order is
    // caught by the assertion and not by a crash.
    auto* strategy =
        dynamic_cast<PlacementStrategies::tableStrategyC*>(manager->strategies().at(1).get());
    ASSERT_NE(strategy, nullptr);
    (void)UF_DISP_set_highlight(m_top, 1);
    // Highlight and pick are set by hand, so the test depends on EndExecute and not on the
    // selection loop.
    strategy->selectedObjects().push_back({m_top, {30, 40, 10}});
    EXPECT_EQ(strategy->EndExecute(), 0U);
    EXPECT_TRUE(strategy->selectedObjects().empty());
    EXPECT_TRUE(inspect::highlighted().empty());
}

} // namespace
} // namespace placementTest
