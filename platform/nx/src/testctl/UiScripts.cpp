// Test controls of the interactive surface: scripted answers, declared menu buttons, the host's
// hooks, and the inspectors of what the surface showed.
#include "nxstandin/HostHooks.h"
#include "nxstandin/Script.h"

#include "NXOpen/MenuBar/ContextMenu.h"
#include "NXOpen/MenuBar/MenuButton.h"
#include "testctl/internal/controlCall.h"

namespace nxstandin {

namespace script {

blockStylerStepC blockStylerStepC::setEnum(const std::string& block, int index) {
    blockStylerStepC step;
    step.kind = kindE::SetEnum;
    step.block = block;
    step.value = index;
    return step;
}

blockStylerStepC blockStylerStepC::moveManipulator(const std::string& block, const pointT& origin,
                                                   const pointT& xAxis, const pointT& yAxis) {
    blockStylerStepC step;
    step.kind = kindE::MoveManipulator;
    step.block = block;
    step.origin = origin;
    step.xAxis = xAxis;
    step.yAxis = yAxis;
    return step;
}

blockStylerStepC blockStylerStepC::apply() {
    blockStylerStepC step;
    step.kind = kindE::Apply;
    return step;
}

blockStylerStepC blockStylerStepC::respond(int response) {
    blockStylerStepC step;
    step.kind = kindE::Respond;
    step.response = response;
    return step;
}

void screenPosition(int response, const pointT& point, hookT hook) {
    control([&](sessionC& session) {
        session.ui.interactive.screenPositions.push_back({response, point, std::move(hook)});
    });
}

void selectTagged(int response, std::vector<tag_t> tags, const pointT& cursor, hookT hook) {
    control([&](sessionC& session) {
        session.ui.interactive.taggedSelections.push_back(
            {response, std::move(tags), {}, cursor, std::move(hook)});
    });
}

void selectTagged(int response, std::function<std::vector<tag_t>()> resolver, const pointT& cursor,
                  hookT hook) {
    control([&](sessionC& session) {
        session.ui.interactive.taggedSelections.push_back(
            {response, {}, std::move(resolver), cursor, std::move(hook)});
    });
}

void selectWithDialog(int response, std::vector<tag_t> tags, hookT hook) {
    control([&](sessionC& session) {
        session.ui.interactive.dialogSelections.push_back(
            {response, std::move(tags), std::move(hook)});
    });
}

void choice(int item) {
    control([&](sessionC& session) { session.ui.interactive.choices.push_back({item, false}); });
}

void choiceResponse(int response) {
    control([&](sessionC& session) { session.ui.interactive.choices.push_back({response, true}); });
}

void text(int response, const std::string& text) {
    control([&](sessionC& session) { session.ui.interactive.texts.push_back({response, text}); });
}

void messageDialog(int button) {
    control(
        [&](sessionC& session) { session.ui.interactive.messageDialogChoices.push_back(button); });
}

void messageBox(int answer) {
    control([&](sessionC& session) { session.ui.interactive.messageBoxAnswers.push_back(answer); });
}

void blockStyler(std::vector<blockStylerStepC> steps) {
    control([&](sessionC& session) {
        session.ui.interactive.blockStylerSessions.push_back(std::move(steps));
    });
}

void saveCallbackRefusal(int reason) {
    control([reason](sessionC& session) { session.refusedSaveCallbackReasons.push_back(reason); });
}

void lockRefusal() {
    control([](sessionC& session) { session.ui.refuseNextLock = true; });
}

void globalSelection(std::vector<tag_t> tags) {
    control([&](sessionC& session) { session.ui.interactive.globalSelection = std::move(tags); });
}

} // namespace script

namespace testctl {

void declareMenuButton(const std::string& name, const std::string& action) {
    control([&](sessionC& session) {
        if (menuButtonC* button = session.ui.interactive.button(name)) {
            button->action = action;
            return;
        }
        auto button = std::make_unique<menuButtonC>();
        button->name = name;
        button->action = action;
        button->proxy = std::make_unique<NXOpen::MenuBar::MenuButton>(name);
        session.ui.interactive.buttons.push_back(std::move(button));
    });
}

} // namespace testctl

namespace host {

int pressButton(const std::string& name) {
    return control([&](sessionC& session) {
        menuButtonC* button = session.ui.interactive.button(name);
        if (!button) {
            fail(NX_ERR_UNKNOWN_BUTTON, "'" + name + "'");
        }
        auto action = session.ui.interactive.menuActions.find(button->action);
        if (action == session.ui.interactive.menuActions.end()) {
            fail(NX_ERR_UNKNOWN_MENU_ACTION, "'" + button->action + "' of '" + name + "'");
        }
        auto callback = action->second; // the action may register others
        NXOpen::MenuBar::MenuButtonEvent event(button->proxy.get());
        return callback(&event);
    });
}

std::vector<contextMenuEntryC> configureContextMenu(const std::string& context,
                                                    const std::vector<std::string>& nxEntries) {
    return control([&](sessionC& session) {
        std::vector<NXOpen::MenuBar::ContextMenu::entryC> entries;
        for (const std::string& entry : nxEntries) {
            entries.push_back({false, entry});
        }
        NXOpen::MenuBar::ContextMenu menu(std::move(entries));
        NXOpen::MenuBar::ContextMenuProperties properties(context);
        auto callbacks = session.ui.interactive.contextMenuCallbacks; // they may unregister
        for (const contextMenuCallbackC& registration : callbacks) {
            registration.callback(&menu, &properties);
        }
        std::vector<contextMenuEntryC> result;
        for (const auto& entry : menu.entries()) {
            result.push_back({entry.separator, entry.button});
        }
        return result;
    });
}

int activateTab(int id) {
    return control([&](sessionC& session) {
        resourceTabC* tab = session.ui.interactive.tab(id);
        if (!tab) {
            fail(NX_ERR_UNKNOWN_TAB, "tab " + std::to_string(id));
        }
        ++tab->activations;
        std::function<int(int)> activation = tab->activation;
        return activation ? activation(id) : 0;
    });
}

int fireUiStateChange(int state) {
    return control([&](sessionC& session) {
        auto functions = session.ui.interactive.changeStateFunctions; // they may unregister
        for (const auto& entry : functions) {
            entry.second(state);
        }
        return static_cast<int>(functions.size());
    });
}

bool exitRequested() {
    return control([](sessionC& session) { return session.ui.interactive.exitRequested; });
}

} // namespace host

namespace inspect {

bool scriptExhausted() {
    return control([](sessionC& session) { return session.ui.interactive.scriptExhausted; });
}

bool maskMismatch() {
    return control([](sessionC& session) { return session.ui.interactive.maskMismatch; });
}

std::vector<selectionInfoC> selections() {
    return control([](sessionC& session) { return session.ui.interactive.selections; });
}

selectionMaskInfoC lastSelectionMask() {
    return control([](sessionC& session) {
        const auto& all = session.ui.interactive.selections;
        return all.empty() ? selectionMaskInfoC{}
                           : selectionMaskInfoC{all.back().masks, all.back().scope};
    });
}

std::vector<tag_t> highlighted() {
    return control([](sessionC& session) {
        const auto& set = session.ui.interactive.highlighted;
        return std::vector<tag_t>(set.begin(), set.end());
    });
}

std::vector<messageBoxInfoC> messageBoxes() {
    return control([](sessionC& session) { return session.ui.interactive.messageBoxes; });
}

std::vector<messageDialogInfoC> messageDialogs() {
    return control([](sessionC& session) { return session.ui.interactive.messageDialogs; });
}

std::vector<std::vector<std::string>> choiceMenus() {
    return control([](sessionC& session) { return session.ui.interactive.choiceMenus; });
}

std::vector<int> choiceDefaults() {
    return control([](sessionC& session) { return session.ui.interactive.choiceDefaults; });
}

std::vector<std::string> blockStylerErrors() {
    return control([](sessionC& session) { return session.ui.interactive.blockStylerErrors; });
}

std::vector<std::string> blockStylerAnswers() {
    return control([](sessionC& session) { return session.ui.interactive.blockStylerAnswers; });
}

std::vector<std::string> blockStylerLabels() {
    return control([](sessionC& session) { return session.ui.interactive.blockStylerLabels; });
}

std::vector<playedMacroC> playedMacros() {
    return control([](sessionC& session) { return session.ui.interactive.playedMacros; });
}

std::vector<resourceTabInfoC> resourceTabs() {
    return control([](sessionC& session) {
        std::vector<resourceTabInfoC> tabs;
        for (const resourceTabC& tab : session.ui.interactive.tabs) {
            tabs.push_back({tab.id, tab.title, tab.icon, tab.visible, tab.activations});
        }
        return tabs;
    });
}

bool cursorView() {
    return control([](sessionC& session) { return session.ui.interactive.cursorView; });
}

int viewFits() {
    return control([](sessionC& session) { return session.ui.interactive.viewFits; });
}

} // namespace inspect

} // namespace nxstandin
