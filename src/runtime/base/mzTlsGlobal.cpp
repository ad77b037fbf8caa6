// The per-thread slot manager: slot allocation, the threads' cells, the thread-exit hook and
// the sweep that reclaims the cells of threads that have ended.

#include "runtime/base/mzTlsGlobal.h"

#include "runtime/base/modulesGlobal.h"

#include "os/osThread.h"
#include "os/osThreadStorage.h"

#include <stdexcept>
#include <string>

// Gives each thread its own array of 64-bit cells, indexed by slot number and reached through one
// platform storage key. A thread's first slotValue makes and registers its array, and later calls
// lengthen it when slots have been added. The table lock guards the thread map and the free slot
// numbers, and the destructor lock guards the destructor list; where both are needed, the table
// lock is taken first. Values are destroyed when a slot is cleared, a thread leaves, a sweep finds
// it ended or everything is cleared. A generation number tells threads that their arrays are gone.
struct mzTlsGlobal::threadCellsS {
    std::vector<uint64_t> m_values;
    uint32_t m_threadId;
};

namespace {

// Raised by every tlsClearAll. A thread whose cells were made in an older generation has lost
// them, and the address its storage key still holds must not be used again.
std::atomic<uint64_t> s_generation{1};
// Starts below the first generation, 1, so a thread that has not registered does not match.
thread_local uint64_t t_generation = 0;

} // namespace

mzTlsGlobal::mzTlsGlobal() {
    if (!osTlsAlloc(&mzTlsGlobal::onThreadExit, &m_storageIndex)) {
        throw std::runtime_error("the platform has no per-thread storage key left");
    }
}

mzTlsGlobal::~mzTlsGlobal() {
    // Values go before the key, while the destructor list they need still exists.
    clearAll();
    osTlsFree(m_storageIndex);
}

// Runs on the ending thread with the address its key held. existing() is used so that a late exit
// does not create a manager, and the generation test keeps cells already freed by clearAll from
// being touched.
void mzTlsGlobal::onThreadExit(void* cells) {
    mzTlsGlobal* manager = existing();
    if (manager == nullptr || t_generation != s_generation.load()) {
        return;
    }
    manager->forgetThread(static_cast<threadCellsS*>(cells));
}

// Copies the pointer out, so the destructor lock is no longer held when the caller runs the
// destructor.
mzTlsDestructorT mzTlsGlobal::destructorOf(int32_t slot) {
    spinRWLockGuardC guard(&m_destructorLock, spinRWLockModeE::Exclusive);
    return m_destructors.at(static_cast<size_t>(slot));
}

void mzTlsGlobal::destroyValues(threadCellsS* cells) {
    for (size_t slot = 0; slot < cells->m_values.size(); ++slot) {
        uint64_t value = cells->m_values[slot];
        if (value == 0) {
            continue;
        }
        // The cell is emptied before its destructor runs, so the same value is not found here a
        // second time.
        cells->m_values[slot] = 0;
        mzTlsDestructorT destructor = destructorOf(static_cast<int32_t>(slot));
        if (destructor != nullptr) {
            destructor(value);
        }
    }
}

int32_t mzTlsGlobal::slotAlloc(mzTlsDestructorT destructor) {
    if (destructor == nullptr) {
        throw std::invalid_argument("tlsSlotAlloc needs a destructor for the slot's values");
    }
    spinRWLockGuardC table(&m_tableLock, spinRWLockModeE::Exclusive);
    // A released number is used again before the range grows. With 3 slots and none free the new
    // slot is 3 and the count becomes 4; with 1 free the slot is 1 and the count stays 3.
    int32_t slot = m_slotCount.load();
    if (!m_freeIndices.empty()) {
        slot = m_freeIndices.back();
        m_freeIndices.pop_back();
    }
    spinRWLockGuardC destructors(&m_destructorLock, spinRWLockModeE::Exclusive);
    if (slot >= m_slotCount.load()) {
        m_slotCount.store(slot + 1);
    }
    // The count never falls, so this resize only adds entries and leaves the destructors of other
    // slots in place.
    m_destructors.resize(static_cast<size_t>(m_slotCount.load()), nullptr);
    m_destructors[static_cast<size_t>(slot)] = destructor;
    return slot;
}

// Called when the thread has no cells or only cells of an older generation. The new cells start at
// zero, which stands for "no value".
mzTlsGlobal::threadCellsS* mzTlsGlobal::registerThread() {
    auto* cells = new threadCellsS{std::vector<uint64_t>(static_cast<size_t>(m_slotCount.load())),
                                   osCurrentThreadId()};
    osTlsSetValue(m_storageIndex, cells);
    t_generation = s_generation.load();
    {
        spinRWLockGuardC table(&m_tableLock, spinRWLockModeE::Exclusive);
        // Indexing the map adds a null entry for an unknown id, so a non-null one means the id was
        // registered before.
        threadCellsS*& entry = m_threads[cells->m_threadId];
        if (entry != nullptr) {
            // Left by an ended thread whose id the new one got: its values still need their
            // destructors.
            destroyValues(entry);
            delete entry;
        }
        entry = cells;
    }
    // Comes after the block above because the sweep takes the table lock itself.
    sweepDeadThreads();
    return cells;
}

void mzTlsGlobal::sweepDeadThreads() {
    spinRWLockGuardC table(&m_tableLock, spinRWLockModeE::Exclusive);
    for (auto it = m_threads.begin(); it != m_threads.end();) {
        // An id that a new thread has taken over counts as alive; the old cells then stay until
        // that thread registers and replaces them.
        if (osIsThreadAlive(it->first)) {
            ++it;
            continue;
        }
        destroyValues(it->second);
        delete it->second;
        it = m_threads.erase(it);
    }
}

// The returned address points into the thread's vector, so it holds only until the vector grows or
// the cells are freed.
uint64_t* mzTlsGlobal::slotValue(int32_t slot) {
    auto* cells = static_cast<threadCellsS*>(osTlsGetValue(m_storageIndex));
    if (cells == nullptr || t_generation != s_generation.load(std::memory_order_relaxed)) {
        cells = registerThread();
    }
    auto count = static_cast<size_t>(m_slotCount.load(std::memory_order_relaxed));
    // A thread that registered with 2 slots and now asks for slot 2 of 3 gets a third cell, set to
    // 0. Slot 3 would still be out of range and throws below.
    if (cells->m_values.size() < count) {
        // Other threads write into these cells under the table lock; they must not move
        // while that happens.
        spinRWLockGuardC table(&m_tableLock, spinRWLockModeE::Exclusive);
        cells->m_values.resize(count, 0);
    }
    if (slot < 0 || static_cast<size_t>(slot) >= cells->m_values.size()) {
        throw std::out_of_range("per-thread slot " + std::to_string(slot) +
                                " has not been allocated");
    }
    return &cells->m_values[static_cast<size_t>(slot)];
}

void mzTlsGlobal::slotClear(int32_t slot) {
    spinRWLockGuardC table(&m_tableLock, spinRWLockModeE::Exclusive);
    for (auto& [threadId, cells] : m_threads) {
        // A thread that has not used its cells since the slot was allocated may have a shorter
        // vector, and so no value to clear.
        if (slot < 0 || static_cast<size_t>(slot) >= cells->m_values.size()) {
            continue;
        }
        uint64_t& cell = cells->m_values[static_cast<size_t>(slot)];
        if (cell == 0) {
            continue;
        }
        uint64_t value = cell;
        cell = 0;
        mzTlsDestructorT destructor = destructorOf(slot);
        if (destructor != nullptr) {
            destructor(value);
        }
    }
}

void mzTlsGlobal::slotRelease(int32_t slot) {
    // The cells are emptied before the number goes on the free list, so the slot's next owner does
    // not meet values meant for another destructor. slotClear takes the table lock itself, hence
    // the order of these two lines.
    slotClear(slot);
    spinRWLockGuardC table(&m_tableLock, spinRWLockModeE::Exclusive);
    m_freeIndices.push_back(slot);
}

void mzTlsGlobal::forgetThread(threadCellsS* cells) {
    {
        spinRWLockGuardC table(&m_tableLock, spinRWLockModeE::Exclusive);
        auto it = m_threads.find(cells->m_threadId);
        // The address is compared as well as the id, because the entry may by now belong to a
        // newer thread with the same id.
        if (it == m_threads.end() || it->second != cells) {
            return; // already reclaimed by a sweep or a clear
        }
        m_threads.erase(it);
    }
    // Once out of the map the cells can't be reached by a sweep or a clear, so their destructors
    // run without the table lock.
    destroyValues(cells);
    delete cells;
}

void mzTlsGlobal::threadExit() {
    auto* cells = static_cast<threadCellsS*>(osTlsGetValue(m_storageIndex));
    if (cells == nullptr || t_generation != s_generation.load()) {
        return;
    }
    // With the key set to null, a later slotValue on this thread registers new cells instead of
    // using the freed ones.
    osTlsSetValue(m_storageIndex, nullptr);
    forgetThread(cells);
}

void mzTlsGlobal::clearAll() {
    spinRWLockGuardC table(&m_tableLock, spinRWLockModeE::Exclusive);
    for (auto& [threadId, cells] : m_threads) {
        destroyValues(cells);
        delete cells;
    }
    m_threads.clear();
    // Other threads' keys can't be reset from here; the raised number makes their next slotValue
    // register again. Slot numbers and destructors stay valid.
    s_generation.fetch_add(1);
}

// Must run while the module is still loaded, since slotClear calls destructors whose code lies in
// it. The slots are emptied but stay allocated.
void mzTlsGlobal::releaseModuleSlots(std::u16string_view modulePath) {
    std::vector<mzTlsDestructorT> destructors;
    {
        spinRWLockGuardC table(&m_tableLock, spinRWLockModeE::Exclusive);
        spinRWLockGuardC guard(&m_destructorLock, spinRWLockModeE::Exclusive);
        // Works on a copy, so that both locks are free again before slotClear takes them.
        destructors = m_destructors;
    }
    // Module paths are looked up without the locks: the lookup may build the module registry.
    for (size_t slot = 0; slot < destructors.size(); ++slot) {
        if (destructors[slot] != nullptr &&
            modulePathOfAddress(reinterpret_cast<const void*>(destructors[slot])) == modulePath) {
            slotClear(static_cast<int32_t>(slot));
        }
    }
}

int32_t tlsSlotAlloc(mzTlsDestructorT destructor) {
    return mzTlsGlobal::instance()->slotAlloc(destructor);
}

uint64_t* tlsSlotValue(int32_t slot) {
    return mzTlsGlobal::instance()->slotValue(slot);
}

void tlsSlotClear(int32_t slot) {
    mzTlsGlobal::instance()->slotClear(slot);
}

void tlsSlotRelease(int32_t slot) {
    mzTlsGlobal::instance()->slotRelease(slot);
}

void tlsThreadExit() {
    mzTlsGlobal::instance()->threadExit();
}

void tlsClearAll() {
    mzTlsGlobal::instance()->clearAll();
}

void tlsReleaseModuleSlots(std::u16string_view modulePath) {
    mzTlsGlobal::instance()->releaseModuleSlots(modulePath);
}
