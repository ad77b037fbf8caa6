// Scripted answers of the NX stand-in: what a user would answer to NX's prompts, picks and
// dialogs, queued by a test (or the host program) before the plug-in asks. Each kind of prompt
// takes the answers of its own queue in order. A prompt whose queue is empty answers cancel
// and sets inspect::scriptExhausted(); a pick that none of the prompt's masks allows answers
// cancel and sets inspect::maskMismatch(). A hook runs "during" the dialog: after NX showed it
// and before the answer returns, so it may call NX again (re-entrant calls). Also the queries
// of what the interactive surface showed and recorded. Used only by tests and the host program.
#pragma once

#include "../uf_defs.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace nxstandin::script {

using hookT = std::function<void()>;
using pointT = std::array<double, 3>;

struct screenPositionC {
    int response = 0;
    pointT point{};
    hookT hook;
};

struct selectTaggedC {
    int response = 0;
    std::vector<tag_t> tags;
    std::function<std::vector<tag_t>()> resolver; // when set, gives the tags at the pick
    pointT cursor{};
    hookT hook;
};

struct selectWithDialogC {
    int response = 0;
    std::vector<tag_t> tags;
    hookT hook;
};

struct textC {
    int response = 0;
    std::string text;
};

// One step of a block-styler dialog session, played by BlockDialog::Show in order.
struct blockStylerStepC {
    enum class kindE { SetEnum, MoveManipulator, Apply, Respond };
    kindE kind = kindE::Respond;
    std::string block;
    int value = 0; // SetEnum: the member index
    pointT origin{};
    pointT xAxis{1, 0, 0};
    pointT yAxis{0, 1, 0};
    int response = 0; // Respond: what Show answers (the dialog closes)

    /* The user picks member index of the enumeration block (the update handler runs). */
    static blockStylerStepC setEnum(const std::string& block, int index);
    /* The user moves the orientation block (the update handler runs). */
    static blockStylerStepC moveManipulator(const std::string& block, const pointT& origin,
                                            const pointT& xAxis, const pointT& yAxis);
    /* The user presses Apply (the apply handler runs; the dialog stays open). */
    static blockStylerStepC apply();
    /* The dialog closes with response (3 OK, 2 cancel ...) without running a handler. */
    static blockStylerStepC respond(int response);
};

/* UF_UI_specify_screen_position answers response (1 with the point and the work view; any
   other response leaves the caller's position untouched). */
void screenPosition(int response, const pointT& point = {}, hookT hook = {});
/* Selection::SelectTaggedObject(s) answers response with the objects (the first for the
   single form) and the cursor point. */
void selectTagged(int response, std::vector<tag_t> tags, const pointT& cursor = {},
                  hookT hook = {});
/* The same with the objects given by resolver when the pick happens. */
void selectTagged(int response, std::function<std::vector<tag_t>()> resolver,
                  const pointT& cursor = {}, hookT hook = {});
/* UF_UI_select_with_single_dialog (the first object) and UF_UI_select_with_class_dialog answer
   response with the objects. */
void selectWithDialog(int response, std::vector<tag_t> tags, hookT hook = {});
/* uc1603 answers item (1-based) of its menu: the response 4 + item. An item beyond the menu
   answers cancel and sets inspect::maskMismatch(). */
void choice(int item);
/* uc1603 answers response as it is, whatever its menu holds (1 back, 2 cancel, 19 and the other
   responses that pick no item). */
void choiceResponse(int response);
/* uc1600 answers response; with 5 (text entered) the text becomes the answer. */
void text(int response, const std::string& text);
/* UF_UI_message_dialog answers the response of button 1, 2 or 3 (a button not shown answers
   as an exhausted queue does). */
void messageDialog(int button);
/* NXMessageBox::Show answers this (without an answer it answers 1, OK). */
void messageBox(int answer);
/* BlockDialog::Show plays these steps after the initialize and dialog-shown handlers. */
void blockStyler(std::vector<blockStylerStepC> steps);
/* The next lock request is refused (UF_UI_lock_ug_access answers 6). */
void lockRefusal();
/* The next part-save callback registration for reason is refused (NX_ERR_INVALID_ARGUMENT). */
void saveCallbackRefusal(int reason);
/* What the user selected in NX before the plug-in asked (the global selection list). */
void globalSelection(std::vector<tag_t> tags);

} // namespace nxstandin::script

namespace nxstandin::inspect {

/* A prompt found its queue empty (kept until the session is reset). */
bool scriptExhausted();
/* A scripted pick did not fit the prompt's masks or menu. */
bool maskMismatch();

// One selection prompt as NX showed it.
struct selectionInfoC {
    std::string
        call; // "SelectTaggedObject", "SelectTaggedObjects", "single dialog", "class dialog"
    std::string title;
    std::string message;
    int scope = 0;
    int action = 0; // Selection::SelectionAction (object interface)
    bool includeFeatures = false;
    bool keepHighlighted = false;
    std::vector<std::array<int, 3>> masks; // the masks in force when the answer came
    std::vector<int> maskActions;          // UF_UI_set_sel_mask actions, in call order
};

struct messageBoxInfoC {
    std::string title;
    int type = 0; // NXMessageBox::DialogType
    std::string message;
};

struct messageDialogInfoC {
    std::string title;
    int type = 0;
    std::vector<std::string> messages;
    std::vector<std::string> labels; // the buttons shown
    std::vector<int> responses;
};

struct playedMacroC {
    std::string path;
    std::string text; // the macro file's content ("" when it cannot be read)
};

struct resourceTabInfoC {
    int id = 0;
    std::string title;
    std::string icon;
    bool visible = false;
    int activations = 0;
};

std::vector<selectionInfoC> selections();
struct selectionMaskInfoC {
    std::vector<std::array<int, 3>> masks; // {type, subtype, detail}
    int scope = 0;
};
/* The mask and scope the last selection ended with (no masks and scope 0 before any). */
selectionMaskInfoC lastSelectionMask();
/* The highlighted objects, by tag. */
std::vector<tag_t> highlighted();
std::vector<messageBoxInfoC> messageBoxes();
std::vector<messageDialogInfoC> messageDialogs();
/* The menus uc1603 showed, items as NX read them (each within its 38 bytes). */
std::vector<std::vector<std::string>> choiceMenus();
/* The item each uc1603 menu proposed (its default_item), in the order of choiceMenus. */
std::vector<int> choiceDefaults();
/* The texts of exceptions block-styler handlers threw. */
std::vector<std::string> blockStylerErrors();
/* What the update and apply handlers answered, in order: "update <block> <answer>" and
   "apply <answer>" (a handler that threw answers nothing). */
std::vector<std::string> blockStylerAnswers();
/* The labels of the last block-styler dialog shown, as its handlers left them when it was
   shown: "dialog: <top label>", then "<block>: <label>" for each block in the file's order. */
std::vector<std::string> blockStylerLabels();
std::vector<playedMacroC> playedMacros();
std::vector<resourceTabInfoC> resourceTabs();
/* UF_UI_set_cursor_view's last setting (true until set). */
bool cursorView();
/* UF_VIEW_fit_view and View::Fit calls. */
int viewFits();

} // namespace nxstandin::inspect
