// The trace toggle lives in one per-thread slot, allocated on the first call in the process
// and released by the process clean-up list. The value (0 or 1) is kept in the slot's cell
// itself, so a thread's toggle needs no memory of its own.
#include "runtime/com/mzTraceToggle.h"

#include "runtime/base/moduleCleanup.h"
#include "runtime/base/mzTlsGlobal.h"

#include <atomic>
#include <cstdint>

namespace {

// Released together with the channels' detach, after every traced clean-up step.
constexpr int32_t kToggleReleasePriority = -1000000;

std::atomic<bool> g_released{false};

// The cell holds the value itself; there is nothing to free.
void dropToggle(uint64_t /*value*/) {}

int32_t g_slot = -1;

void releaseToggleSlot() {
    g_released = true;
    tlsSlotRelease(g_slot);
}

int32_t toggleSlot() {
    static const int32_t slot = [] {
        g_slot = tlsSlotAlloc(&dropToggle);
        registerModuleCleanup(&releaseToggleSlot, kToggleReleasePriority);
        return g_slot;
    }();
    return slot;
}

} // namespace

bool mzTraceToggle() {
    if (g_released) {
        return false;
    }
    uint64_t* cell = tlsSlotValue(toggleSlot());
    *cell ^= 1;
    return *cell == 1;
}
