// nxhost's menu commands: "menus" starts the plug-in with the NX menu files switched on for a
// folder and lists the files it wrote; "press" starts it and presses one of its menu buttons,
// printing what the catalogue was asked.
#pragma once

#include <string>

/// Starts the plug-in with UI/PrepareMenu on and UI/PrepareMenuPath = target, lists the files
/// below target; 0, or 1 when the plug-in could not be started.
int runMenus(const std::string& plugin, const std::string& catalogue, const std::string& target);

/// Starts the plug-in, declares the button "QTR_BTN<n>" as its menu file does, presses it and
/// prints the handler's status and the catalogue's menu calls; 0, 1 when the plug-in could not
/// be started, 2 when the button name holds no entry number.
int runPress(const std::string& plugin, const std::string& catalogue, const std::string& button);
