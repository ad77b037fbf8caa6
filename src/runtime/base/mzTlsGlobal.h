// The per-thread slot manager: all per-thread state of the runtime lives in logical
// slots, and all slots share one platform per-thread storage key.
#pragma once

#include "runtime/base/mzSingletonT.h"
#include "runtime/base/spinRWLock.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <string_view>
#include <vector>

// Destroys one thread's non-zero value of a slot. Must not call back into the slot manager.
using mzTlsDestructorT = void (*)(uint64_t value);

// Allocates a slot whose values start 0 in every thread, recording its destructor (non-null;
// std::invalid_argument otherwise). The most recently released index is reused first.
int32_t tlsSlotAlloc(mzTlsDestructorT destructor);
// The calling thread's cell of the slot, 0 until the thread stores a value. The address stays
// valid until the same thread's next tlsSlotValue call. Throws std::out_of_range for an index
// that was never allocated. Costs no lock once the thread's cells cover the slot.
uint64_t* tlsSlotValue(int32_t slot);
// Destroys the slot's value in every thread and leaves 0 there; the slot stays allocated.
// A thread must not use its cell of the slot while this runs.
void tlsSlotClear(int32_t slot);
// tlsSlotClear, then hands the index back for reuse.
void tlsSlotRelease(int32_t slot);
// Destroys the calling thread's values and forgets the thread. Ending threads do this
// themselves through the platform's thread-exit hook.
void tlsThreadExit();
// Destroys the values of all threads and forgets every thread; a thread that uses a slot
// afterwards gets fresh cells. No other thread may use its cells while this runs.
void tlsClearAll();
// tlsSlotClear for every slot whose destructor lies in the module file of that path.
void tlsReleaseModuleSlots(std::u16string_view modulePath);

// The slot manager behind the functions above (each goes through instance() first). Owns the
// cells of every thread; the values in them belong to the slots' users and are handed to the
// slot's destructor. A thread that ended without reaching the exit hook is reclaimed when the
// next new thread takes its first cell, or when a new thread gets its id. Any thread may call.
// Locks: the table lock guards the thread table, the free indices and the growth of every
// thread's cells; the destructor lock guards the destructor table; table lock first.
class mzTlsGlobal : public mzSingletonT<mzTlsGlobal, std::numeric_limits<int32_t>::min()> {
public:
    int32_t slotAlloc(mzTlsDestructorT destructor);
    uint64_t* slotValue(int32_t slot);
    void slotClear(int32_t slot);
    void slotRelease(int32_t slot);
    void threadExit();
    void clearAll();
    void releaseModuleSlots(std::u16string_view modulePath);

private:
    friend mzSingletonT<mzTlsGlobal, std::numeric_limits<int32_t>::min()>;
    struct threadCellsS;

    mzTlsGlobal();
    ~mzTlsGlobal();
    mzTlsGlobal(const mzTlsGlobal&) = delete;
    mzTlsGlobal& operator=(const mzTlsGlobal&) = delete;

    static void onThreadExit(void* cells);
    threadCellsS* registerThread();
    void forgetThread(threadCellsS* cells);
    void sweepDeadThreads();
    void destroyValues(threadCellsS* cells);
    mzTlsDestructorT destructorOf(int32_t slot);

    uint32_t m_storageIndex = 0;
    std::atomic<int32_t> m_slotCount{0};
    spinRWLock m_destructorLock;
    std::vector<mzTlsDestructorT> m_destructors;
    spinRWLock m_tableLock;
    std::map<uint32_t, threadCellsS*> m_threads;
    std::deque<int32_t> m_freeIndices;
};
