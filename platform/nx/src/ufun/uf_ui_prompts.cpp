// C interface: the prompts a user answers (screen positions, texts, menu choices, message
// dialogs) and the change-state callbacks.
#include "uf_legacy.h"
#include "uf_ui.h"

#include "session/entryGuard.h"
#include "ui/partViews.h"
#include "ui/scriptedDialogs.h"

#include <array>
#include <cstring>

using namespace nxstandin;

namespace {

// Plays the prompts a user would answer from scripted answers queued in session.ui.interactive. A
// prompt checks its arguments, notes what it shows, takes the next answer of its kind and turns it
// into a response code and outputs. A missing answer means cancel, except in the message dialog,
// which returns an error code. A menu or button number that was not on offer also sets
// maskMismatch. The change-state callbacks are kept by name and are not called here.
const int kScreenPositionPicked = 1;
const int kTextEntered = 5;
const int kFirstMenuItemResponse = 5; // item 1; item n answers 4 + n
const int kMaxMenuItems = 14;

// The menu item text of a uc1603 menu (each item ends within its 38 bytes).
std::string menuItem(const char menu[][38], int index) {
    const char* item = menu[index];
    // strnlen stops at the buffer size, so an item that fills its row without a closing zero does
    // not run on into the next row.
    return std::string(item, strnlen(item, UF_UI_MENU_ITEM_BUFSIZE));
}

// The three buttons of a message dialog as rows.
struct buttonRowC {
    bool shown;
    const char* label;
    int response;
};

// Row i holds button i + 1 whether it is shown or not, so a pressed number from 1 to 3 finds its
// row by subtracting 1. Hidden buttons must stay in the array for this to hold.
std::array<buttonRowC, 3> buttonRows(const UF_UI_message_buttons_t& buttons) {
    return {{{buttons.button1, buttons.label1, buttons.response1},
             {buttons.button2, buttons.label2, buttons.response2},
             {buttons.button3, buttons.label3, buttons.response3}}};
}

} // namespace

extern "C" {

int UF_UI_specify_screen_position(const char* prompt, UF_UI_motion_fn_t motion_cb,
                                  void* motion_cb_data, double screen_pos[3], tag_t* view,
                                  int* response) {
    (void)motion_cb; // no cursor moves in the stand-in
    (void)motion_cb_data;
    return ufCall("UF_UI_specify_screen_position", [&](sessionC& session) {
        session.ui.cueLine = required(prompt, "prompt");
        required(screen_pos, "screen_pos");
        required(view, "view");
        required(response, "response");
        std::optional<script::screenPositionC> answer =
            takeAnswer(session, session.ui.interactive.screenPositions);
        // Without an answer the call still returns 0 and reports the cancel through response,
        // leaving position and view untouched.
        if (!answer) {
            *response = UF_UI_CANCEL;
            return 0;
        }
        // Runs before the outputs are written, so a change the hook makes to the session is in
        // place when the work view is looked up.
        runHook(answer->hook);
        *response = answer->response;
        if (answer->response == kScreenPositionPicked) {
            std::copy(answer->point.begin(), answer->point.end(), screen_pos);
            *view = displayWorkView(session);
        }
        return 0;
    });
}

// Returns the response itself. A scripted response other than kTextEntered is passed through with
// text and length unchanged.
int uc1600(const char* prompt, char* text, int* length) {
    return ufValue<int>("uc1600", UF_UI_CANCEL, [&](sessionC& session) {
        session.ui.cueLine = required(prompt, "prompt");
        required(text, "text");
        required(length, "length");
        std::optional<script::textC> answer = takeAnswer(session, session.ui.interactive.texts);
        if (!answer) {
            return UF_UI_CANCEL;
        }
        if (answer->response == kTextEntered) {
            // The length is then measured on the filled buffer, so it matches what the caller
            // received rather than the scripted text.
            copyToBuffer(answer->text, text, UF_UI_MAX_STRING_BUFSIZE);
            *length = static_cast<int>(strlen(text));
        }
        return answer->response;
    });
}

int uc1603(const char* prompt, int default_item, const char menu[][38], int count) {
    return ufValue<int>("uc1603", UF_UI_CANCEL, [&](sessionC& session) {
        session.ui.cueLine = required(prompt, "prompt");
        // Checked before the menu is read, because the array carries no length of its own and the
        // loop below trusts count.
        if (count < 1 || count > kMaxMenuItems) {
            fail(NX_ERR_INVALID_ARGUMENT, "menu count " + std::to_string(count));
        }
        required(menu, "menu");
        std::vector<std::string> items;
        for (int i = 0; i < count; ++i) {
            items.push_back(menuItem(menu, i));
        }
        // Menu and default are recorded before an answer is taken, so they are kept even when the
        // call ends in a cancel.
        session.ui.interactive.choiceMenus.push_back(std::move(items));
        session.ui.interactive.choiceDefaults.push_back(default_item);
        std::optional<choiceAnswerC> answer = takeAnswer(session, session.ui.interactive.choices);
        if (!answer) {
            return UF_UI_CANCEL;
        }
        // An answer marked as a response is returned raw, without a range check. Otherwise the
        // value is an item number and has to lie between 1 and count.
        if (answer->isResponse) {
            return answer->value;
        }
        if (answer->value < 1 || answer->value > count) {
            session.ui.interactive.maskMismatch = true;
            return UF_UI_CANCEL;
        }
        // With 14 items the codes run from 5 to 18.
        return kFirstMenuItemResponse - 1 + answer->value;
    });
}

int UF_UI_message_dialog(const char* title, int type, const char* const* messages,
                         int message_count, logical translate,
                         const UF_UI_message_buttons_t* buttons, int* response) {
    (void)translate;
    return ufCall("UF_UI_message_dialog", [&](sessionC& session) {
        required(response, "response");
        std::vector<const char*> lines = arrayArgument(messages, message_count, "messages");
        inspect::messageDialogInfoC shown;
        shown.title = required(title, "title");
        shown.type = type;
        for (const char* line : lines) {
            shown.messages.push_back(required(line, "message"));
        }
        const std::array<buttonRowC, 3> rows = buttonRows(*required(buttons, "buttons"));
        // Hidden buttons are left out of the record, so with button 2 hidden the second recorded
        // label belongs to button 3. A null label is recorded as empty.
        for (const buttonRowC& row : rows) {
            if (row.shown) {
                shown.labels.push_back(row.label ? row.label : "");
                shown.responses.push_back(row.response);
            }
        }
        session.ui.interactive.messageDialogs.push_back(shown);
        std::optional<int> pressed =
            takeAnswer(session, session.ui.interactive.messageDialogChoices);
        if (!pressed) {
            return NX_ERR_NO_SCRIPTED_ANSWER;
        }
        // The scripted choice is a button number, not a response value. The range tests must come
        // first, because the lookup subtracts 1 and a choice of 0 would index far outside the
        // array.
        if (*pressed < 1 || *pressed > 3 || !rows[static_cast<size_t>(*pressed - 1)].shown) {
            session.ui.interactive.maskMismatch = true;
            return NX_ERR_NO_SCRIPTED_ANSWER;
        }
        *response = rows[static_cast<size_t>(*pressed - 1)].response;
        return 0;
    });
}

// Registering under a name already in use replaces the earlier function. A null function removes
// the entry, and removing an unknown name changes nothing.
int UF_UI_register_change_state_fn(UF_UI_change_state_fn_t fn, const char* name) {
    return ufCall("UF_UI_register_change_state_fn", [&](sessionC& session) {
        std::string key = required(name, "name");
        if (fn) {
            session.ui.interactive.changeStateFunctions[key] = fn;
        } else {
            session.ui.interactive.changeStateFunctions.erase(key);
        }
        return 0;
    });
}

} // extern "C"
