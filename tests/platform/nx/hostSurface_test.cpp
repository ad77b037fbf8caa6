// The host surface: menu actions fired by buttons, toggle states in both interfaces, context
// menus, resource-bar tabs, block-styler dialogs, the macro player and change-state callbacks.
#include "nxInteractiveFixture.h"

#include "NXOpen/BlockStyler/BlockDialog.h"
#include "NXOpen/BlockStyler/Enumeration.h"
#include "NXOpen/BlockStyler/OrientationBlock.h"
#include "NXOpen/MenuBar/ContextMenu.h"
#include "NXOpen/MenuBar/MenuBarManager.h"
#include "NXOpen/MenuBar/MenuButton.h"
#include "NXOpen/ResourceBarManager.h"
#include "NXOpen/UI.h"
#include "NXOpen/WindowHandle.h"
#include "nxstandin/HostHooks.h"
#include "os/osWindow.h"
#include "uf_mb.h"
#include "uf_ui.h"

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace NXOpen;
namespace script = nxstandin::script;
namespace inspect = nxstandin::inspect;
namespace host = nxstandin::host;

class hostSurface : public nxInteractiveTest {
protected:
    MenuBar::MenuBarManager* menus() { return UI::GetUI()->MenuBarManager(); }
};

// A button is tied to its action by the action's name, here "callback_3". Pressing it runs the
// registered callback, passes the button in the event and returns the callback's result. The rest
// covers sensitivity and the two ways a press can fail.
TEST_F(hostSurface, pressingADeclaredButtonRunsItsActionWithTheButton) {
    std::string pressed;
    menus()->AddMenuAction("callback_3", [&](MenuBar::MenuButtonEvent* event) {
        pressed = event->ActiveButton()->ButtonName().str();
        return 0;
    });
    nxstandin::testctl::declareMenuButton("QTR_BTN3", "callback_3");
    EXPECT_EQ(host::pressButton("QTR_BTN3"), 0);
    EXPECT_EQ(pressed, "QTR_BTN3");

    MenuBar::MenuButton* button = menus()->GetButtonFromName("QTR_BTN3");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->ButtonSensitivity(), 0);
    button->SetButtonSensitivity(1);
    // The button is looked up again to show that the setting is kept with the button and not only
    // behind the pointer used to change it.
    EXPECT_EQ(menus()->GetButtonFromName("QTR_BTN3")->ButtonSensitivity(), 1);
    // Looking up an unknown name gives null, while pressing it is an error.
    EXPECT_EQ(menus()->GetButtonFromName("QTR_BTN4"), nullptr);
    EXPECT_EQ(codeOf([] { host::pressButton("QTR_BTN4"); }), NX_ERR_UNKNOWN_BUTTON);
    // This button is declared, but no action is registered under "callback_5", so the press fails
    // with a different code from that of an unknown button.
    nxstandin::testctl::declareMenuButton("QTR_BTN5", "callback_5");
    EXPECT_EQ(codeOf([] { host::pressButton("QTR_BTN5"); }), NX_ERR_UNKNOWN_MENU_ACTION);
}

// Reads the same toggle through the UF calls and through MenuBarManager, once in each module. The
// state is 1 in modeling and 0 in assemblies, and both interfaces must agree.
TEST_F(hostSurface, assembliesToggleAgreesInBothInterfaces) {
    for (int module : {UF_APP_MODELING, UF_APP_ASSEMBLIES}) {
        nxstandin::testctl::setApplicationModule(module);
        int id = 0;
        // Starts at -1, which is neither toggle state, so an output that was never written can't
        // pass.
        int state = -1;
        ASSERT_EQ(UF_MB_ask_button_id("UG_APP_ASSEMBLIES", &id), 0);
        ASSERT_EQ(UF_MB_ask_toggle_state(id, &state), 0);
        EXPECT_EQ(state, module == UF_APP_ASSEMBLIES ? 0 : 1);
        EXPECT_EQ(menus()->GetButtonFromName("UG_APP_ASSEMBLIES")->ToggleStatus(), state);
    }
    int id = 0;
    EXPECT_EQ(UF_MB_ask_button_id("NO_SUCH_BUTTON", &id), NX_ERR_UNKNOWN_BUTTON);
}

// A registered callback may edit a context menu before it is shown. This one inserts a separator
// and a button ahead of the last entry, and after it is unregistered the menu comes out without
// them.
TEST_F(hostSurface, contextMenuCallbacksConfigureTheMenuOfTheirContext) {
    nxstandin::testctl::declareMenuButton("QTR_BTN7", "callback_7");
    std::string context;
    int id = menus()->RegisterConfigureContextMenuCallback(
        "KIVOContextMenu", "Kivo Works Context Menu",
        [&](MenuBar::ContextMenu* menu, MenuBar::ContextMenuProperties* properties) {
            context = properties->Context().str();
            // The position is taken from the current entry count, so it has to be read again for
            // each insertion. With Open and Properties the count is 2 and the separator goes to 1.
            // The count is then 3 and the button goes to 2, which leaves Properties last at 3.
            menu->AddSeparator(menu->NumberOfEntries() - 1);
            menu->AddMenuButton(menus()->GetButtonFromName("QTR_BTN7"),
                                menu->NumberOfEntries() - 1);
            return 0;
        });
    std::vector<host::contextMenuEntryC> entries =
        host::configureContextMenu("Assemblies.Component", {"Open", "Properties"});
    EXPECT_EQ(context, "Assemblies.Component");
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].button, "Open");
    EXPECT_TRUE(entries[1].separator);
    EXPECT_EQ(entries[2].button, "QTR_BTN7");
    EXPECT_EQ(entries[3].button, "Properties");

    menus()->UnregisterConfigureContextMenuCallback(id);
    // With no entries passed and no callback left, the host's menu has a single entry.
    EXPECT_EQ(host::configureContextMenu("Assemblies.Component").size(), 1u);
    // An id is good for one unregistration, and using it again is an error.
    EXPECT_EQ(codeOf([&] { menus()->UnregisterConfigureContextMenuCallback(id); }),
              NX_ERR_INVALID_CALLBACK);
}

// Follows one tab through its callback, its window and its visibility.
TEST_F(hostSurface, resourceBarTabsActivateAndHaveAWindow) {
    ResourceBarManager* bar = UI::GetUI()->ResourceBarManager();
    int tab = bar->Create("Seamless", "/icons/seamless.bmp");
    std::vector<int> activated;
    bar->RegisterActivationCallback(tab, [&](int id) {
        activated.push_back(id);
        return 1;
    });
    bar->ActivateTab(tab);
    // Activating through the resource bar and through the host runs the same callback, hence the
    // tab appears twice below. The host call also hands back the callback's result, 1.
    EXPECT_EQ(host::activateTab(tab), 1);
    EXPECT_EQ(activated, (std::vector<int>{tab, tab}));
    WindowHandle* window = bar->GetWindowHandle(tab);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(bar->GetWindowHandle(tab), window) << "one window per tab";
    osRectS rect;
    EXPECT_TRUE(osGetWindowRect(window->GetNativeHandle(), &rect))
        << "the Windows stand-in knows the tab's window";
    bar->SetTabVisibility(tab, true);
    ASSERT_EQ(inspect::resourceTabs().size(), 1u);
    EXPECT_TRUE(inspect::resourceTabs()[0].visible);
    // Only one tab was created, so the next id belongs to none.
    EXPECT_EQ(codeOf([&] { bar->ActivateTab(tab + 1); }), NX_ERR_UNKNOWN_TAB);
}

namespace {

// A placement dialog as the plug-in writes one: handlers record their order.
class placeDialogC {
public:
    // Creates the dialog from its file and registers the four handlers. They are bound to this
    // object's address, so it must not be moved while the dialog can still call them.
    explicit placeDialogC(const std::string& file, bool failApply = false)
        : m_failApply(failApply) {
        m_dialog.reset(UI::GetUI()->CreateDialog(file));
        m_dialog->AddApplyHandler(make_callback(this, &placeDialogC::apply));
        m_dialog->AddUpdateHandler(make_callback(this, &placeDialogC::update));
        m_dialog->AddInitializeHandler(make_callback(this, &placeDialogC::initialize));
        m_dialog->AddDialogShownHandler(make_callback(this, &placeDialogC::shown));
    }

    int show() { return m_dialog->Show(); }

    // Handler names in the order they were called. Updates also carry the name of the block that
    // changed.
    std::vector<std::string> calls;
    // The last values update() read from the enumeration and the manipulator.
    std::string referenceSet;
    Point3d origin;

private:
    // Records the call before it may throw. The exception is a plain std::runtime_error, so the
    // dialog has to catch more than NXException.
    int apply() {
        calls.push_back("apply");
        if (m_failApply) {
            throw std::runtime_error("insert failed");
        }
        return 0;
    }
    // One handler serves all the blocks, so the block's type decides which value is read. A block
    // of another type is only recorded.
    int update(BlockStyler::UIBlock* block) {
        calls.push_back("update " + block->Name().str());
        if (auto* enumeration = dynamic_cast<BlockStyler::Enumeration*>(block)) {
            referenceSet = enumeration->ValueAsString().str();
        } else if (auto* manipulator = dynamic_cast<BlockStyler::SpecifyOrientation*>(block)) {
            origin = manipulator->Origin();
        }
        return 0;
    }
    // Replaces the members listed in the dialog file. The cast result is used unchecked, so the
    // file must declare enum0 as an Enumeration.
    void initialize() {
        calls.push_back("initialize");
        m_dialog->TopBlock()->SetLabel("Add component");
        auto* enumeration =
            dynamic_cast<BlockStyler::Enumeration*>(m_dialog->TopBlock()->FindBlock("enum0"));
        enumeration->SetEnumMembers({"MODEL", "Entire Part"});
    }
    // Selects the starting value. It runs after initialize, which is what makes "MODEL" a member
    // of the enumeration.
    void shown() {
        calls.push_back("shown");
        m_dialog->TopBlock()->FindBlock("enum0")->GetProperties()->SetEnumAsString("Value",
                                                                                   "MODEL");
    }

    // Owns the dialog, which is deleted together with this object.
    std::unique_ptr<BlockStyler::BlockDialog> m_dialog;
    bool m_failApply;
};

} // namespace

// Adds a dialog file with an enumeration and a manipulator, and a script that stands in for the
// user during one Show().
class blockStyler : public hostSurface {
protected:
    void SetUp() override {
        hostSurface::SetUp();
        m_dialogFile = file("place.dlx");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any test opens it.
        std::ofstream(m_dialogFile) << R"({"blocks": {"enum0": {"type": "Enumeration",
            "members": ["A"]}, "manip0": {"type": "SpecifyOrientation"}}})";
        // One session: pick member 1, move the manipulator to (5, 6, 7), apply, then answer OK.
        // The file lists just "A", so index 1 exists only because the initialize handler sets two
        // members first.
        script::blockStyler(
            {script::blockStylerStepC::setEnum("enum0", 1),
             script::blockStylerStepC::moveManipulator("manip0", {5, 6, 7}, {1, 0, 0}, {0, 1, 0}),
             script::blockStylerStepC::apply(),
             script::blockStylerStepC::respond(Selection::ResponseOk)});
    }

    std::string m_dialogFile;
};

// Initialize and shown run before the first scripted step, and each step then calls its handler.
// Index 1 of the new members is "Entire Part", which replaces the "MODEL" chosen when the dialog
// was shown.
TEST_F(blockStyler, showCallsTheHandlersInOrderAndAnswersTheResponse) {
    placeDialogC dialog(m_dialogFile);
    EXPECT_EQ(dialog.show(), Selection::ResponseOk);
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"initialize", "shown", "update enum0",
                                                      "update manip0", "apply"}));
    EXPECT_EQ(dialog.referenceSet, "Entire Part");
    EXPECT_EQ(dialog.origin.Z, 7.0);
    EXPECT_TRUE(inspect::blockStylerErrors().empty());
    // Each answer is a handler's name with its return value. Initialize and shown return nothing,
    // so they don't appear.
    EXPECT_EQ(inspect::blockStylerAnswers(),
              (std::vector<std::string>{"update enum0 0", "update manip0 0", "apply 0"}));
    EXPECT_EQ(inspect::blockStylerLabels(),
              (std::vector<std::string>{"dialog: Add component", "enum0: ", "manip0: "}))
        << "the labels the initialize handler left";
    // The first Show() used up the script, and a further one comes back as cancelled.
    EXPECT_EQ(dialog.show(), Selection::ResponseCancel) << "no second session was scripted";
    EXPECT_TRUE(inspect::scriptExhausted());
}

// The exception from apply must not get out of Show(). Its text is recorded and shown in a message
// box, and the script still goes on to its OK response.
TEST_F(blockStyler, anApplyHandlersExceptionIsCaughtAndShown) {
    placeDialogC dialog(m_dialogFile, true);
    EXPECT_EQ(dialog.show(), Selection::ResponseOk);
    EXPECT_EQ(inspect::blockStylerErrors(), std::vector<std::string>{"insert failed"});
    EXPECT_EQ(inspect::blockStylerAnswers(),
              (std::vector<std::string>{"update enum0 0", "update manip0 0"}))
        << "a handler that threw answered nothing";
    ASSERT_EQ(inspect::messageBoxes().size(), 1u);
    EXPECT_EQ(inspect::messageBoxes()[0].title, "Block Styler");
    EXPECT_EQ(inspect::messageBoxes()[0].type, 0);
}

// Each broken file must be refused with the dialog file error, and the message has to name both
// the file and the faulty part of it.
TEST_F(blockStyler, badDialogFilesAreRefusedNamingWhatIsWrong) {
    struct {
        const char* label;
        const char* text;
        // Text the error message must contain, such as the quoted block name or the word "line"
        // for a syntax error.
        const char* names;
    } const cases[] = {
        {"not JSON", "{\"blocks\": ", "line"},
        {"no blocks", "{}", "\"blocks\""},
        {"unknown type", R"({"blocks": {"b1": {"type": "Slider"}}})", "\"b1\""},
        {"members not texts", R"({"blocks": {"e": {"type": "Enumeration", "members": [1]}}})",
         "\"members\""},
    };
    for (const auto& c : cases) {
        std::string path = file("bad.dlx");
        std::ofstream(path) << c.text;
        try {
            // If the file is wrongly accepted, the delete frees the dialog and ADD_FAILURE lets
            // the remaining cases run.
            delete UI::GetUI()->CreateDialog(path);
            ADD_FAILURE() << c.label << " was accepted";
        } catch (const NXException& e) {
            EXPECT_EQ(e.ErrorCode(), NX_ERR_DIALOG_FILE) << c.label;
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos)
                << c.label << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("bad.dlx"), std::string::npos) << c.label;
        }
    }
    // A missing file gives the same error code as a malformed one.
    EXPECT_EQ(codeOf([&] { delete UI::GetUI()->CreateDialog(file("missing.dlx")); }),
              NX_ERR_DIALOG_FILE);
}

namespace {

// The change-state callback is registered as a plain function pointer, which can't capture
// anything, so its results are kept in globals.
int g_stateCalls = 0;
int g_lastState = 0;

int onStateChange(int state) {
    ++g_stateCalls;
    g_lastState = state;
    return 1;
}

} // namespace

// Plays a macro through a function looked up in a library by name, then registers and removes a
// change-state callback.
TEST_F(hostSurface, macroPlayerRecordsTheMacroAndStateChangesFireOnce) {
    std::string macro = file("place.macro");
    std::ofstream(macro) << "MACRO BEGIN\n";
    std::string library = std::string(NX_TEST_UGII_BASE_DIR) + "/NXBIN/libugui.dll";
    UF_load_f_p_t function = nullptr;
    // The function is exported under its decorated C++ name, and the undecorated name is refused
    // further down.
    ASSERT_EQ(
        UF_load_library(library.c_str(), "?MACRO_playback_from_usertool@@YAXPEBD@Z", &function), 0);
    ASSERT_NE(function, nullptr);
    // The lookup returns an untyped function pointer. Nothing checks this cast, so it must match
    // the function's real signature.
    reinterpret_cast<void (*)(const char*)>(function)(macro.c_str());
    ASSERT_EQ(inspect::playedMacros().size(), 1u);
    EXPECT_EQ(inspect::playedMacros()[0].path, macro);
    EXPECT_EQ(inspect::playedMacros()[0].text, "MACRO BEGIN\n");

    // Globals outlive a test, so the count is reset here in case the test is repeated in one
    // process.
    g_stateCalls = 0;
    ASSERT_EQ(UF_UI_register_change_state_fn(onStateChange, ""), 0);
    EXPECT_EQ(host::fireUiStateChange(3), 1);
    EXPECT_EQ(g_stateCalls, 1);
    EXPECT_EQ(g_lastState, 3);
    // Registering null removes the callback. Firing the change again then returns 0 and leaves the
    // count at 1.
    ASSERT_EQ(UF_UI_register_change_state_fn(nullptr, ""), 0);
    EXPECT_EQ(host::fireUiStateChange(3), 0);
    EXPECT_EQ(g_stateCalls, 1);

    // Both failed lookups, an unknown symbol and a missing library, must leave this null.
    UF_load_f_p_t untouched = nullptr;
    EXPECT_EQ(UF_load_library(library.c_str(), "MACRO_playback_from_usertool", &untouched),
              NX_ERR_SYMBOL_NOT_FOUND);
    EXPECT_EQ(UF_load_library(file("none.dll").c_str(), "f", &untouched),
              NX_ERR_LIBRARY_NOT_LOADED);
    EXPECT_EQ(untouched, nullptr);
}

// UF_sys_exit returns here and only records the request, so the test can go on and check it.
TEST_F(hostSurface, exitRequestIsRecordedForTheHost) {
    EXPECT_FALSE(host::exitRequested());
    UF_sys_exit();
    EXPECT_TRUE(host::exitRequested());
}
