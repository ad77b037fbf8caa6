// Tests of the 2D build: drawings and figures read back from NX as sheets, curves with their
// ends, fonts and widths, notes with the drafting preferences they were made with, and groups;
// the screen pick scripted.

#include "geomcore/drawing/build2d.h"

#include "../build3dFixture.h"

#include "model/m2d/m2dDocumentC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "kivocat/TestControl.h"
#include "nxstandin/Script.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_curve.h"
#include "uf_drf.h"
#include "uf_group.h"
#include "uf_obj.h"
#include "uf_part.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace build3dTest;
namespace script = nxstandin::script;

struct builtS {
    int32_t result = 0;
    std::string resultFile;
    std::string errorText;
};

// The objects of one type in the part, in creation order.
std::vector<tag_t> objectsOf(tag_t part, int type) {
    std::vector<tag_t> found;
    tag_t object = NULL_TAG;
    // NULL_TAG going in starts the cycle and NULL_TAG coming out ends it. An error code ends it
    // too, so the list then holds what was found up to there.
    while (UF_OBJ_cycle_objs_in_part(part, type, &object) == 0 && object != NULL_TAG) {
        found.push_back(object);
    }
    return found;
}

std::string nameOf(tag_t object) {
    // The buffer starts zeroed because the return code is dropped: if the call writes nothing, the
    // name is an empty string.
    char name[513] = {};
    (void)UF_OBJ_ask_name(object, name);
    return name;
}

class build2dTest : public build3dTestC {
protected:
    // Builds the 2D document of the text with the screen pick answering at pick (response 1).
    builtS build(const std::string& text, std::array<double, 3> pick = {0, 0, 0},
                 int response = 1) {
        // The pick has to be scripted before the build runs, since the build asks for the screen
        // position while it works.
        script::screenPosition(response, pick);
        // The document is made from the node handle of this tree, so the tree is kept in a local
        // that outlives the document.
        metaObjectC tree = parsedTree(text);
        m2dDocumentC document(tree.getNodeHandle(), 0);
        nxCreation3dS options;
        mzComStringC resultFile;
        builtS built;
        built.result = createInternal2D(document, resultFile, options);
        built.resultFile = resultFile.toUtf8();
        // The reason for a failure or a cancel comes back in the options, apart from the result; a
        // cancelled build has a text here although its result is 1.
        built.errorText = options.out.errorText.toUtf8();
        return built;
    }
    // Needs a work part: the pointer is followed without a check, so tests that start without one
    // may call this only after a build that made one.
    tag_t work() const { return NXOpen::Session::GetSession()->Parts()->BaseWork()->Tag(); }
    static std::array<double, 6> lineEnds(tag_t line) {
        UF_CURVE_line_t data{};
        EXPECT_EQ(UF_CURVE_ask_line_data(line, &data), 0);
        return {data.start_point[0], data.start_point[1], data.start_point[2],
                data.end_point[0],   data.end_point[1],   data.end_point[2]};
    }
    // Gives the width first and the font second; the expected pairs in the tests are written in
    // that order.
    static std::array<int, 2> widthAndFont(tag_t object) {
        UF_OBJ_disp_props_t props{};
        EXPECT_EQ(UF_OBJ_ask_display_properties(object, &props), 0);
        return {props.line_width, props.font};
    }
};

// The default insertion leaves the items where they are, with no turn and no move. Further nodes
// such as hatches go in through the last argument, after the insertion point.
std::string figure(const std::string& name, const std::string& items,
                   const std::string& insert = "POINT(0 0) ROTATION(0)",
                   const std::string& more = "") {
    return "FIGURE(NAME(\"" + name + "\") FIGURITEMS(" + items + ") INSERTPOINT(" + insert + ") " +
           more + ") ";
}

// The unit base is fixed at 1, so a test for another unit writes its DRAWING text out in full.
// Settings passed in replace the default ones as a whole, which means FileName has to be given
// again alongside any other setting.
std::string drawing(const std::string& name, const std::string& figures,
                    const std::string& settings = setting("FileName", "plan.drw")) {
    return "DRAWING(NAME(\"" + name + "\") CREAOPTS(CREAOPTSETS(" + settings +
           ")) DRAWINGPREFS(DESIGNUNITBASE(1)) DRAWINGITEMS(" + figures + "))";
}

// The whole of NX's drafting preferences, compared as one value.
struct preferencesS {
    std::array<int, UF_DRF_INTEGER_PREFERENCES> integers{};
    std::array<double, UF_DRF_REAL_PREFERENCES> reals{};
    std::string text1;
    std::string text2;
    // The defaulted comparison covers all four members and compares the reals exactly, without
    // tolerance: preferences that were put back must be the very same values, not close ones.
    bool operator==(const preferencesS&) const = default;
};

preferencesS preferences() {
    preferencesS p;
    char t1[NX_DRF_TEXT_BUFSIZE] = {};
    char t2[NX_DRF_TEXT_BUFSIZE] = {};
    EXPECT_EQ(UF_DRF_ask_preferences(p.integers.data(), p.reals.data(), t1, t2), 0);
    p.text1 = t1;
    p.text2 = t2;
    return p;
}

// Preferences a user set before the build: character size 3.5 and the font "Blockfont".
preferencesS userPreferences() {
    // NX takes the preferences only as a whole set, so the present ones are read first and just
    // two entries changed; the others keep their values.
    preferencesS p = preferences();
    p.reals[44] = 3.5;
    p.text1 = "Blockfont";
    EXPECT_EQ(
        UF_DRF_set_preferences(p.integers.data(), p.reals.data(), p.text1.c_str(), p.text2.c_str()),
        0);
    // Read back rather than returned from the local copy, so later comparisons are made against
    // what NX really holds.
    return preferences();
}

// The test runs in this folder (a bare file name of a new part lands there).
class currentFolderC {
public:
    // The old folder is taken in the initializer list, before the body changes it; the other way
    // round the destructor would return to the wrong place.
    explicit currentFolderC(const std::string& folder) : m_before(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~currentFolderC() { std::filesystem::current_path(m_before); }
    // Copying is ruled out because each copy's destructor would set the current folder once more,
    // at a time nobody expects.
    currentFolderC(const currentFolderC&) = delete;
    currentFolderC& operator=(const currentFolderC&) = delete;

private:
    std::filesystem::path m_before;
};

void expectEnds(const std::array<double, 6>& got, const std::array<double, 6>& wanted) {
    for (size_t i = 0; i < 6; ++i) {
        // The tolerance is needed because turned points go through sine and cosine, which do not
        // give exact zeros and ones.
        EXPECT_NEAR(got[i], wanted[i], 1e-9) << i;
    }
}

TEST_F(build2dTest, figuresAreTurnedAndMovedToTheirInsertionPointAndThePick) {
    (void)newSavedPart("sheet.prt");
    const builtS turned = build(
        drawing("D", figure("F", "LINE(POINT(0 0) POINT(1 0))", "POINT(10 0) ROTATION(90)",
                            "M2DHATCHES(M2DHATCH(M2DHATCHLINES(LINE(POINT(0 0) POINT(2 0)))))")));
    ASSERT_EQ(turned.result, 1) << turned.errorText;
    const std::vector<tag_t> lines = objectsOf(work(), UF_line_type);
    ASSERT_EQ(lines.size(), 2u);
    // The turn comes before the move: (1,0) turned by 90 degrees is (0,1), and moved by (10,0) it
    // is (10,1). Moving first would give (0,11).
    expectEnds(lineEnds(lines[0]), {10, 0, 0, 10, 1, 0});
    // The hatch line is placed like the shapes.
    expectEnds(lineEnds(lines[1]), {10, 0, 0, 10, 2, 0});
    // A hatch line gets width 2 and font 1 although no line attributes were given; a plain shape
    // without attributes has width 0.
    EXPECT_EQ(widthAndFont(lines[1]), (std::array<int, 2>{2, 1}));

    const builtS moved =
        build(drawing("E", figure("G", "CIRCLE(POINT(1 1) RAD(2))", "POINT(5 5) ROTATION(0)")),
              {100, 50, 0});
    ASSERT_EQ(moved.result, 1) << moved.errorText;
    const std::vector<tag_t> circles = objectsOf(work(), UF_circle_type);
    ASSERT_EQ(circles.size(), 1u);
    UF_CURVE_arc_t arc{};
    ASSERT_EQ(UF_CURVE_ask_arc_data(circles[0], &arc), 0);
    // Insertion point and pick add up: 1 + 5 + 100 = 106 in x and 1 + 5 + 50 = 56 in y. The radius
    // is untouched.
    EXPECT_NEAR(arc.arc_center[0], 106, 1e-9);
    EXPECT_NEAR(arc.arc_center[1], 56, 1e-9);
    EXPECT_NEAR(arc.radius, 2, 1e-9);

    const builtS halfTurn = build(drawing(
        "H", figure("A", "ARC(POINT(1 0) POINT(0 1) POINT(-1 0))", "POINT(0 0) ROTATION(180)")));
    ASSERT_EQ(halfTurn.result, 1) << halfTurn.errorText;
    const std::vector<tag_t> arcs = objectsOf(work(), UF_circle_type);
    // NX keeps circles and arcs under one type, so the circle of the build before is counted too
    // and the new arc is the second entry.
    ASSERT_EQ(arcs.size(), 2u);
    ASSERT_EQ(UF_CURVE_ask_arc_data(arcs[1], &arc), 0);
    EXPECT_NEAR(arc.arc_center[0], 0, 1e-9) << "the arc through (-1,0), (0,-1), (1,0)";
    EXPECT_NEAR(arc.arc_center[1], 0, 1e-9);
    EXPECT_NEAR(arc.radius, 1, 1e-9);
}

TEST_F(build2dTest, shapesTakeTheLineAttributesOfTheItemBeforeThem) {
    (void)newSavedPart("sheet.prt");
    const std::string line = "LINE(POINT(0 0) POINT(1 0)) ";
    const builtS built =
        build(drawing("D", figure("F", line + "SHAPEATTR(SHAPEWIDTH(1) SHAPETYP(1)) " + line +
                                           "SHAPEATTR(SHAPEWIDTH(2) SHAPETYP(2)) " + line +
                                           "SHAPEATTR(SHAPEWIDTH(7) SHAPETYP(7)) " + line)));
    ASSERT_EQ(built.result, 1) << built.errorText;
    const std::vector<tag_t> lines = objectsOf(work(), UF_line_type);
    ASSERT_EQ(lines.size(), 4u);
    // One pair per line: before any attributes {0,1}, then {2,2} for 1/1, {0,4} for 2/2 and {1,1}
    // for 7/7. The numbers of the model are mapped, not passed through, and 7/7 does not fall back
    // to the pair of a line without attributes.
    const std::vector<std::array<int, 2>> wanted = {{0, 1}, {2, 2}, {0, 4}, {1, 1}};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(widthAndFont(lines[i]), wanted[i]) << i;
    }
}

TEST_F(build2dTest, anEllipseIsOneConicAndAnEllipseArcItsApproximation) {
    (void)newSavedPart("sheet.prt");
    const builtS built = build(drawing(
        "D", figure("F", "ELLIPSE(POINT(0 0) ANGLE(0) RAD1(4) RAD2(2)) "
                         "ELLIPSEARC(POINT(20 0) ANGLE(0) RAD1(4) RAD2(2) ANGLE1(0) ANGLE2(90))")));
    ASSERT_EQ(built.result, 1) << built.errorText;
    EXPECT_EQ(objectsOf(work(), UF_conic_type).size(), 1u) << "only the ellipse is a conic";
    // Lines and arcs are added up and only required to exist, so the test does not depend on how
    // finely the approximation divides the curve.
    EXPECT_GT(objectsOf(work(), UF_line_type).size() + objectsOf(work(), UF_circle_type).size(), 0u)
        << "the arc of the ellipse comes as lines and arcs";
}

TEST_F(build2dTest, aTextBecomesANoteWithItsPreferencesWhichAreRestored) {
    (void)newSavedPart("sheet.prt");
    const std::string text = "TEXT(POINT(3 4) TEXT(\"ABCD\") ANGLE(30) HEIGHT(2.5) TEXTRELPOS(5) "
                             "TEXTBW(25))";
    const builtS built = build(drawing("D", figure("F", text)));
    ASSERT_EQ(built.result, 1) << built.errorText;
    const nxstandin::inspect::draftingInfoC drafting = nxstandin::inspect::drafting(work());
    ASSERT_EQ(drafting.notes.size(), 1u);
    const nxstandin::inspect::noteInfoC& note = drafting.notes[0];
    EXPECT_EQ(note.lines, std::vector<std::string>{"ABCD"});
    EXPECT_NEAR(note.position[0], 3, 1e-9);
    // The note records the preferences in force when it was made. Among the reals, entry 45 is the
    // width factor, 3 the angle and 44 the character height; integer entry 30 carries TEXTRELPOS.
    EXPECT_NEAR(note.reals.at(45), 2.0, 1e-12);
    EXPECT_NEAR(note.reals.at(3), 30, 1e-12);
    EXPECT_NEAR(note.reals.at(44), 2.5, 1e-12);
    EXPECT_EQ(note.integers.at(30), 5);
    EXPECT_EQ(note.integers.at(89), 3);
    std::array<int, UF_DRF_INTEGER_PREFERENCES> integers{};
    std::array<double, UF_DRF_REAL_PREFERENCES> reals{};
    char t1[NX_DRF_TEXT_BUFSIZE] = {};
    char t2[NX_DRF_TEXT_BUFSIZE] = {};
    ASSERT_EQ(UF_DRF_ask_preferences(integers.data(), reals.data(), t1, t2), 0);
    // The note was made with 3 and 2.0 in these entries, so finding other values now shows that
    // the note's own settings did not stay behind.
    EXPECT_NE(integers[89], 3) << "the preferences hold their old values again";
    EXPECT_NE(reals[45], 2.0);

    const builtS flat = build(drawing("E", figure("G", "TEXT(POINT(0 0) TEXT(\"X\") HEIGHT(0))")));
    ASSERT_EQ(flat.result, 1);
    const nxstandin::inspect::draftingInfoC after = nxstandin::inspect::drafting(work());
    ASSERT_EQ(after.notes.size(), 2u);
    // With height 0 no width factor can be worked out from TEXTBW, so entry 45 keeps the value the
    // session had, compared here with the one read after the first note.
    EXPECT_EQ(after.notes[1].reals.at(45), reals[45]) << "no width factor without a height";
}

TEST_F(build2dTest, aNoteNxRefusesLeavesThePreferencesAndTheOtherObjects) {
    (void)newSavedPart("sheet.prt");
    const preferencesS before = userPreferences();
    // Only the next call fails. It is armed after the preferences are set, right before the build
    // that is to meet it.
    nxstandin::testctl::failNext("UF_DRF_create_note", 990001);
    const builtS built =
        build(drawing("D", figure("F", "TEXT(POINT(0 0) TEXT(\"A\") HEIGHT(1) TEXTBW(4)) "
                                       "LINE(POINT(0 0) POINT(1 0))")));
    // A refused note is skipped and does not fail the build: the line that follows it in the
    // figure is still made and the result stays 1.
    ASSERT_EQ(built.result, 1) << built.errorText;
    EXPECT_EQ(objectsOf(work(), UF_line_type).size(), 1u);
    EXPECT_TRUE(nxstandin::inspect::drafting(work()).notes.empty());
    EXPECT_EQ(preferences(), before);
}

// Texts and options a figure cannot be built from, and NX failing inside a figure: the build
// answers 0 with the reason, logs its failure line and leaves the user's preferences as set.
TEST_F(build2dTest, aFailureInsideAFigureFailsTheBuildWithItsReason) {
    (void)newSavedPart("sheet.prt");
    const std::string note = "TEXT(POINT(0 0) TEXT(\"AB\") HEIGHT(2) TEXTBW(4))";
    const struct {
        const char* label;
        const char* failingCall; // nullptr: none
        std::string figures;
        std::string errorStart;
    } cases[] = {
        {"preferences NX cannot read", "UF_DRF_ask_preferences", figure("F", note),
         "Failed to read the drafting preferences for the text 'AB'"},
        {"no memory for the figure's group", "UF_allocate_memory",
         figure("F", "LINE(POINT(0 0) POINT(1 0))"), "Failed to allocate memory for the group 'F'"},
        {"a negative text height", nullptr,
         figure("F", "TEXT(POINT(0 0) TEXT(\"AB\") HEIGHT(-2.5) TEXTBW(4))"),
         "The text 'AB' has the negative height -2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const preferencesS before = userPreferences();
        // Counted after userPreferences(), which itself writes a set once. Taken earlier, the
        // count would be one too low and the comparison after the build would fail.
        const int setsBefore = nxstandin::inspect::drafting(work()).preferenceSets;
        if (c.failingCall != nullptr) {
            // Nothing may read the preferences between this line and the build, or that read would
            // use up the failure meant for the build.
            nxstandin::testctl::failNext(c.failingCall, 990001);
        }
        markLog();
        const builtS built = build(drawing("D", c.figures));
        EXPECT_EQ(built.result, 0);
        // Only the start is compared, so the build may add further detail after the reason.
        EXPECT_EQ(built.errorText.rfind(c.errorStart, 0), 0u) << built.errorText;
        const std::vector<std::string> logged = linesAt(5000);
        EXPECT_NE(
            std::find(logged.begin(), logged.end(), "-------------2D creation failed-----------"),
            logged.end());
        EXPECT_EQ(preferences(), before) << "character size and font stay";
        EXPECT_EQ(nxstandin::inspect::drafting(work()).preferenceSets, setsBefore)
            << "no set that was not read is written";
    }
}

TEST_F(build2dTest, aSheetIsInsertedNamedAfterTheFileAndSizedByTheUnit) {
    (void)newSavedPart("sheet.prt");
    const builtS built =
        build("DRAWING(NAME(\"D\") CREAOPTS(CREAOPTSETS(" + setting("FileName", "dir/plan  .drw") +
              ")) DRAWINGPREFS(DESIGNUNITBASE(25.4)) DRAWINGITEMS())");
    ASSERT_EQ(built.result, 1) << built.errorText;
    // The folder and the blanks before the extension are dropped: "dir/plan  .drw" becomes
    // "plan.drw", and the sheet takes the same name.
    EXPECT_EQ(built.resultFile, "plan.drw");
    const nxstandin::inspect::draftingInfoC drafting = nxstandin::inspect::drafting(work());
    ASSERT_EQ(drafting.sheets.size(), 1u);
    EXPECT_EQ(drafting.sheets[0].name, "plan.drw");
    EXPECT_EQ(drafting.sheets[0].standardSize, 0) << "an inch drawing";
    EXPECT_EQ(drafting.currentSheet, drafting.sheets[0].tag);

    (void)build(drawing("E", ""));
    EXPECT_EQ(nxstandin::inspect::drafting(work()).sheets.size(), 1u)
        << "a current drawing takes the geometry: no second sheet";
}

TEST_F(build2dTest, aMetricDrawingGetsTheMetricSheetSize) {
    (void)newSavedPart("metric.prt");
    ASSERT_EQ(build(drawing("M", "")).result, 1);
    const nxstandin::inspect::draftingInfoC metric = nxstandin::inspect::drafting(work());
    ASSERT_EQ(metric.sheets.size(), 1u);
    // Unit base 1 gives size 8, where the inch drawing with 25.4 gives 0.
    EXPECT_EQ(metric.sheets[0].standardSize, 8);
}

TEST_F(build2dTest, withoutAWorkPartAFailingTemplateGivesNxsMessage) {
    // No part was made, so the build has to start from the template, which does not exist. The
    // message is NX's own, so the test asks only that there is one.
    const builtS built = build(
        drawing("D", "", setting("FileName", "plan.drw") + setting("TemplateName", "missing.prt")));
    EXPECT_EQ(built.result, 0);
    EXPECT_FALSE(built.errorText.empty());
}

TEST_F(build2dTest, withoutAWorkPartATemplateWithoutSheetGetsTheSheetAndTheCurves) {
    const tag_t templatePart = newSavedPart("template.prt");
    // The template is closed again so that the session has no work part and the build must open it
    // from disk.
    ASSERT_EQ(UF_PART_close(templatePart, 1, 1), 0);
    // Stays in force to the end of the test: the new part is named "plan.prt" without its folder
    // and would otherwise land wherever the tests were started.
    const currentFolderC here(folder());
    const builtS built = build(drawing("D", figure("F", "LINE(POINT(0 0) POINT(1 0))"),
                                       setting("FileName", "dir/plan.prt") +
                                           setting("TemplateName", file("template.prt"))));
    ASSERT_EQ(built.result, 1) << built.errorText;
    const nxstandin::inspect::draftingInfoC drafting = nxstandin::inspect::drafting(work());
    ASSERT_EQ(drafting.sheets.size(), 1u) << "the sheet the work-part road inserts";
    EXPECT_EQ(drafting.sheets[0].name, "plan.prt");
    EXPECT_EQ(drafting.currentSheet, drafting.sheets[0].tag);
    EXPECT_EQ(drafting.draftingEntries, 1);
    EXPECT_EQ(objectsOf(work(), UF_line_type).size(), 1u) << "the curves are on the new part";
}

TEST_F(build2dTest, aDrawingWithoutFileNameIsRefused) {
    (void)newSavedPart("sheet.prt");
    // A name of blanks counts as none. The refusal comes before anything is made, so both rounds
    // can share one part and still find it without sheets and lines.
    for (const std::string& fileName : {std::string(""), std::string("  ")}) {
        const builtS built = build(drawing("D", figure("F", "LINE(POINT(0 0) POINT(1 0))"),
                                           setting("FileName", fileName)));
        EXPECT_EQ(built.result, 0) << "'" << fileName << "'";
        EXPECT_EQ(built.errorText, "The drawing has no FileName to name its drawing sheet");
        EXPECT_TRUE(nxstandin::inspect::drafting(work()).sheets.empty()) << "no sheet named \".\"";
        EXPECT_TRUE(objectsOf(work(), UF_line_type).empty());
    }
}

// The user places the same drawing again after the part was closed and opened: NX has no current
// drawing, and the sheet of the first placement takes the second.
TEST_F(build2dTest, aSecondPlacementOpensTheSheetOfTheFirst) {
    const tag_t part = newSavedPart("sheet.prt");
    const std::string lineFigure = figure("F", "LINE(POINT(0 0) POINT(1 0))");
    ASSERT_EQ(build(drawing("D", lineFigure)).result, 1);
    // The part must be saved before it is closed, or the first sheet and its line would be lost.
    // The status object belongs to the caller, hence the unique_ptr.
    std::unique_ptr<NXOpen::PartSaveStatus> saved(
        NXOpen::Session::GetSession()->Parts()->BaseWork()->Save(true, false));
    ASSERT_EQ(UF_PART_close(part, 1, 1), 0);
    NXOpen::PartLoadStatus* status = nullptr;
    (void)NXOpen::Session::GetSession()->Parts()->OpenActiveDisplay(file("sheet.prt"), 1, &status);
    delete status;
    // Guards the premise of the test: if a drawing were still current, the build would simply use
    // it and never look for the sheet by name.
    ASSERT_EQ(nxstandin::inspect::drafting(work()).currentSheet, NULL_TAG);

    const builtS again = build(drawing("D", lineFigure));
    ASSERT_EQ(again.result, 1) << again.errorText;
    const nxstandin::inspect::draftingInfoC drafting = nxstandin::inspect::drafting(work());
    ASSERT_EQ(drafting.sheets.size(), 1u);
    EXPECT_EQ(drafting.sheets[0].name, "plan.drw");
    EXPECT_EQ(drafting.currentSheet, drafting.sheets[0].tag);
    // One line came back with the saved part and the other is from the second placement.
    EXPECT_EQ(objectsOf(work(), UF_line_type).size(), 2u);
}

TEST_F(build2dTest, outcomesOfPickAndHooks) {
    (void)newSavedPart("sheet.prt");
    const std::string lineFigure = figure("F", "LINE(POINT(0 0) POINT(1 0))");
    // The failing hook serves as a detector: if AppAfterCreate ran after a cancel, the build would
    // answer 0 with "division by zero" instead of 1 with "cancelled".
    kivocat::testctl::failHook(u"Fail", {7, u"hookscript", u"division by zero"});
    for (const int response : {3, 4}) {
        const builtS cancelled =
            build(drawing("D", lineFigure,
                          setting("FileName", "plan.drw") + setting("AppAfterCreate", "Fail")),
                  {0, 0, 0}, response);
        EXPECT_EQ(cancelled.result, 1) << response << ": AppAfterCreate does not run";
        EXPECT_EQ(cancelled.errorText, "cancelled") << response;
        EXPECT_TRUE(objectsOf(work(), UF_line_type).empty()) << response;
    }

    kivocat::testctl::absent(u"iface.xchgservice"); // the hook cannot run: the build stops
    const builtS stopped = build(drawing(
        "D", lineFigure, setting("FileName", "plan.drw") + setting("AppBeforeCreate", "Return 1")));
    EXPECT_EQ(stopped.result, 0);
    EXPECT_EQ(stopped.errorText, "Stop in AppBeforeCreate") << "the stop is said";
    EXPECT_TRUE(objectsOf(work(), UF_line_type).empty());
    // The service has to be back before the last case, whose hook must run in order to fail with
    // its own message.
    kivocat::testctl::present(u"iface.xchgservice");

    kivocat::testctl::failHook(u"Fail", {7, u"hookscript", u"division by zero"});
    const builtS failed = build(drawing(
        "D", lineFigure, setting("FileName", "plan.drw") + setting("AppAfterCreate", "Fail")));
    EXPECT_EQ(failed.result, 0);
    EXPECT_EQ(failed.errorText, "division by zero");
}

TEST_F(build2dTest, figuresAndDrawingsAreGroupedUnderUniqueNames) {
    (void)newSavedPart("sheet.prt");
    const std::string lineFigure = "LINE(POINT(0 0) POINT(1 0))";
    ASSERT_EQ(
        build(drawing("Plan-1", figure("F 1", lineFigure) + figure("F 1", lineFigure))).result, 1);
    std::vector<std::string> names;
    for (const tag_t group : objectsOf(work(), UF_group_type)) {
        names.push_back(nameOf(group));
    }
    // Blanks and hyphens drop out of the names, "F 1" becoming "F1" and "Plan-1" becoming "Plan1",
    // and a name already taken gets "_1". The drawing's group comes last because it takes the
    // finished figure groups as members.
    EXPECT_EQ(names, (std::vector<std::string>{"F1", "F1_1", "Plan1"}));
    tag_t owner = NULL_TAG;
    ASSERT_EQ(UF_GROUP_ask_group_of_tag(objectsOf(work(), UF_group_type)[0], &owner), 0);
    EXPECT_EQ(nameOf(owner), "Plan1");

    ASSERT_EQ(build(drawing("Empty", "")).result, 1);
    EXPECT_EQ(objectsOf(work(), UF_group_type).size(), 3u) << "no figures, no group";
    ASSERT_EQ(build(figure("Alone", lineFigure) + "").result, 1);
    // Three groups were there before; a figure without a drawing around it adds just one.
    EXPECT_EQ(objectsOf(work(), UF_group_type).size(), 4u) << "a figure root: its group only";
}

} // namespace
