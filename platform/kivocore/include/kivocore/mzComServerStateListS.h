// A module's server-state list record: the module's observers of the remoting server and its
// two walks over them, handed to the remoting engine, which runs the walks when its server
// starts and stops.
#pragma once

#include <cstdint>

class mzComServerStateEventC;

/// One module's list record. state, first and last stand first, in this order and width; the
/// engine reaches the module's observers only through the two walks that follow them, which
/// the module sets once and which stay valid while the record is attached to an engine.
struct mzComServerStateListS {
    int32_t state;                 // 0 stopped, 1 starting (a start walk runs), 2 running
    mzComServerStateEventC* first; // the oldest linked observer
    mzComServerStateEventC* last;  // the newest linked observer
    /// Start walk: serverInit of every observer; does nothing unless the state is 0.
    void (*startAll)(mzComServerStateListS& list);
    /// Stop walk: serverDone of every observer in reverse order; nothing while stopped.
    void (*stopAll)(mzComServerStateListS& list);
};
