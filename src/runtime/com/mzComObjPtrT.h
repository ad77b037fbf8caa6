// The owning object pointer: a counted pointer to a native component object (a script object,
// a placement strategy, a data receiver) whose assignment and release are lock-free and safe
// when several threads assign one pointer at once.
#pragma once

#include "runtime/base/atomicWord.h"

#include <atomic>
#include <type_traits>

/// A pointer to an object of class T (anything with AddRef and Release) that holds one
/// reference while it is set. Copies add a reference; assignment, release and destruction
/// swap the pointer atomically before they release, so that of several threads assigning one
/// pointer at once every reference taken is either held by the pointer or released, and none
/// is released twice. Reading it with get() while another thread releases it is not protected.
template <class T> class mzComObjPtrT {
public:
    mzComObjPtrT() = default;
    /// Holds object, adding a reference when it is not null.
    mzComObjPtrT(T* object) { assign(object); }
    mzComObjPtrT(const mzComObjPtrT& other) : mzComObjPtrT(other.get()) {}
    /// From a pointer to a derived class.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    mzComObjPtrT(const mzComObjPtrT<U>& other) : mzComObjPtrT(static_cast<T*>(other.get())) {}
    mzComObjPtrT(mzComObjPtrT&& other) noexcept : m_object(other.detach()) {}
    ~mzComObjPtrT() { release(); }

    mzComObjPtrT& operator=(T* object) {
        assign(object);
        return *this;
    }
    mzComObjPtrT& operator=(const mzComObjPtrT& other) {
        assign(other.get());
        return *this;
    }
    mzComObjPtrT& operator=(mzComObjPtrT&& other) noexcept {
        if (this != &other) {
            install(other.detach());
        }
        return *this;
    }

    /// Empties the pointer and releases the object it held.
    void release() {
        T* old = get();
        if (old != nullptr && compareExchange(old, nullptr)) {
            old->Release();
        }
    }

    /// Empties the pointer without releasing; the caller takes over the reference.
    T* detach() { return static_cast<T*>(word().exchange(nullptr)); }

    T* get() const { return static_cast<T*>(const_cast<mzComObjPtrT*>(this)->word().load()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::atomic_ref<void*> word() { return std::atomic_ref<void*>(m_object); }

    // The runtime's pointer compare-exchange on the field (the store's only write primitive
    // besides detach's exchange).
    bool compareExchange(T* expected, T* desired) {
        return atomicCompareExchangePtr(&m_object, static_cast<void*>(expected),
                                        static_cast<void*>(desired));
    }

    void assign(T* object) {
        if (object != nullptr) {
            object->AddRef();
        }
        install(object);
    }

    // Takes over object's reference by two compare-exchanges: the old object is swapped out
    // (current -> null) and released, then object swapped in (null -> object); when another
    // thread stored an object in between, that one stays and object's reference goes, so no
    // count is lost or leaked.
    void install(T* object) {
        release();
        if (object == nullptr) {
            return;
        }
        if (!compareExchange(nullptr, object)) {
            object->Release();
        }
    }

    // The object as T*, converted to void* for the runtime's pointer word.
    void* m_object = nullptr;
};

/// The owning reference to a script-visible object, under which the script-interface layers,
/// the scripting roots, the NX objects and the placement code hold their objects: the same
/// one-pointer reference code as mzComObjPtrT (one class, two names).
template <class T> using ProxyPtrT = mzComObjPtrT<T>;
