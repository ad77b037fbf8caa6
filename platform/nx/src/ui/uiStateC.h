// What the session's user interface shows and holds, captured for tests: the lock, the system
// log, the listing window, the status and cue lines, the stoplight, display suppression and
// regenerations, a pending NX dialog, NX's main window and the graphics window's size and
// background. Not part of undo.
#pragma once

#include "ui/interactiveStateC.h"

#include "os/osWindow.h"

#include <array>
#include <string>
#include <vector>

namespace nxstandin {

// Owned by the session; guarded by the session mutex.
struct uiStateC {
    bool locked = false;
    int lockDepth = 0;   // locks minus unlocks that changed the state
    int unlockCount = 0; // every unlock call, also of an unlocked UI
    bool refuseNextLock = false;
    std::vector<std::string> syslog;
    bool listingOpen = false;
    std::string listing;
    std::string statusLine;
    std::string cueLine;
    bool stoplight = false;
    bool displaySuppressed = false;
    int displayRegenerations = 0;  // UF_DISP_regenerate_display calls
    int viewRegenerations = 0;     // UF_DISP_regenerate_view calls
    bool pendingDialog = false;    // an NX dialog is up (set by a test control)
    int dialogAreaDismissals = 0;  // UF_UI_dismiss_dialog_area_2 calls
    interactiveStateC interactive; // dialogs, selection, menus, views (interactiveStateC.h)
    osWindowHandle mainWindow = 0; // a window of the Windows stand-in, made when first asked
    int graphicsWidth = 640;       // the graphics window in pixels: the size of view pictures
    int graphicsHeight = 480;
    std::array<double, 3> background{1.0, 1.0, 1.0}; // the session's background colour (rgb)

    /* Takes the lock; false when it is held already or a refusal was scripted. */
    bool tryLock();
    /* Releases the lock (counted also when the UI was not locked). */
    void unlock();
    /* NX's main window: a visible top-level window without owner of the thread that first asks
       for it, made again when it is gone (a test reset the windows). */
    osWindowHandle mainWindowHandle();
    /* Destroys the main window (a session that ends takes its window along). */
    void closeMainWindow();
};

} // namespace nxstandin
