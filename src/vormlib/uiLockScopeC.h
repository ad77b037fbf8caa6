// uiLockScopeC, the scope that runs one interactive step under NX's user-interface lock without
// disturbing a lock its caller holds: when NX is unlocked it takes the lock and releases it when
// the step ends; when NX is locked already (a command holding the lock for its whole run) the
// step runs under that lock and nothing is requested or released.
#pragma once

#include "buildercommon/nxText.h"

/// The status-line text shown when NX refuses the lock (translated in the builders' domain).
inline constexpr const char* kCannotLockUiText = zTRLiteral("NX kann nicht gesperrt werden");

/// Lives on the stack of the step it guards; never copied. NX's user-interface thread only.
/// Never throws.
class uiLockScopeC {
public:
    /// Asks NX's lock status. Unlocked: requests the lock; when NX refuses it, the status line
    /// shows "NX kann nicht gesperrt werden" and the step may not run. Locked: the step runs
    /// under the lock in force. Any other status: nothing is requested and the step may not run.
    uiLockScopeC();
    /// release.
    ~uiLockScopeC() { release(); }
    uiLockScopeC(const uiLockScopeC&) = delete;
    uiLockScopeC& operator=(const uiLockScopeC&) = delete;

    /// True when the step may run: the lock is held, taken here or by the caller.
    bool held() const { return m_held; }
    /// True when NX refused the lock this scope requested (the status line says so).
    bool refused() const { return m_refused; }
    /// Releases the lock when this scope took it, once; a lock of the caller stays. From then on
    /// held() is false.
    void release();

private:
    bool m_held = false;
    bool m_taken = false;
    bool m_refused = false;
};
