// m2dDocumentPrototypeHolderT, a holder of per-thread prototypes of one 2D document class kept
// apart from the model-class registry: each thread gets its own empty document façade of the
// class to bind to nodes, as the registry's prototypes are used.
#pragma once

#include "model/m2d/m2dDrawingC.h"
#include "model/m2d/m2dFigureC.h"

#include "runtime/base/mzTlsGlobal.h"

#include <cstdint>
#include <memory>

/// Owns one per-thread slot from construction to destruction; the slot's values are the threads'
/// prototypes (heap T, default-constructed on a thread's first request, deleted with the thread
/// or when the holder is destroyed). Not copyable. Any thread may ask for its prototype; the
/// prototype itself is used by its thread only.
template <class T> class m2dDocumentPrototypeHolderT {
public:
    m2dDocumentPrototypeHolderT() : m_slot(tlsSlotAlloc(&deletePrototype)) {}
    m2dDocumentPrototypeHolderT(const m2dDocumentPrototypeHolderT&) = delete;
    m2dDocumentPrototypeHolderT& operator=(const m2dDocumentPrototypeHolderT&) = delete;
    /// Releases the slot, which deletes every thread's prototype.
    ~m2dDocumentPrototypeHolderT() { tlsSlotRelease(m_slot); }

    /// The calling thread's prototype, made on its first request (throws what allocating it
    /// throws; the next call tries again).
    T* prototype();

private:
    static void deletePrototype(uint64_t value) { delete reinterpret_cast<T*>(value); }

    int32_t m_slot;
};

template <class T> T* m2dDocumentPrototypeHolderT<T>::prototype() {
    const uint64_t cell = *tlsSlotValue(m_slot);
    if (cell != 0) {
        return reinterpret_cast<T*>(cell);
    }
    auto made = std::make_unique<T>();
    // Fetched again: the cell's address is valid only until the thread's next slot access.
    *tlsSlotValue(m_slot) = reinterpret_cast<uint64_t>(made.get());
    return made.release();
}

/// The holders of drawing and figure prototypes.
using m2dDrawingPrototypeHolderC = m2dDocumentPrototypeHolderT<m2dDrawingC>;
using m2dFigurePrototypeHolderC = m2dDocumentPrototypeHolderT<m2dFigureC>;
