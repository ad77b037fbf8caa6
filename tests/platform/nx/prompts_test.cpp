// Scripted prompts: the screen position under the lock protocol, uc1600 / uc1603, message
// dialogs and message boxes.
#include "nxInteractiveFixture.h"

#include "NXOpen/NXMessageBox.h"
#include "NXOpen/UI.h"
#include "nxstandin/TestQueries.h"
#include "uf_legacy.h"
#include "uf_ui.h"
#include "uf_view.h"

#include <cstring>

namespace script = nxstandin::script;
namespace inspect = nxstandin::inspect;

// Each test first queues the user's answers through the script calls, then calls the real prompt
// functions, and then reads what was shown or recorded through the inspect calls. Answers are used
// up one by one in the order of the prompts, so a queue call and the prompt it belongs to must
// keep their order.
class prompts : public nxInteractiveTest {};

TEST_F(prompts, screenPositionUnderTheLockProtocol) {
    script::screenPosition(1, {10, 20, 30});
    // Access is locked before the prompt and unlocked after it, and the depth check at the end
    // shows that the pair balances.
    ASSERT_EQ(UF_UI_lock_ug_access(UF_UI_FROM_CUSTOM), UF_UI_LOCK_SET);
    double pos[3] = {};
    tag_t view = NULL_TAG;
    int response = 0;
    ASSERT_EQ(
        UF_UI_specify_screen_position("Pick a point", nullptr, nullptr, pos, &view, &response), 0);
    ASSERT_EQ(UF_UI_unlock_ug_access(UF_UI_FROM_CUSTOM), 0);
    EXPECT_EQ(response, 1);
    EXPECT_EQ(pos[2], 30.0);
    tag_t workView = NULL_TAG;
    ASSERT_EQ(UF_VIEW_ask_work_view(&workView), 0);
    // The prompt also reports the view of the pick, which here is the work view.
    EXPECT_EQ(view, workView);
    EXPECT_EQ(inspect::lockDepth(), 0);
}

TEST_F(prompts, cancelledScreenPositionLeavesThePresetPoint) {
    // Neither response picks a point, so both must leave the position and the view as the caller
    // preset them.
    for (int cancel : {2, 3}) {
        script::screenPosition(cancel, {1, 1, 1});
        // Presets that differ from the scripted point {1, 1, 1}, so a write to the output would
        // show.
        double pos[3] = {-5, -6, -7};
        tag_t view = 77;
        int response = 0;
        ASSERT_EQ(UF_UI_lock_ug_access(UF_UI_FROM_CUSTOM), UF_UI_LOCK_SET);
        ASSERT_EQ(UF_UI_specify_screen_position("Insertion point:", nullptr, nullptr, pos, &view,
                                                &response),
                  0);
        ASSERT_EQ(UF_UI_unlock_ug_access(UF_UI_FROM_CUSTOM), 0);
        EXPECT_EQ(response, cancel);
        EXPECT_EQ(pos[0], -5.0) << cancel;
        EXPECT_EQ(view, 77u) << cancel;
        EXPECT_EQ(inspect::cueLine(), "Insertion point:");
        EXPECT_EQ(inspect::lockDepth(), 0);
    }
    double pos[3] = {};
    tag_t view = NULL_TAG;
    int response = 0;
    // Both queued answers are used up by now. A prompt without an answer still returns 0 and
    // reports a cancel, and the script is marked as exhausted.
    ASSERT_EQ(UF_UI_specify_screen_position("p", nullptr, nullptr, pos, &view, &response), 0);
    EXPECT_EQ(response, UF_UI_CANCEL);
    EXPECT_TRUE(inspect::scriptExhausted());
}

TEST_F(prompts, aLockLeftBehindShowsInTheDepth) {
    // The refusal counts for one lock call only, so the second call below succeeds.
    script::lockRefusal();
    EXPECT_EQ(UF_UI_lock_ug_access(UF_UI_FROM_CUSTOM), UF_UI_LOCK_REFUSED);
    ASSERT_EQ(UF_UI_lock_ug_access(UF_UI_FROM_CUSTOM), UF_UI_LOCK_SET);
    EXPECT_EQ(UF_UI_lock_ug_access(UF_UI_FROM_CUSTOM), UF_UI_LOCK_REFUSED) << "already locked";
    EXPECT_EQ(inspect::lockDepth(), 1) << "the second lock is not counted, the first is held";
}

TEST_F(prompts, menuChoiceAndTextAnswers) {
    script::choice(2);
    script::text(5, "7");
    // Each item is a fixed row of 38 characters including the terminator, so longer labels would
    // overrun into the next row.
    char menu[2][38] = {};
    std::strcpy(menu[0], "first option");
    std::strcpy(menu[1], "second option");
    // The answer is not the item number: items count from 5, so item 2 answers 6. The second
    // argument proposes item 1 and is recorded without affecting the answer.
    EXPECT_EQ(uc1603("Pick one", 1, menu, 2), 6);
    ASSERT_EQ(inspect::choiceMenus().size(), 1u);
    EXPECT_EQ(inspect::choiceMenus()[0][1], "second option");
    EXPECT_EQ(inspect::choiceDefaults(), std::vector<int>{1}) << "the proposed item is recorded";

    char text[UF_UI_MAX_STRING_BUFSIZE] = "default";
    // The length goes in as that of the default, 7 for "default", and comes back as that of the
    // answer, 1 for "7".
    int length = 7;
    EXPECT_EQ(uc1600("Value?", text, &length), 5);
    EXPECT_STREQ(text, "7");
    EXPECT_EQ(length, 1);
    EXPECT_EQ(inspect::cueLine(), "Value?");

    // With response 3 the scripted text is dropped and the buffer keeps what it held, here the "7"
    // from the call before.
    script::text(3, "ignored");
    EXPECT_EQ(uc1600("Value?", text, &length), 3);
    EXPECT_STREQ(text, "7") << "the default stays when the user accepts it";

    script::choiceResponse(19);
    EXPECT_EQ(uc1603("Pick one", 1, menu, 2), 19) << "a response is answered as it is";
    EXPECT_FALSE(inspect::maskMismatch());

    // An item the menu does not have answers as a cancel and sets the mismatch flag. The answer is
    // used up all the same, so the next call finds the script empty.
    script::choice(3);
    EXPECT_EQ(uc1603("Pick one", 1, menu, 2), UF_UI_CANCEL) << "no third item";
    EXPECT_TRUE(inspect::maskMismatch());
    EXPECT_EQ(uc1603("Pick one", 1, menu, 2), UF_UI_CANCEL);
    EXPECT_TRUE(inspect::scriptExhausted());
}

TEST_F(prompts, messageDialogAnswersThePressedButtonsResponse) {
    // The script names the button by its position, while the dialog answers that button's own
    // response value. Button 2 carries response 1 and button 1 carries 2, so mixing up position
    // and value would give 2 here.
    script::messageDialog(2);
    const char* lines[] = {"Replace the part?"};
    // Zeroed so that the third button stays off, which the second half of the test needs.
    UF_UI_message_buttons_t buttons{};
    buttons.button1 = true;
    buttons.label1 = "Yes";
    buttons.response1 = 2;
    buttons.button2 = true;
    buttons.label2 = "No";
    buttons.response2 = 1;
    int response = -1;
    ASSERT_EQ(UF_UI_message_dialog("Question", UF_UI_MESSAGE_QUESTION, lines, 1, false, &buttons,
                                   &response),
              0);
    EXPECT_EQ(response, 1);
    ASSERT_EQ(inspect::messageDialogs().size(), 1u);
    EXPECT_EQ(inspect::messageDialogs()[0].labels, (std::vector<std::string>{"Yes", "No"}));

    script::messageDialog(3);
    // Reset so that the check below can tell an untouched output from the 1 of the first dialog.
    response = -1;
    EXPECT_EQ(UF_UI_message_dialog("Question", UF_UI_MESSAGE_QUESTION, lines, 1, false, &buttons,
                                   &response),
              NX_ERR_NO_SCRIPTED_ANSWER)
        << "button 3 is not shown";
    EXPECT_EQ(response, -1);
}

TEST_F(prompts, messageBoxesAreRecordedAndAnswerOkByDefault) {
    NXOpen::NXMessageBox* box = NXOpen::UI::GetUI()->NXMessageBox();
    // Nothing is scripted for this box, yet it answers 1 instead of failing, unlike a message
    // dialog whose scripted button is not shown.
    EXPECT_EQ(box->Show("Kivoworks", NXOpen::NXMessageBox::DialogTypeInformation, "done"), 1);
    script::messageBox(2);
    EXPECT_EQ(box->Show("Kivoworks", NXOpen::NXMessageBox::DialogTypeQuestion, "again?"), 2);
    // Scripted and unscripted boxes are both recorded, in the order they were shown.
    ASSERT_EQ(inspect::messageBoxes().size(), 2u);
    EXPECT_EQ(inspect::messageBoxes()[0].type, NXOpen::NXMessageBox::DialogTypeInformation);
    EXPECT_EQ(inspect::messageBoxes()[1].message, "again?");
}
