// The feature library's questions to the user against the NX stand-in's scripted answers: the
// two-choice menu (items cut to 37 characters, the answers that pick an item or none), the text
// prompt (accepted answers, the lock), the single-object selection (responses, highlight, the
// cursor view on every path), the curve selection's cancel, the section choice remembered across
// two section parents, and the holders of NX-allocated rows.
#include "featLibFixture.h"

#include "udfDefinitionParts.h"

#include "vormlib/ugtools.h"

#include "nxstandin/Script.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf.h"
#include "uf_modl.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"
#include "uf_ui.h"

#include <array>
#include <cstring>
#include <fstream>

namespace featLibTest {
namespace {

namespace script = nxstandin::script;
namespace inspect = nxstandin::inspect;

using featLibSelection = featLibTestC;

// Each call starts from a choice that differs from the expected answer, or from one that must
// survive, so a value that was merely left over cannot pass for a result.
TEST_F(featLibSelection, theChoiceMenuCutsItsItemsAndMapsTheAnswers) {
    const std::string longOption(40, 'x');
    // Starts at 2 so that the 1 checked below can only have been written by the call.
    int choice = 2;
    script::choice(1);
    EXPECT_TRUE(featLib::pickOneOfTwoChoices("Section from", longOption.c_str(), "Edges", &choice));
    EXPECT_EQ(choice, 1);
    ASSERT_EQ(inspect::choiceMenus().size(), 1u);
    EXPECT_EQ(inspect::choiceMenus()[0][0], std::string(37, 'x')) << "40 characters shown as 37";
    EXPECT_EQ(inspect::choiceMenus()[0][1], "Edges");

    script::choice(2);
    // The choice is still 1 from the call before, so the 2 shows that the second item was stored.
    EXPECT_TRUE(featLib::pickOneOfTwoChoices("Section from", "Curves", "Edges", &choice));
    EXPECT_EQ(choice, 2);

    choice = 1;
    script::choice(3); // beyond the menu: the dialog is dismissed
    EXPECT_FALSE(featLib::pickOneOfTwoChoices("Section from", "Curves", "Edges", &choice));
    EXPECT_EQ(choice, 1) << "a dismissed menu leaves the choice";

    // Answers outside the items 5 to 18 pick nothing, whichever was proposed.
    for (const int response : {19, 4, 1}) {
        SCOPED_TRACE(response);
        choice = 2;
        script::choiceResponse(response);
        EXPECT_FALSE(featLib::pickOneOfTwoChoices("Section from", "Curves", "Edges", &choice));
        EXPECT_EQ(choice, 2) << "the choice is unchanged";
    }
}

// The prompt works in the caller's buffer: it holds the proposed text on entry and the accepted
// text on return. The response code alone decides acceptance, which is why the rejected rows carry
// an answer, "9", that must not turn them into a success.
TEST_F(featLibSelection, theTextPromptAcceptsThreeAndFive) {
    struct caseS {
        int response;
        const char* answer;
        bool accepted;
        const char* text;
    };
    const caseS cases[] = {
        {3, "", true, "5"},   // the default accepted
        {5, "7", true, "7"},  // a text entered
        {4, "9", false, "5"}, // neither
        {2, "9", false, "5"}, // cancelled
    };
    for (const caseS& c : cases) {
        // The buffer is set anew for each case, so an answer accepted in one row cannot become the
        // default of the next.
        char text[UF_UI_MAX_STRING_BUFSIZE] = "5";
        script::text(c.response, c.answer);
        EXPECT_EQ(featLib::promptForText("Depth", text), c.accepted) << c.response;
        // The buffer is compared for accepted answers only; what it holds after a rejected prompt
        // is not pinned down by this test.
        if (c.accepted) {
            EXPECT_STREQ(text, c.text) << c.response;
        }
        EXPECT_EQ(inspect::lockDepth(), 0) << c.response << ": the prompt's lock is released";
    }
    char text[UF_UI_MAX_STRING_BUFSIZE] = "5";
    // With the lock refused the prompt answers false, as it does for a cancelled one; the status
    // line is what tells the two apart.
    script::lockRefusal();
    EXPECT_FALSE(featLib::promptForText("Depth", text));
    EXPECT_EQ(inspect::statusLine(), "NX kann nicht gesperrt werden");
}

// Runs the three responses one after the other in one session, so each round also shows that the
// round before left no highlight, no lock and no changed cursor view behind.
TEST_F(featLibSelection, aSelectedObjectComesBackWithoutHighlight) {
    struct caseS {
        int response;
        bool selected;
    };
    const caseS cases[] = {{UF_UI_OBJECT_SELECTED_BY_NAME, true},
                           {UF_UI_OBJECT_SELECTED, true},
                           {UF_UI_CANCEL, false}};
    const tag_t face = workTopFace();
    for (const caseS& c : cases) {
        // The face is scripted for the cancelled round as well. The NULL_TAG expected there must
        // therefore come from the response, not from a dialog that had no object to offer.
        script::selectWithDialog(c.response, {face});
        EXPECT_EQ(featLib::selectAnything(vormlibTest::text("Select the top face")),
                  c.selected ? face : NULL_TAG)
            << c.response;
        EXPECT_TRUE(inspect::highlighted().empty()) << c.response;
        EXPECT_TRUE(inspect::cursorView()) << c.response;
        EXPECT_EQ(inspect::lockDepth(), 0) << c.response;
    }
    // One dialog for each of the three cases. The count is checked again after the refused lock,
    // where it must still be 3.
    ASSERT_EQ(inspect::selections().size(), 3u);
    EXPECT_EQ(inspect::selections()[0].title, "Select an object");
    EXPECT_EQ(inspect::selections()[0].message, "Select the top face");

    script::lockRefusal();
    EXPECT_EQ(featLib::selectAnything(vormlibTest::text("Select the top face")), NULL_TAG);
    EXPECT_EQ(inspect::statusLine(), "NX kann nicht gesperrt werden");
    EXPECT_TRUE(inspect::cursorView()) << "the cursor view is back at 1";
    EXPECT_EQ(inspect::selections().size(), 3u) << "no dialog without the lock";
}

// Follows the curve array through a cancelled and a completed selection. selectCurves fills a
// pointer that the caller's ArrayHelper1D owns, so the count of live allocations must be back at
// its first value once the holder is freed.
TEST_F(featLibSelection, aCancelledCurveSelectionLeavesNoArray) {
    const size_t before = inspect::liveAllocations();
    // Four lines at height 20, the level of the block's top face, with x from 45 to 55 and y from
    // 15 to 35.
    const std::array<tag_t, 4> lines = udfParts::rectangleLines(45, 15, 55, 35, 20);
    script::selectWithDialog(UF_UI_CANCEL, {lines.begin(), lines.end()});
    ArrayHelper1D<tag_t> curves;
    EXPECT_EQ(featLib::selectCurves(vormlibTest::text("Select the outline"), &curves.getArray()),
              0);
    EXPECT_EQ(curves.getArray(), nullptr);
    EXPECT_EQ(inspect::liveAllocations(), before);
    // No curves and a null array, just what a cancelled selection leaves, must give NULL_TAG and
    // no section, so a caller can pass the result straight on.
    EXPECT_EQ(featLib::createDumbCurveSection(0, curves.getArray()), NULL_TAG);

    script::selectWithDialog(UF_UI_OK, {lines.begin(), lines.end()});
    const int32_t count =
        featLib::selectCurves(vormlibTest::text("Select the outline"), &curves.getArray());
    // An assertion rather than an expectation, because the next step reads as many tags from the
    // array as this count says.
    ASSERT_EQ(count, 4);
    EXPECT_TRUE(inspect::highlighted().empty());
    const tag_t section = featLib::createDumbCurveSection(count, curves.getArray());
    EXPECT_NE(section, NULL_TAG);
    // The array is freed before the allocations are counted; otherwise its own block would hide
    // whether creating the section left anything allocated.
    curves.free();
    EXPECT_EQ(inspect::liveAllocations(), before) << "the section's rule data is freed";
}

// One insertion asks about two section parents in turn. The item chosen for the first becomes the
// proposal for the second, and a dismissed menu falls back on the proposal, so the title of each
// selection dialog tells which choice was in force.
TEST_F(featLibSelection, theSectionChoiceStaysForTheNextSectionParent) {
    // A definition of two section parents, recorded only.
    const std::string definition = file("twoSections.prt");
    nxstandin::testctl::makeUdfDefinition(
        definition, {{UF_section_type, 0, "First outline"}, {UF_section_type, 0, "Second"}}, {});
    // cgmPathOf turns the .prt name into this .cgm name, so the graphics file is put beside the
    // definition.
    std::ofstream(file("twoSections.cgm")) << "graphics";
    uf_list_p_t edges = NULL_TAG;
    tag_t body = NULL_TAG;
    ASSERT_EQ(UF_OBJ_cycle_objs_in_part(workPart(), UF_solid_type, &body), 0);
    ASSERT_EQ(UF_MODL_ask_body_edges(body, &edges), 0);
    tag_t edge = NULL_TAG;
    // One edge of the block is enough as the pick for the dialog that asks for edges. Its tag is
    // copied out first, so the list can be deleted right after.
    ASSERT_EQ(UF_MODL_ask_list_item(edges, 0, &edge), 0);
    ASSERT_EQ(UF_MODL_delete_list(&edges), 0);

    struct caseS {
        const char* label;
        int firstItem; // 3: the first dialog is dismissed
        int secondItem;
        const char* firstTitle;
        const char* secondTitle;
        int secondProposed; // the item the second menu proposes
    };
    // In the first row item 1 is remembered, the second menu proposes 1, and dismissing it still
    // leads to the curves dialog. In the second row the dismissed first menu leaves the proposal
    // 2, hence the edges dialog; the second menu proposes 2 again, and answer 1 then switches to
    // curves.
    const caseS cases[] = {
        {"curves, then dismissed", 1, 3, "Select curves", "Select curves", 1},
        {"dismissed, then curves", 3, 1, "Select edges", "Select curves", 2},
    };
    for (const caseS& c : cases) {
        // The record of dialogs keeps growing over both rounds, so the two dialogs of this round
        // are found from the size it had before.
        const size_t shownBefore = inspect::selections().size();
        const std::array<tag_t, 4> first = udfParts::rectangleLines(45, 15, 55, 35, 20);
        const std::array<tag_t, 4> second = udfParts::rectangleLines(5, 5, 15, 15, 20);
        // The answers are queued in the order the insertion asks: menu and selection for the first
        // parent, then menu and selection for the second.
        script::choice(c.firstItem);
        if (c.firstItem == 1) {
            script::selectWithDialog(UF_UI_OK, {first.begin(), first.end()});
        } else {
            script::selectWithDialog(UF_UI_OK, {edge});
        }
        script::choice(c.secondItem);
        script::selectWithDialog(UF_UI_OK, {second.begin(), second.end()});
        EXPECT_EQ(insert("twoSections.prt", {}), 1) << c.label;
        std::vector<inspect::selectionInfoC> shown = inspect::selections();
        ASSERT_EQ(shown.size(), shownBefore + 2) << c.label;
        EXPECT_EQ(shown[shownBefore].title, c.firstTitle) << c.label;
        EXPECT_EQ(shown[shownBefore + 1].title, c.secondTitle) << c.label;
        std::vector<int> proposed = inspect::choiceDefaults();
        ASSERT_GE(proposed.size(), 2u) << c.label;
        // This also shows that the choice does not outlive an insertion: the first row ends with 1
        // remembered, yet the second row's first menu proposes 2 again.
        EXPECT_EQ(proposed[proposed.size() - 2], 2) << c.label << ": Edges before any answer";
        EXPECT_EQ(proposed.back(), c.secondProposed) << c.label;
    }
    EXPECT_FALSE(inspect::scriptExhausted());
}

// Covers a holder whose allocation stops halfway, one asked for no rows, and one that frees its
// rows by leaving scope. The live allocation count is compared with its start value, so a lost row
// or a lost pointer block would show.
TEST_F(featLibSelection, aRowHolderFreesTheRowsItAllocated) {
    const size_t before = inspect::liveAllocations();
    {
        ArrayHelper2D<char> rows;
        // The block and rows 1 and 2 are allocated; row 3 fails.
        nxstandin::testctl::failNext("UF_allocate_memory", NX_ERR_INVALID_ARGUMENT, 1, 3);
        EXPECT_EQ(rows.alloc(5, 3072), NX_ERR_INVALID_ARGUMENT);
        // The count tells the rows really allocated, 2 and not the 5 asked for, and the slot after
        // them is null. free() must then release the two rows and the pointer block.
        EXPECT_EQ(rows.count(), 2);
        EXPECT_EQ(rows.getArray()[2], nullptr);
        rows.free();
        EXPECT_EQ(inspect::liveAllocations(), before);

        // Asking for no rows counts as success and leaves the array null, so callers need no
        // special case for a definition without entries.
        EXPECT_EQ(rows.alloc(0, 3072), 0);
        EXPECT_EQ(rows.getArray(), nullptr);
        // Rows of 8 characters just hold the seven digits copied below and their terminating zero.
        EXPECT_EQ(rows.alloc(2, 8), 0);
        std::strcpy(rows.getArray()[1], "1234567");
        EXPECT_EQ(rows.count(), 2);
    }
    EXPECT_EQ(inspect::liveAllocations(), before) << "the holder frees on leaving its scope";
    ArrayHelper1D<tag_t> tags;
    EXPECT_EQ(tags.alloc(3), 0);
    // The one-dimensional holder takes a single block for its three tags, hence exactly one more
    // allocation.
    EXPECT_EQ(inspect::liveAllocations(), before + 1);
    tags.free();
    EXPECT_EQ(tags.getArray(), nullptr);
    EXPECT_EQ(inspect::liveAllocations(), before);
}

} // namespace
} // namespace featLibTest
