// The per-thread record of the component library's initialisation: what CoInitialize answered
// for a thread, kept in a per-thread slot, so that the thread's end undoes what succeeded.
#pragma once

#include <cstdint>

/// One thread's record: a heap cell with the result of its initialisation.
struct comInitRecord {
    int32_t m_result;
};

/// The slot's destructor, run with a thread's record when the thread ends or the slot is
/// released: uninitialises the component library for that thread when the stored result is 0
/// (success) and frees the record; 0 (no record) is ignored.
void destroyComInitRecord(uint64_t record);

/// The module's slot of the records: allocated by the first call (a step of the load), released
/// by the process clean-up list when the module goes. Any thread.
int32_t comInitSlot();

/// The calling thread's record in slot (a slot whose destructor is destroyComInitRecord),
/// made with the result of the component library's initialisation when the thread has none
/// there yet. Valid until the thread ends or the slot is released.
comInitRecord& comInitRecordIn(int32_t slot);

/// Initialises the component library for the calling thread once: when the thread has no
/// record yet in the module's slot, stores a new one with the result of the initialisation.
/// Always true.
bool comInitThread();
