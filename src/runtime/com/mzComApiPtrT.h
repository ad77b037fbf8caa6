// The server-bound holder: a global interface pointer that is also a server-state observer and
// lets go of its object when the remoting server stops, before the engine goes away.
#pragma once

#include "runtime/com/mzComServerStateEventC.h"

#include <cstdint>

namespace KivoCadComm {

/// A pointer of type T (a counted pointer such as a dispatch pointer) that is an observer of
/// priority 0 for its whole life. It holds its object from assignment until the server stops
/// (serverDone empties it) or it is destroyed; an emptied holder may be assigned again.
/// Assignment and reset follow T's protocol, so threads may share a holder like a T.
template <class T> class mzComApiPtrT : public mzComServerStateEventC, public T {
public:
    mzComApiPtrT() : mzComServerStateEventC(0) { notifyIfRunning(); }
    mzComApiPtrT(const T& value) : mzComServerStateEventC(0), T(value) { notifyIfRunning(); }
    mzComApiPtrT(const mzComApiPtrT& other) : mzComServerStateEventC(0), T(other) {
        notifyIfRunning();
    }

    /// Assigns the pointer only; the holder keeps its place among the observers.
    mzComApiPtrT& operator=(const mzComApiPtrT& other) {
        T::operator=(other);
        return *this;
    }
    mzComApiPtrT& operator=(const T& value) {
        T::operator=(value);
        return *this;
    }

    ~mzComApiPtrT() override = default;

    uint32_t serverInit() override { return 0; }
    uint32_t serverDone() override {
        T::reset();
        return 0;
    }
};

} // namespace KivoCadComm
