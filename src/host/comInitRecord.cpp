// The per-thread records of the component library's initialisation and their slot.

#include "host/comInitRecord.h"

#include "runtime/base/moduleCleanup.h"
#include "runtime/base/mzTlsGlobal.h"

#include "os/osCom.h"

namespace {

// Before the slot manager (the lowest priority) and with the module's other per-thread holders.
constexpr int32_t kSlotCleanupPriority = 0;

int32_t& slotCell() {
    static int32_t slot = -1;
    return slot;
}

void releaseComInitSlot() {
    if (slotCell() >= 0) {
        tlsSlotRelease(slotCell());
        slotCell() = -1;
    }
}

int32_t allocateSlot() {
    slotCell() = tlsSlotAlloc(&destroyComInitRecord);
    registerModuleCleanup(&releaseComInitSlot, kSlotCleanupPriority);
    return slotCell();
}

} // namespace

void destroyComInitRecord(uint64_t record) {
    if (record == 0) {
        return;
    }
    auto* cell = reinterpret_cast<comInitRecord*>(record);
    if (cell->m_result == 0) {
        osCoUninitialize();
    }
    delete cell;
}

int32_t comInitSlot() {
    static const int32_t slot = allocateSlot();
    return slot;
}

comInitRecord& comInitRecordIn(int32_t slot) {
    uint64_t* cell = tlsSlotValue(slot);
    if (*cell == 0) {
        *cell = reinterpret_cast<uint64_t>(new comInitRecord{osCoInitialize(nullptr)});
    }
    return *reinterpret_cast<comInitRecord*>(*cell);
}

bool comInitThread() {
    (void)comInitRecordIn(comInitSlot());
    return true;
}
