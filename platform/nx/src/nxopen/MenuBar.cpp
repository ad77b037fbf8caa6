// The object interface's menu bar: actions, buttons, context-menu callbacks; and the message
// box.
#include "NXOpen/MenuBar/ContextMenu.h"
#include "NXOpen/MenuBar/MenuBarManager.h"
#include "NXOpen/MenuBar/MenuButton.h"
#include "NXOpen/NXMessageBox.h"
#include "NXOpen/UI.h"

#include "session/entryGuard.h"
#include "ui/menuButtons.h"

#include <algorithm>

namespace NXOpen {

using namespace nxstandin;

// One manager serves the whole process, built on the first call and never to be deleted by the
// caller. Its methods keep actions and callbacks in the session's interactive state, not in the
// manager.
MenuBar::MenuBarManager* UI::MenuBarManager() {
    static MenuBar::MenuBarManager manager;
    return &manager;
}

// Shared in the same way as the menu bar manager. The type needs its NXOpen qualifier here because
// inside UI the plain name refers to this method.
NXOpen::NXMessageBox* UI::NXMessageBox() {
    static NXOpen::NXMessageBox box;
    return &box;
}

// Opens no window: it logs the request and takes the reply from a queue prepared beforehand. With
// answers 2 and 3 queued, three calls return 2, 3 and then the default 1.
int NXMessageBox::Show(const NXString& title, DialogType type, const NXString& message) {
    return openCall("NXMessageBox::Show", [&](sessionC& session) {
        auto& state = session.ui.interactive;
        // Logged before an answer is chosen, so boxes that get the default reply are recorded too.
        state.messageBoxes.push_back({title.str(), type, message.str()});
        if (state.messageBoxAnswers.empty()) {
            return 1; // OK
        }
        int answer = state.messageBoxAnswers.front();
        state.messageBoxAnswers.pop_front();
        return answer;
    });
}

namespace MenuBar {

// Stores the callback under the action's name. Adding a name a second time replaces the earlier
// callback.
void MenuBarManager::AddMenuAction(const NXString& name, const ActionCallback& callback) {
    openCall("MenuBarManager::AddMenuAction", [&](sessionC& session) {
        if (name.empty() || !callback) {
            fail(NX_ERR_INVALID_ARGUMENT, "menu action needs a name and a callback");
        }
        // The inner lambda captures the callback by value, because it outlives this call and the
        // parameter is only a reference.
        session.ui.interactive.menuActions[name.str()] = [callback](MenuButtonEvent* event) {
            return callback(event);
        };
    });
}

// An unknown name gives null, not an error, so callers must test the result. The proxy belongs to
// the session's button entry and must not be deleted.
MenuButton* MenuBarManager::GetButtonFromName(const NXString& name) {
    return openCall("MenuBarManager::GetButtonFromName", [&](sessionC& session) -> MenuButton* {
        menuButtonC* button = session.ui.interactive.button(name.str());
        return button ? button->proxy.get() : nullptr;
    });
}

// Registers a callback and returns the id needed to remove it. Several registrations may share a
// name or title, since nothing here compares them.
int MenuBarManager::RegisterConfigureContextMenuCallback(
    const NXString& name, const NXString& title, const ConfigureContextMenuCallback& callback) {
    return openCall("MenuBarManager::RegisterConfigureContextMenuCallback", [&](sessionC& session) {
        if (!callback) {
            fail(NX_ERR_INVALID_ARGUMENT, "context menu callback is empty");
        }
        auto& state = session.ui.interactive;
        contextMenuCallbackC registration;
        // The counter only moves forward here: if this registration gets 5, the next gets 6 even
        // when 5 has been removed in between.
        registration.id = state.nextContextMenuId++;
        registration.name = name.str();
        registration.title = title.str();
        registration.callback = [callback](ContextMenu* menu, ContextMenuProperties* properties) {
            return callback(menu, properties);
        };
        state.contextMenuCallbacks.push_back(std::move(registration));
        // The id is read from the stored entry because the local one has been moved from.
        return state.contextMenuCallbacks.back().id;
    });
}

// Removes exactly one registration and leaves the others in order. An id that is not registered is
// an error, so removing the same id twice fails the second time.
void MenuBarManager::UnregisterConfigureContextMenuCallback(int id) {
    openCall("MenuBarManager::UnregisterConfigureContextMenuCallback", [&](sessionC& session) {
        auto& callbacks = session.ui.interactive.contextMenuCallbacks;
        auto found =
            std::find_if(callbacks.begin(), callbacks.end(),
                         [id](const contextMenuCallbackC& entry) { return entry.id == id; });
        if (found == callbacks.end()) {
            fail(NX_ERR_INVALID_CALLBACK, "context menu registration " + std::to_string(id));
        }
        callbacks.erase(found);
    });
}

// The button is looked up by name on each call, so the answer reflects the session's current state
// and not a copy in the proxy.
int MenuButton::ToggleStatus() {
    return openCall("MenuButton::ToggleStatus", [&](sessionC& session) {
        return toggleState(session, buttonNamed(session, m_name.str()));
    });
}

int MenuButton::ButtonSensitivity() {
    return openCall("MenuButton::ButtonSensitivity", [&](sessionC& session) {
        return buttonNamed(session, m_name.str()).sensitivity;
    });
}

void MenuButton::SetButtonSensitivity(int sensitivity) {
    openCall("MenuButton::SetButtonSensitivity", [&](sessionC& session) {
        // buttonNamed gives access to the session's own entry, so this assignment is what
        // ButtonSensitivity reads afterwards.
        buttonNamed(session, m_name.str()).sensitivity = sensitivity;
    });
}

namespace {

void insertEntry(std::vector<ContextMenu::entryC>& entries, ContextMenu::entryC entry,
                 int position) {
    // Valid positions run from 0 up to and including the current size. With three entries, 3
    // appends at the end and 4 fails. The check also keeps the iterator arithmetic below inside
    // the vector.
    if (position < 0 || static_cast<size_t>(position) > entries.size()) {
        fail(NX_ERR_INVALID_ARGUMENT, "context menu position " + std::to_string(position));
    }
    entries.insert(entries.begin() + position, std::move(entry));
}

} // namespace

int ContextMenu::NumberOfEntries() const {
    return openCall("ContextMenu::NumberOfEntries",
                    [&](sessionC&) { return static_cast<int>(m_entries.size()); });
}

// The flag true marks a separator, which has no button name. Passing NumberOfEntries() as the
// position appends it.
void ContextMenu::AddSeparator(int position) {
    openCall("ContextMenu::AddSeparator", [&](sessionC&) {
        insertEntry(m_entries, {true, ""}, position);
    });
}

void ContextMenu::AddMenuButton(MenuButton* button, int position) {
    openCall("ContextMenu::AddMenuButton", [&](sessionC&) {
        if (!button) {
            fail(NX_ERR_INVALID_ARGUMENT, "button is null");
        }
        // The menu keeps the button's name, not the pointer, so the entry does not depend on the
        // proxy staying alive.
        insertEntry(m_entries, {false, button->ButtonName().str()}, position);
    });
}

} // namespace MenuBar

} // namespace NXOpen
