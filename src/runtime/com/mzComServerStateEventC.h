// Server-state observers: parties that act when the remoting server starts and stops, linked
// into one module-wide list in creation order. Starting calls every observer's serverInit,
// highest priority first; stopping calls serverDone in exactly the reverse order.
#pragma once

#include "kivocore/mzComServerStateListS.h"

#include <cstdint>
#include <vector>

/// An observer of the server state with a priority (higher starts first). It links itself at
/// the end of the module's list when constructed and unlinks when destroyed; destroying it
/// never calls serverDone. Observers are created and destroyed on any thread; the list and its
/// state are guarded by the module's list lock, which walks release while they call observers,
/// so a callback may create or destroy observers.
/// The order of the members (table pointer, next, prev, priority) is read by the engine.
class mzComServerStateEventC {
public:
    /// Links the observer at the end of the list; does not call serverInit.
    explicit mzComServerStateEventC(int32_t priority);
    /// Links a new observer with other's priority at the end of the list.
    mzComServerStateEventC(const mzComServerStateEventC& other);
    /// Moves this observer to the end of the list with other's priority.
    mzComServerStateEventC& operator=(const mzComServerStateEventC& other);
    virtual ~mzComServerStateEventC();

    /// Called when the server starts (or at once, through notifyIfRunning); returns 0 here.
    virtual uint32_t serverInit();
    /// Called when the server stops; returns 0 here.
    virtual uint32_t serverDone();

    /// Calls this observer's serverInit when the server is starting or running. A derived class
    /// that must act at once calls it as the last step of its own constructor.
    void notifyIfRunning();

    int32_t priority() const { return m_priority; }

    /// True when a walk of list from its first observer finds observer.
    static bool isLinked(const mzComServerStateEventC* observer, const mzComServerStateListS& list);

private:
    friend struct mzComServerStateWalkS;

    void link();
    void unlink();

    mzComServerStateEventC* m_next = nullptr;
    mzComServerStateEventC* m_prev = nullptr;
    int32_t m_priority;
    // Tells this observer apart from a later one built at the same address during a walk.
    uint64_t m_generation = 0;
};

/// The module's list record (handed to the remoting engine, which runs its two walks).
mzComServerStateListS& serverStateList();

/// The linked observers in the order a start walk calls them: highest priority first and,
/// among equal priorities, oldest first (a stop walk calls them in the reverse order).
std::vector<mzComServerStateEventC*> serverStartOrder(const mzComServerStateListS& list);

/// Start walk: when the list is stopped, calls serverInit of every linked observer, highest
/// priority first and, among equal priorities, oldest first; observers that go away during
/// the walk are skipped. Does nothing while the server is starting or running.
void serverStartAll(mzComServerStateListS& list);

/// Stop walk: when the list is not stopped, calls serverDone of every linked observer in the
/// reverse order of the start walk. Does nothing while the server is stopped.
void serverStopAll(mzComServerStateListS& list);
