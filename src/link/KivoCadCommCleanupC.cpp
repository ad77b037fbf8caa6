// The catalogue link's server-state observer: its two trace frames.

#include "link/KivoCadCommCleanupC.h"

#include "runtime/com/traceFrameC.h"

namespace KivoCadComm {

uint32_t KivoCadCommCleanupC::serverInit() {
    MZ_TRACE_FRAME("KivoCadComm Server Init");
    return 0;
}

uint32_t KivoCadCommCleanupC::serverDone() {
    MZ_TRACE_FRAME("KivoCadComm Server Done");
    return 0;
}

} // namespace KivoCadComm
