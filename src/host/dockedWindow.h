// The catalogue's window docked in a tab of NX's resource bar: the tab the catalogue asks for
// ("startSeamless" of the application object), the window made when the tab is activated, and
// the window told to shut down when the plug-in ends.
#pragma once

#include <cstdint>

class myAppProxy;

/// Makes the application object's tab once (title from option UI/ToolbarName, "Kivoworks" in
/// any case shown as "Seamless"; icon of the toolbar entry of that display text, else
/// %QUENTAR_USER%/seamless_CAD_32x32.bmp), activates it and makes the window at once. 1.
int32_t startSeamlessTab(myAppProxy& app);

/// The tab's activation callback: 1 when the docked window exists afterwards. A catalogue
/// object that is alive with its window is kept; a missing window is made again.
int activateSeamlessTab(int tab);

/// Tells the docked window, when there is one, to shut down.
void shutdownDockedWindow();
