// Drafting as a caller writes text: the preferences read, five entries changed, a note made
// with them in force, the entries restored; groups of objects and groups of groups. Notes and
// groups are kept in the part file.
#include "nxModelFixture.h"

#include "NXOpen/PartLoadStatus.h"
#include "uf.h"
#include "uf_draw.h"
#include "uf_drf.h"
#include "uf_group.h"
#include "uf_obj.h"
#include "uf_part.h"

namespace {

namespace testctl = nxstandin::testctl;
namespace inspect = nxstandin::inspect;

struct preferencesC {
    int integers[UF_DRF_INTEGER_PREFERENCES] = {};
    double reals[UF_DRF_REAL_PREFERENCES] = {};
    char text1[NX_DRF_TEXT_BUFSIZE] = "";
    char text2[NX_DRF_TEXT_BUFSIZE] = "";

    int ask() { return UF_DRF_ask_preferences(integers, reals, text1, text2); }
    int set() const { return UF_DRF_set_preferences(integers, reals, text1, text2); }
};

} // namespace

class draftingGroups : public nxModelTest {};

TEST_F(draftingGroups, aNoteKeepsTheTextPreferencesInForceAndThePreferencesRoundTrip) {
    preferencesC kept;
    ASSERT_EQ(kept.ask(), 0);
    preferencesC changed = kept;
    changed.integers[30] = 5;
    changed.integers[89] = 3;
    changed.reals[3] = 30.0;
    changed.reals[44] = 2.5;
    changed.reals[45] = 0.125;
    ASSERT_EQ(changed.set(), 0);
    preferencesC readBack;
    ASSERT_EQ(readBack.ask(), 0);
    EXPECT_EQ(readBack.integers[30], 5);
    EXPECT_EQ(readBack.integers[89], 3);
    EXPECT_DOUBLE_EQ(readBack.reals[3], 30.0);
    EXPECT_DOUBLE_EQ(readBack.reals[44], 2.5);
    EXPECT_DOUBLE_EQ(readBack.reals[45], 0.125);

    char text[] = "AB";
    char* lines[] = {text};
    const double position[3] = {10, 3, 0};
    tag_t note = NULL_TAG;
    ASSERT_EQ(UF_DRF_create_note(1, lines, position, 0, &note), 0);
    ASSERT_EQ(kept.set(), 0);
    ASSERT_EQ(readBack.ask(), 0);
    EXPECT_EQ(readBack.integers[30], kept.integers[30]);
    EXPECT_DOUBLE_EQ(readBack.reals[44], kept.reals[44]);

    inspect::draftingInfoC drafting = inspect::drafting(part()->Tag());
    EXPECT_EQ(drafting.preferenceSets, 2);
    ASSERT_EQ(drafting.notes.size(), 1u);
    const inspect::noteInfoC& made = drafting.notes[0];
    EXPECT_EQ(made.tag, note);
    EXPECT_EQ(made.lines, std::vector<std::string>{"AB"});
    EXPECT_EQ(made.position, (std::array<double, 3>{10, 3, 0}));
    EXPECT_EQ(made.integers.at(30), 5);
    EXPECT_EQ(made.integers.at(89), 3);
    EXPECT_DOUBLE_EQ(made.reals.at(3), 30.0);
    EXPECT_DOUBLE_EQ(made.reals.at(44), 2.5);
    EXPECT_DOUBLE_EQ(made.reals.at(45), 0.125);
    EXPECT_EQ(UF_DRF_create_note(0, lines, position, 0, &note), NX_ERR_INVALID_ARGUMENT);

    tag_t drawing = 5;
    EXPECT_EQ(UF_DRAW_ask_current_drawing(&drawing), 0);
    EXPECT_EQ(drawing, NULL_TAG);
    int state = 0;
    EXPECT_EQ(UF_DRAW_ask_display_state(&state), 0);
    EXPECT_EQ(state, UF_DRAW_MODEL_VIEW);
    EXPECT_EQ(UF_DRAW_set_display_state(UF_DRAW_DRAWING_VIEW), 0);
    EXPECT_EQ(inspect::drafting(part()->Tag()).displayState, UF_DRAW_DRAWING_VIEW);
    EXPECT_EQ(UF_DRAW_set_display_state(7), NX_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(UF_DRAW_ask_display_state(&state), 0);
    EXPECT_EQ(state, UF_DRAW_DRAWING_VIEW) << "a refused state changes nothing";
}

TEST_F(draftingGroups, groupsHoldObjectsAndGroupsAndSurviveSavingTheirPart) {
    tag_t a = testctl::makeObject(part()->Tag(), UF_line_type, 0, "A");
    tag_t b = testctl::makeObject(part()->Tag(), UF_line_type, 0, "B");
    tag_t inner = NULL_TAG, outer = NULL_TAG;
    tag_t pair[] = {a, b};
    ASSERT_EQ(UF_GROUP_create_group(pair, 2, &inner), 0);
    tag_t nested[] = {inner};
    ASSERT_EQ(UF_GROUP_create_group(nested, 1, &outer), 0);

    char text[] = "note";
    char* lines[] = {text};
    const double origin[3] = {0, 0, 0};
    tag_t note = NULL_TAG;
    ASSERT_EQ(UF_DRF_create_note(1, lines, origin, 0, &note), 0);

    std::string path = file("model.prt");
    delete part()->Save(false, true);
    NXOpen::PartLoadStatus* status = nullptr;
    NXOpen::Part* reopened = NXOpen::Session::GetSession()->Parts()->Open(path, &status);
    delete status;
    ASSERT_EQ(inspect::drafting(reopened->Tag()).notes.size(), 1u);
    tag_t line = NULL_TAG;
    ASSERT_EQ(UF_OBJ_cycle_by_name_and_type(reopened->Tag(), "A", UF_line_type, false, &line), 0);
    ASSERT_NE(line, NULL_TAG);

    tag_t group = NULL_TAG;
    ASSERT_EQ(UF_GROUP_ask_group_of_tag(line, &group), 0);
    ASSERT_NE(group, NULL_TAG);
    int count = 0;
    tag_t* owners = nullptr;
    ASSERT_EQ(UF_GROUP_ask_all_owning_groups(line, &count, &owners), 0);
    EXPECT_EQ(count, 2);
    UF_free(owners);

    ASSERT_EQ(UF_GROUP_ask_all_owning_groups(group, &count, &owners), 0);
    ASSERT_EQ(count, 1);
    tag_t top = owners[0];
    UF_free(owners);
    ASSERT_EQ(UF_GROUP_ungroup_all(top), 0);
    ASSERT_EQ(UF_GROUP_ask_group_of_tag(line, &group), 0);
    EXPECT_EQ(group, NULL_TAG);
    EXPECT_EQ(UF_OBJ_ask_status(line), UF_OBJ_ALIVE);
    EXPECT_EQ(inspect::liveAllocations(), 0u);
}
