// What the session's user interface shows and holds, captured for tests: the lock, the system
// log, the listing window, the status and cue lines and the stoplight. Not part of undo.
#pragma once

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

    /* Takes the lock; false when it is held already or a refusal was scripted. */
    bool tryLock();
    /* Releases the lock (counted also when the UI was not locked). */
    void unlock();
};

} // namespace nxstandin
