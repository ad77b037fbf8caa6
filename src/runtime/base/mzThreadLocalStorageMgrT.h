// A per-thread value of type T kept in one per-thread slot: the holder singleton that owns the
// slot, hands each thread its own value (made on the thread's first use) and frees the values
// with the slot.
#pragma once

#include "runtime/base/mzSingletonT.h"
#include "runtime/base/mzTlsGlobal.h"

#include <cstdint>

// The holder of one slot whose values are heap objects of type T (default-constructed on a
// thread's first use). Created on first use and destroyed by the process clean-up list at
// priority 0, which gives the slot back (destroying every thread's value). Any thread may
// call; each thread only ever touches its own value.
template <class T>
class mzThreadLocalStorageMgrT : public mzSingletonT<mzThreadLocalStorageMgrT<T>, 0> {
public:
    // The calling thread's value; the reference stays valid until the thread ends or clear()
    // or the holder's destruction frees the value.
    T& local() {
        uint64_t* cell = tlsSlotValue(m_slot);
        if (*cell == 0) {
            *cell = reinterpret_cast<uint64_t>(new T());
        }
        return *reinterpret_cast<T*>(*cell);
    }

    // Frees the values of all threads; a thread's next local() makes a fresh one. No thread may
    // use its value while this runs.
    void clear() { tlsSlotClear(m_slot); }

private:
    friend mzSingletonT<mzThreadLocalStorageMgrT<T>, 0>;

    mzThreadLocalStorageMgrT() : m_slot(tlsSlotAlloc(&destroyValue)) {}
    ~mzThreadLocalStorageMgrT() { tlsSlotRelease(m_slot); }
    mzThreadLocalStorageMgrT(const mzThreadLocalStorageMgrT&) = delete;
    mzThreadLocalStorageMgrT& operator=(const mzThreadLocalStorageMgrT&) = delete;

    static void destroyValue(uint64_t value) { delete reinterpret_cast<T*>(value); }

    const int32_t m_slot;
};
