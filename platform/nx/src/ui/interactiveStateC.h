// What the user would do and see in NX's interactive surface, kept by the session: the scripted
// answers of dialogs and picks, selection masks, the highlight set and the global selection,
// message boxes, menus and buttons, context-menu callbacks, resource-bar tabs, change-state
// callbacks, played macros and the views of parts. Not part of undo; guarded by the session
// mutex.
#pragma once

#include "nxstandin/Script.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace NXOpen {
class WindowHandle;
}
namespace NXOpen::MenuBar {
class MenuButton;
class MenuButtonEvent;
class ContextMenu;
class ContextMenuProperties;
} // namespace NXOpen::MenuBar

namespace nxstandin {

struct maskTripleC {
    int type = 0;
    int subtype = 0;
    int detail = 0; // solid-body detail: 0 body, 1 any edge, 20 any face
};

// A selection dialog while its init procedure sets its masks.
struct selectionDialogC {
    std::vector<maskTripleC> masks; // starts as the dialog's default mask
    std::vector<int> actions;       // UF_UI_set_sel_mask actions in call order
};

struct menuButtonC {
    std::string name;
    std::string action;
    int toggle = 0;
    int sensitivity = 0; // stored as given; the stand-in gives the numbers no meaning
    std::unique_ptr<NXOpen::MenuBar::MenuButton> proxy;
};

struct contextMenuCallbackC {
    int id = 0;
    std::string name;
    std::string title;
    std::function<int(NXOpen::MenuBar::ContextMenu*, NXOpen::MenuBar::ContextMenuProperties*)>
        callback;
};

struct resourceTabC {
    int id = 0;
    std::string title;
    std::string icon;
    bool visible = false;
    int activations = 0;
    std::unique_ptr<NXOpen::WindowHandle> window; // made when first asked
    std::function<int(int)> activation;
};

// A view of a part: rows X, Y, Z of the view in absolute coordinates, its centre and scale.
struct viewC {
    tag_t tag = NULL_TAG;
    tag_t part = NULL_TAG;
    std::string name;
    std::array<double, 9> matrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::array<double, 3> origin{};
    double scale = 1.0;
    int fits = 0;
};

struct partViewsC {
    std::vector<viewC> views; // the standard views; views[work] is the work view
    size_t work = 0;
};

// A scripted uc1603 answer: an item of the menu (1-based), or a response given as it is.
struct choiceAnswerC {
    int value = 0;
    bool isResponse = false;
};

struct interactiveStateC {
    interactiveStateC();
    ~interactiveStateC();

    // ---- scripted answers ----
    std::deque<script::screenPositionC> screenPositions;
    std::deque<script::selectTaggedC> taggedSelections;
    std::deque<script::selectWithDialogC> dialogSelections;
    std::deque<choiceAnswerC> choices;
    std::deque<script::textC> texts;
    std::deque<int> messageDialogChoices;
    std::deque<int> messageBoxAnswers;
    std::deque<std::vector<script::blockStylerStepC>> blockStylerSessions;
    bool scriptExhausted = false;
    bool maskMismatch = false;

    // ---- selection ----
    std::vector<selectionDialogC*> openDialogs; // innermost last
    std::vector<inspect::selectionInfoC> selections;
    std::set<tag_t> highlighted;
    std::vector<tag_t> globalSelection;
    bool cursorView = true;

    // ---- messages ----
    std::vector<inspect::messageBoxInfoC> messageBoxes;
    std::vector<inspect::messageDialogInfoC> messageDialogs;
    std::vector<std::vector<std::string>> choiceMenus; // uc1603 menus as shown
    std::vector<int> choiceDefaults;                   // the item each menu proposed
    std::vector<std::string> blockStylerErrors;
    std::vector<std::string> blockStylerAnswers;
    std::vector<std::string> blockStylerLabels; // of the last dialog shown

    // ---- menus, context menus, resource bar ----
    std::map<std::string, std::function<int(NXOpen::MenuBar::MenuButtonEvent*)>> menuActions;
    std::vector<std::unique_ptr<menuButtonC>> buttons;
    std::vector<contextMenuCallbackC> contextMenuCallbacks;
    int nextContextMenuId = 1;
    std::vector<resourceTabC> tabs;

    // ---- callbacks, macros, exit ----
    std::map<std::string, int (*)(int)> changeStateFunctions;
    std::vector<inspect::playedMacroC> playedMacros;
    bool exitRequested = false;

    // ---- views ----
    std::map<tag_t, partViewsC> views; // by part
    std::map<tag_t, tag_t> viewParts;  // view tag -> part
    int viewFits = 0;

    /* The button of that name, nullptr when none is declared. */
    menuButtonC* button(const std::string& name);
    resourceTabC* tab(int id);
};

/* The default mask of the C selection dialogs: every selectable object (solid bodies, their
   faces and edges, curves, points, datums, components, sections). */
std::vector<maskTripleC> defaultSelectionMasks();
/* True when the object matches one of the masks (its type and subtype as answered by the
   session); a subtype of -1 matches any. */
bool matchesMask(const std::vector<maskTripleC>& masks, int type, int subtype);

} // namespace nxstandin
