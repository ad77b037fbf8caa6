// Finding and raising the host application's main window, and text for the debugger: the
// Windows facilities the NX main window object and the host share.
#pragma once

#include "runtime/com/mzComStringC.h"

#include "os/osWindow.h"

namespace KivoCadWin {

/// The first visible top-level window without owner of the calling thread, or 0.
osWindowHandle getApplicationMainWindow();

/// Presses and releases Shift (so that the system lets this process take the foreground),
/// restores the window when it is minimised and raises it. False for 0; otherwise whether the
/// raise succeeded (the restore is not checked).
bool setApplicationForegroundWindow(osWindowHandle window);

/// Writes the text, in its 8-bit form, to the debugger output; nothing for null.
void writeDebugText(const mzComStringC* text);

} // namespace KivoCadWin
