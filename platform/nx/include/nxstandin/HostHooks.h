// What NX does to a plug-in when the user works in NX: presses a menu button, opens a context
// menu, activates a resource-bar tab, or NX's user interface changes state; and the exit
// request a plug-in makes. Used by the host program and by tests.
#pragma once

#include <string>
#include <vector>

namespace nxstandin::testctl {

/* A menu button of that name (as a menu file of the plug-in names it) whose press runs the menu
   action of that name. Declaring a name again changes its action. */
void declareMenuButton(const std::string& name, const std::string& action);

} // namespace nxstandin::testctl

namespace nxstandin::host {

/* Runs the menu action of the declared button with an event whose active button is it, and
   answers the action's status. An unknown button or an action no one registered throws
   NXException (NX_ERR_UNKNOWN_BUTTON, NX_ERR_UNKNOWN_MENU_ACTION). */
int pressButton(const std::string& name);

// One entry of a context menu: a separator or a button.
struct contextMenuEntryC {
    bool separator = false;
    std::string button;
};

/* Opens a context menu of that context ("Assemblies.Component") holding NX's own entries: every
   registered configure callback runs on it, in registration order. Answers the entries. */
std::vector<contextMenuEntryC> configureContextMenu(const std::string& context,
                                                    const std::vector<std::string>& nxEntries = {
                                                        "Properties"});

/* The user activates the tab: its activation callback runs (answered; 0 without one). An
   unknown tab throws NXException (NX_ERR_UNKNOWN_TAB). */
int activateTab(int id);

/* NX's user interface changes to state (3: done): every registered change-state function runs.
   Answers how many ran. */
int fireUiStateChange(int state);

/* The plug-in asked NX to end (UF_sys_exit). */
bool exitRequested();

} // namespace nxstandin::host
