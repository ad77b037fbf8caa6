// The user interface of the session: the lock that keeps the user out while a program works.
#pragma once

namespace NXOpen {

// One instance, owned by the session.
class UI {
public:
    enum LockStatus { LockStatusLocked = 0, LockStatusUnlocked = 1 };

    static UI* GetUI();

    LockStatus AskLockStatus();
    /* Throws NXException when the lock is refused or already held. */
    void LockAccess();
    void UnlockAccess();
};

} // namespace NXOpen
