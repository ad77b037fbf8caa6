// The plug-in's one-time start-up, which joins the running NX session to the catalogue, and its
// one-time shut-down. The menu layer it starts (the NX menu files, the menu actions and the
// context menu) is in menus/.
#pragma once

#include <cstdint>

/// The started and shut-down flags of one plug-in, with the two routines over them. The
/// plug-in has one (hostLifecycle); NX's user-interface thread only, never both routines at
/// once.
class hostLifecycleC {
public:
    /// Once: NX's C interface, the application object, the catalogue link, the product folder,
    /// the registration of the application "vormnx", the catalogue's menu interface, the menu
    /// files, NX's parent window, the 23 menu actions, the context menu, the scripting root,
    /// the root adapter and the placement manager. A failure is shown (a message box for NX's
    /// C interface, NX's listing window for the rest), what was started is undone so that the
    /// next call tries again, and nothing is thrown.
    void startup();
    /// Once: a pending NX dialog and a running placement ended when NX's user interface is
    /// locked, the application object's connection withdrawn, and the catalogue link ended when
    /// the catalogue's menu interface is held.
    void shutdownInterface();

    bool started() const { return m_started != 0; }
    bool shutDown() const { return m_shutDown != 0; }

private:
    bool startSteps();

    int32_t m_started = 0;
    int32_t m_shutDown = 0;
};

/// The plug-in's lifecycle.
hostLifecycleC& hostLifecycle();
