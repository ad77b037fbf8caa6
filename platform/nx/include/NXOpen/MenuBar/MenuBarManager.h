// NX's menu bar: the actions plug-ins register, the buttons that run them and the callbacks
// that configure context menus.
#pragma once

#include "../Callback.h"
#include "../NXString.h"

namespace NXOpen::MenuBar {

class ContextMenu;
class ContextMenuProperties;
class MenuButton;
class MenuButtonEvent;

// One instance, owned by the session (UI::MenuBarManager).
class MenuBarManager {
public:
    /* Runs when a button of the action is pressed; answers NX's callback status (0 done). */
    using ActionCallback = Callback<int, MenuButtonEvent*>;
    using ConfigureContextMenuCallback = Callback<int, ContextMenu*, ContextMenuProperties*>;

    /* Registers (or replaces) the action of that name. */
    void AddMenuAction(const NXString& name, const ActionCallback& callback);
    /* The button of that name, nullptr when NX has none. */
    MenuButton* GetButtonFromName(const NXString& name);
    /* Answers the registration's number (from 1). */
    int RegisterConfigureContextMenuCallback(const NXString& name, const NXString& title,
                                             const ConfigureContextMenuCallback& callback);
    /* An unknown number throws NXException (NX_ERR_INVALID_CALLBACK). */
    void UnregisterConfigureContextMenuCallback(int id);
};

} // namespace NXOpen::MenuBar
