// The feature library's insertion against the NX stand-in: the results of startFeatLib (nothing
// attempted, failed, inserted) with the variant's values applied and the open ones prompted;
// the slot's section chosen from curves and the masks of each dialog; the clean-up after a
// cancelled selection, a declined prompt or a refused lock; the insertion under a lock its caller
// holds; the names of the graphics file and the bound on expression values.
#include "featLibFixture.h"

#include "udfDefinitionParts.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "nxstandin/Script.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_assem.h"
#include "uf_part.h"
#include "uf_ui.h"

#include <array>

namespace featLibTest {
namespace {

namespace script = nxstandin::script;
namespace inspect = nxstandin::inspect;

// Adds two definition parts to the pool, a pocket and a slot, and the means to script their
// dialogs. Answers are queued before insert() is called, in the order the insertion will ask for
// them, and expectBalanced compares lock depth and allocations with the values taken at the end of
// SetUp.
class featLibInsertion : public featLibTestC {
protected:
    void SetUp() override {
        featLibTestC::SetUp();
        m_pocket = udfParts::writePocketDefinition(pool());
        m_slot = udfParts::writeSlotDefinition(pool());
        // Writing the definitions must leave the block's part as the work part, since the
        // insertion cuts into whatever part is the work part.
        ASSERT_EQ(UF_ASSEM_ask_work_part(), workPart());
        // Taken after the definitions are written, so that nothing their creation allocates is
        // charged to the insertion under test.
        m_locksBefore = inspect::lockDepth();
        m_allocationsBefore = inspect::liveAllocations();
    }

    /* The pocket's answers: the top face, then LENGTH "25" and depth "7". */
    void scriptPocketAnswers() {
        script::selectWithDialog(UF_UI_OBJECT_SELECTED, {workTopFace()});
        script::text(5, "25");
        script::text(5, "7");
    }

    /* The slot's answers: "Curves", the four lines of a 10 x 20 rectangle on the top face
       centred at (50, 25), then the face (unless the face pick is cancelled). */
    void scriptSlotAnswers(bool cancelFace) {
        script::choice(1);
        const std::array<tag_t, 4> lines = udfParts::rectangleLines(45, 15, 55, 35, 20);
        script::selectWithDialog(UF_UI_OK, {lines.begin(), lines.end()});
        script::selectWithDialog(cancelFace ? UF_UI_CANCEL : UF_UI_OBJECT_SELECTED,
                                 {workTopFace()});
    }

    /* The lock depth and the NX-allocated blocks are as before the insertion. */
    void expectBalanced(const char* label) {
        EXPECT_EQ(inspect::lockDepth(), m_locksBefore) << label;
        EXPECT_EQ(inspect::liveAllocations(), m_allocationsBefore) << label;
    }

    // One variable for each way of matching: width carries a value, LENGTH is empty and written in
    // another case than the definition's length, and unrelated fits no expression. The
    // definition's third expression, depth, is left out on purpose, so length and depth are
    // prompted.
    const std::vector<variableS> kPocketVariables = {
        {"width", "12"}, {"LENGTH", ""}, {"unrelated", "1"}};

    std::string m_pocket;
    std::string m_slot;
    int m_locksBefore = 0;
    size_t m_allocationsBefore = 0;
};

// Reads the document without starting the insertion: pool folder and CADIDENT together must give
// the path of the pocket definition, and all three variables must arrive, including the empty and
// the unrelated one.
TEST_F(featLibInsertion, theCheckoutNamesTheDefinitionInThePool) {
    featLib library(mzComPathC(vormlibTest::text(writeCheckout("pocket.prt", kPocketVariables))));
    EXPECT_EQ(library.getPartFile().toUtf8(), m_pocket);
    EXPECT_EQ(library.getCurVarSet().count(), 3);
    EXPECT_EQ(library.getCurVarSet().getVar(vormlibTest::text("Width")).getValue().toUtf8(), "12")
        << "the clone keeps the variables, found ignoring case";
}

// The full successful run. It checks the values handed to NX, the cut they lead to, and everything
// the insertion has to put back: the definition part closed, the work part restored, locks and
// allocations balanced.
TEST_F(featLibInsertion, thePocketTakesTheVariantsValuesAndTheAnswers) {
    scriptPocketAnswers();
    EXPECT_EQ(insert("pocket.prt", kPocketVariables), 1);
    EXPECT_EQ(instanceExpressions(), (std::vector<std::string>{"width=12", "length=25", "depth=7"}))
        << "VARVALUE applied; the empty LENGTH and the missing depth asked";
    // 12 x 25 x 7 is 2100, so the volume also proves that the three values reached the right
    // expressions.
    EXPECT_NEAR(volume(), 100000.0 - 2100.0, 1e-6);
    EXPECT_FALSE(isLoaded(m_pocket)) << "the definition part is closed";
    EXPECT_EQ(UF_ASSEM_ask_work_part(), workPart());
    ASSERT_EQ(inspect::undoMarks().size(), 1u) << "the mark of the insertion stays";
    EXPECT_EQ(inspect::undoMarks()[0].name, "UDF einf\xc3\xbcgen");
    EXPECT_FALSE(inspect::scriptExhausted());
    expectBalanced("inserted");
}

// Response 3 accepts what the prompt proposes. The proposal for depth is the definition's own
// value, 5, so the instance gets depth=5 although neither the document nor the script names it.
TEST_F(featLibInsertion, anAcceptedDefaultKeepsTheDefinitionsValue) {
    script::selectWithDialog(UF_UI_OBJECT_SELECTED, {workTopFace()});
    script::text(5, "25");
    script::text(3, ""); // the default accepted
    EXPECT_EQ(insert("pocket.prt", kPocketVariables), 1);
    EXPECT_EQ(instanceExpressions(),
              (std::vector<std::string>{"width=12", "length=25", "depth=5"}));
}

TEST_F(featLibInsertion, aRefusedLockBeforeTheCreationCreatesNothing) {
    // All the answers are queued because the refusal comes only after the pick and both prompts
    // have succeeded.
    scriptPocketAnswers();
    // The face pick and the two prompts lock first; the creation's lock is the fourth.
    nxstandin::testctl::failNext("UF_UI_lock_ug_access", UF_UI_LOCK_REFUSED, 1, 3);
    EXPECT_EQ(insert("pocket.prt", kPocketVariables), 0);
    EXPECT_EQ(inspect::statusLine(), "NX kann nicht gesperrt werden");
    EXPECT_TRUE(inspect::udfInstances(workPart()).empty());
    EXPECT_NEAR(volume(), 100000.0, 1e-6);
    // The insertion sets an undo mark when it begins; with nothing created that mark must be gone
    // again, so the user finds no empty step to undo.
    EXPECT_TRUE(inspect::undoMarks().empty());
    EXPECT_FALSE(isLoaded(m_pocket));
    expectBalanced("lock refused");
}

// The insertion has to tell a lock already held from a refused one, and must release only a lock
// it took itself.
TEST_F(featLibInsertion, underTheCallersLockTheInsertionWorksAndLeavesTheLockAsItWas) {
    // A command that holds NX's lock for its whole run calls the insertion: the face pick, the
    // two prompts and the creation run under that lock, and every way out leaves it held.
    struct caseS {
        const char* label;
        int pickResponse;
        int32_t answer;
        size_t instancesAdded;
    };
    // The cancelled row comes second on purpose: the pocket from the first row is still in the
    // part, and the cancellation must not take it away.
    const caseS cases[] = {
        {"inserted", UF_UI_OBJECT_SELECTED, 1, 1},
        {"pick cancelled", UF_UI_CANCEL, 0, 0},
    };
    for (const caseS& c : cases) {
        script::selectWithDialog(c.pickResponse, {workTopFace()});
        // A cancelled pick ends the insertion before the prompts, so texts queued for that row
        // would stay unused.
        if (c.answer == 1) {
            script::text(5, "25");
            script::text(5, "7");
        }
        ASSERT_EQ(UF_UI_lock_ug_access(UF_UI_FROM_CUSTOM), UF_UI_LOCK_SET) << c.label;
        const int depth = inspect::lockDepth();
        const int unlocks = inspect::unlockCount();
        // The instances are counted as a difference because the part keeps the pocket of the first
        // row while the second one runs.
        const size_t instances = inspect::udfInstances(workPart()).size();
        EXPECT_EQ(insert("pocket.prt", kPocketVariables), c.answer) << c.label;
        EXPECT_EQ(inspect::udfInstances(workPart()).size() - instances, c.instancesAdded)
            << c.label;
        // A held lock mistaken for a refusal would leave this message in the status line.
        EXPECT_NE(inspect::statusLine(), "NX kann nicht gesperrt werden") << c.label;
        EXPECT_EQ(UF_UI_ask_lock_status(), UF_UI_LOCK) << c.label << ": the caller's lock stays";
        EXPECT_EQ(inspect::lockDepth(), depth) << c.label;
        // The depth alone would also match after an unlock followed by a new lock; the unchanged
        // count of unlocks rules out even such a short gap.
        EXPECT_EQ(inspect::unlockCount(), unlocks) << c.label << ": nothing unlocked";
        EXPECT_TRUE(inspect::cursorView()) << c.label;
        EXPECT_FALSE(isLoaded(m_pocket)) << c.label;
        EXPECT_EQ(UF_ASSEM_ask_work_part(), workPart()) << c.label;
        (void)UF_UI_unlock_ug_access(UF_UI_FROM_CUSTOM);
    }
    EXPECT_NEAR(volume(), 100000.0 - 2100.0, 1e-6) << "one pocket, from the first insertion";
    EXPECT_EQ(instanceExpressions(),
              (std::vector<std::string>{"width=12", "length=25", "depth=7"}));
    EXPECT_FALSE(inspect::scriptExhausted());
    expectBalanced("under the caller's lock");
}

// Both situations answer 2, nothing attempted, as opposed to 0 for an insertion that was begun and
// then failed or was cancelled.
TEST_F(featLibInsertion, nothingIsAttemptedWithoutWorkPartOrDefinitionFeature) {
    // A part without "UDF_DEF": the work part comes back, the part is closed, no mark stays.
    NXOpen::BasePart* plain = NXOpen::Session::GetSession()->Parts()->NewBase(
        file("plain.prt"), NXOpen::BasePart::UnitsMillimeters);
    // Save returns a status object that the caller owns, so it is deleted at once.
    delete plain->Save(false, true);
    // Puts the block's part back on display after the new part was made, so that it is the work
    // part the insertion starts from and has to restore.
    ASSERT_EQ(UF_PART_set_display_part(workPart()), 0);
    EXPECT_EQ(insert("plain.prt", {}), 2);
    EXPECT_EQ(UF_ASSEM_ask_work_part(), workPart());
    EXPECT_FALSE(isLoaded(file("plain.prt")));
    EXPECT_TRUE(inspect::undoMarks().empty());
    expectBalanced("no UDF_DEF");

    // This comes last because the block's part is closed for it. The definition is the intact
    // pocket, so the answer 2 below can only come from the missing work part.
    ASSERT_EQ(UF_PART_close(workPart(), 0, 1), 0);
    ASSERT_EQ(UF_ASSEM_ask_work_part(), NULL_TAG);
    EXPECT_EQ(insert("pocket.prt", kPocketVariables), 2) << "no work part";
    EXPECT_TRUE(inspect::undoMarks().empty());
}

// A definition NX cannot open, by an exception or by answering no part, is told by the warning
// naming the file and why, and answers that nothing was attempted (2), not a cancellation.
TEST_F(featLibInsertion, aDefinitionThatDoesNotOpenFailsWithTheWarning) {
    struct caseS {
        const char* m_label;
        std::string m_cadIdent;
        std::string m_warning;
        bool m_noPart;
    };
    // The first text stops after the colon because the reason that follows comes from NX's
    // exception and is not pinned down. The second names a file that exists, so there the reason
    // is the fixed text for an open that gave no part.
    const caseS cases[] = {
        {"missing", "missing.prt",
         "Unable to open part file '" + file("missing.prt") + "': ", false},
        {"no part", "pocket.prt", "Unable to open part file '" + m_pocket + "': NX opened no part",
         true},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_label);
        // The setting affects the next open only, so it is made directly before the insertion of
        // its own row.
        if (c.m_noPart) {
            nxstandin::testctl::openNoPartNext();
        }
        EXPECT_EQ(insert(c.m_cadIdent, kPocketVariables), 2);
        EXPECT_TRUE(logged(c.m_warning));
        EXPECT_TRUE(inspect::undoMarks().empty());
        EXPECT_EQ(UF_ASSEM_ask_work_part(), workPart());
        expectBalanced(c.m_label);
    }
}

// Checks the cut and also what the user was shown: the curves dialog first, then the face dialog,
// each with its scope and masks.
TEST_F(featLibInsertion, theSlotIsCutAlongTheCurvesPicked) {
    scriptSlotAnswers(false);
    EXPECT_EQ(insert("slot.prt", {{"depth", "4"}}), 1);
    // The rectangle is 10 x 20 and the depth 4, so 800 is taken away and 99200 remains.
    EXPECT_NEAR(volume(), 100000.0 - 10 * 20 * 4, 1e-6);
    std::vector<inspect::selectionInfoC> shown = inspect::selections();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "Select curves");
    EXPECT_EQ(shown[0].scope, UF_UI_SEL_SCOPE_ANY_IN_ASSEMBLY);
    EXPECT_EQ(shown[0].masks, (std::vector<std::array<int, 3>>{
                                  {3, 0, 0}, {5, 0, 0}, {6, -1, 0}, {9, 0, 0}, {2, 0, 0}}));
    EXPECT_EQ(shown[1].title, "Select an object");
    EXPECT_EQ(shown[1].scope, UF_UI_SEL_SCOPE_WORK_PART);
    EXPECT_EQ(shown[1].maskActions, std::vector<int>{UF_UI_SEL_MASK_ENABLE_SPECIFIC});
    // The comparison below starts two entries before the end, which is valid only if there are at
    // least two.
    ASSERT_GE(shown[1].masks.size(), 2u);
    // Only the last two masks are fixed here; those before them may change without breaking the
    // test.
    EXPECT_EQ((std::vector<std::array<int, 3>>(shown[1].masks.end() - 2, shown[1].masks.end())),
              (std::vector<std::array<int, 3>>{{70, 0, 20}, {70, 0, 1}}));
    EXPECT_EQ(inspect::choiceMenus().back(), (std::vector<std::string>{"Curves", "Edges"}));
    EXPECT_TRUE(inspect::highlighted().empty());
    expectBalanced("slot");
}

// The curves are accepted and their section is made before the face pick is cancelled. The
// roll-back therefore has real work to do, which a cancellation in the first dialog would not
// show.
TEST_F(featLibInsertion, aCancelledSelectionUndoesTheEarlierSections) {
    scriptSlotAnswers(true);
    const int sectionsBefore = countInWorkPart(UF_section_type);
    EXPECT_EQ(insert("slot.prt", {{"depth", "4"}}), 0);
    // A cancelled selection is reported in the status line, unlike a declined prompt, which stays
    // silent.
    EXPECT_EQ(inspect::statusLine(), "Auswahl wurde abgebrochen");
    EXPECT_EQ(countInWorkPart(UF_section_type), sectionsBefore) << "the section made is gone";
    EXPECT_NEAR(volume(), 100000.0, 1e-6);
    EXPECT_FALSE(isLoaded(m_slot));
    EXPECT_TRUE(inspect::undoMarks().empty());
    expectBalanced("cancelled");
}

TEST_F(featLibInsertion, aDeclinedPromptCleansUpWithoutAMessage) {
    script::selectWithDialog(UF_UI_OBJECT_SELECTED, {workTopFace()});
    // LENGTH is the first prompt, so declining it ends the questions and no answer for depth is
    // queued.
    script::text(2, ""); // LENGTH declined
    // A known text is put into the status line first; finding it unchanged afterwards proves that
    // no message was written.
    ASSERT_EQ(UF_UI_set_status("before"), 0);
    EXPECT_EQ(insert("pocket.prt", kPocketVariables), 0);
    EXPECT_EQ(inspect::statusLine(), "before");
    EXPECT_TRUE(inspect::udfInstances(workPart()).empty());
    EXPECT_FALSE(isLoaded(m_pocket));
    EXPECT_TRUE(inspect::undoMarks().empty());
    expectBalanced("declined");
}

// All three expressions have values, so the face is the only thing asked.
TEST_F(featLibInsertion, aValueLongerThanARowEndsTheInsertion) {
    script::selectWithDialog(UF_UI_OBJECT_SELECTED, {workTopFace()});
    // A row has room for 3072 characters including the terminating zero. 3071 is thus the longest
    // value that fits, and this one is a single character too long.
    const std::string tooLong(3072, '1');
    EXPECT_EQ(insert("pocket.prt", {{"width", tooLong}, {"length", "25"}, {"depth", "7"}}), 0);
    EXPECT_TRUE(logged("Expression value too long: 'width' (3072 characters, at most 3071)"));
    EXPECT_TRUE(inspect::udfInstances(workPart()).empty());
    EXPECT_FALSE(isLoaded(m_pocket));
    expectBalanced("too long");
}

// Each NX call of an insertion is traced under the text the plug-in's logs have always used,
// NX's constants as numbers; a failure report names the constant as written.
TEST_F(featLibInsertion, eachNxCallIsTracedUnderItsOwnText) {
    // The texts are compared as written, spacing and casts included, so rewording a traced call in
    // the library breaks this test even if the call itself stays the same. The order of the calls
    // is not checked, only that each text occurs.
    const char* const traced[] = {
        "UF_UNDO_set_mark( UF_UNDO_visible, ( char* )Str2NXStr( label ).GetUTF8Text(), &mark_id )",
        "UF_ASSEM_set_work_part_quietly( partTag, &prevWorkPartTag)",
        "UF_OBJ_cycle_objs_in_part( part, 205, &feat )",
        "UF_MODL_ask_feat_type( feat, &this_type )",
        "UF_MODL_ask_udf_definition( feature, &parents.getArray(), &parentPrompts.getArray(), "
        "&numParents, &(expressions.getArray()), &expressionPrompt.getArray(), &numExpression )",
        "UF_ASSEM_set_work_part_quietly( prevWorkPartTag, &partTag )",
        "UF_OBJ_ask_type_and_subtype( parents.getArray()[i], &type, &subtype )",
        "UF_MODL_ask_exp_tag_string( expressions.getArray()[i], &string.getArray() )",
        "UF_MODL_dissect_exp_string( string.getArray(), &lhs.getArray(), &rhs.getArray(), &exp )",
        "UF_MODL_register_rpo_routine( UF_MODL_udf_rpo_menu )",
        "UF_MODL_create_instantiated_udf( feature, udf_cgm, parents.getArray(), "
        "newParents.getArray(), numParents, expressions.getArray(), expRhs.getArray(), "
        "numExpression, &newUdfFeature )",
        "UF_MODL_unregister_rpo_routine()",
        "UF_PART_close( partTag, 0, 1 )",
    };
    // The dialogs and the section of the slot: its curves, its face.
    const char* const tracedBySlot[] = {
        "UF_UI_select_with_class_dialog( \"Select curves\", ( char* )Str2NXStr( prompt "
        ").GetUTF8Text(), UF_UI_SEL_SCOPE_ANY_IN_ASSEMBLY, maskForCurves, NULL, &resp, &cnt, "
        "curves )",
        "UF_DISP_set_highlight( ( *curves )[ii], 0 )",
        "UF_MODL_create_section( curves[0], 1, &sec_rule, NULL_TAG, NULL, NULL, FALSE, &section )",
        "UF_MODL_free_section_data( &sec_rule )",
        "UF_UI_set_cursor_view( 0 )",
        "UF_UI_select_with_single_dialog( \"Select an object\", ( char* )Str2NXStr( prompt "
        ").GetUTF8Text(), UF_UI_SEL_SCOPE_WORK_PART, maskAddFacesAndEdges, NULL, &resp, &object, "
        "cp, &view )",
        "UF_UI_set_cursor_view( 1 )",
        "UF_DISP_set_highlight( object, 0 )",
    };
    scriptPocketAnswers();
    ASSERT_EQ(insert("pocket.prt", kPocketVariables), 1);
    for (const char* text : traced) {
        EXPECT_TRUE(logged(std::string("Enter Call ") + text)) << text;
    }
    // The slot goes into the same part after the pocket. It brings in the calls the pocket never
    // makes, those of the curve selection and of the section.
    scriptSlotAnswers(false);
    ASSERT_EQ(insert("slot.prt", {{"depth", "4"}}), 1);
    for (const char* text : tracedBySlot) {
        EXPECT_TRUE(logged(std::string("Enter Call ") + text)) << text;
    }

    // The search for the definition feature is made to fail, which ends the insertion before any
    // dialog, so no answers are scripted and the result is 2.
    nxstandin::testctl::failNext("UF_OBJ_cycle_objs_in_part", 1);
    EXPECT_EQ(insert("pocket.prt", kPocketVariables), 2);
    // The trace list above has the same call with 205 in place of UF_feature_type, so this text
    // can only come from the failure report.
    EXPECT_TRUE(logged("UF_OBJ_cycle_objs_in_part( part, UF_feature_type, &feat )"));
}

// cgmPathOf is static and works on the path alone, so this test needs no fixture and no NX
// session.
TEST(featLibNames, theGraphicsFileReplacesAFinalPrt) {
    struct caseS {
        const char* part;
        const char* cgm;
    };
    // A .prt at the very end is replaced, whatever its case. Anywhere else it stays: x.prtlib is a
    // folder name, and a.prt.bak does not end in .prt, so it gets .cgm appended just like a name
    // without an ending.
    const caseS cases[] = {
        {"/p/a.prt", "/p/a.cgm"},
        {"/p/x.prtlib/a.prt", "/p/x.prtlib/a.cgm"},
        {"/p/A.PRT", "/p/A.cgm"},
        {"/p/a", "/p/a.cgm"},
        {"/p/a.prt.bak", "/p/a.prt.bak.cgm"},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(featLib::cgmPathOf(vormlibTest::text(c.part)).toUtf8(), c.cgm) << c.part;
    }
}

} // namespace
} // namespace featLibTest
